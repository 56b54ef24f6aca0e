// VRK_RealizesMemoryModule: a memory module (Antecedent) realizes the memory extent (Dependent); the extent
// comes first.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_RealizesMemoryModule : public PathPathAssociation {
public:
    VRK_RealizesMemoryModule(Logger& logger, const std::string& nameSpace,
                             const CmpiCpp::CmpiObjectPath& module, const CmpiCpp::CmpiObjectPath& memory);
};

}  // namespace VRK
