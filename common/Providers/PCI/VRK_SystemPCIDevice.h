// A PCI function of the computer system (GroupComponent the computer system,
// PartComponent the function).  Its "cxtor()" line carries the provider's
// log source alone.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemPCIDevice : public PathPathAssociation {
public:
    VRK_SystemPCIDevice(Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& system,
                        const CmpiCpp::CmpiObjectPath& device);
};

}  // namespace VRK
