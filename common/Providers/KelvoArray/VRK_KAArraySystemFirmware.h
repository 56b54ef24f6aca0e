// An array system has its controller firmware installed.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAFirmware;

class VRK_KAArraySystemFirmware : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemFirmware(Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
                              VRK_KAFirmware* firmware);
};

}  // namespace VRK
