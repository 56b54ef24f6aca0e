// An HBA's firmware installed on its array system.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASFirmware;

class VRK_SASArraySystemFirmware : public PathInstanceAssociation {
public:
    VRK_SASArraySystemFirmware(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                               VRK_SASFirmware* second);
};

}  // namespace VRK
