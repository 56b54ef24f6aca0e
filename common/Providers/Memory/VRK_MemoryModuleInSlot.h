// VRK_MemoryModuleInSlot: a module socket (Antecedent) holds its module (Dependent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemoryModuleInSlot : public PathPathAssociation {
public:
    VRK_MemoryModuleInSlot(Logger& logger, const std::string& nameSpace,
                           const CmpiCpp::CmpiObjectPath& moduleSlot, const CmpiCpp::CmpiObjectPath& module);
};

}  // namespace VRK
