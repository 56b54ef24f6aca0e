// VRK_SystemMemoryModuleSlot: the chassis (GroupComponent) and a module socket (PartComponent); no instance
// is ever made.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemMemoryModuleSlot : public PathPathAssociation {
public:
    VRK_SystemMemoryModuleSlot(Logger& logger, const std::string& nameSpace,
                               const CmpiCpp::CmpiObjectPath& chassis,
                               const CmpiCpp::CmpiObjectPath& moduleSlot);
};

}  // namespace VRK
