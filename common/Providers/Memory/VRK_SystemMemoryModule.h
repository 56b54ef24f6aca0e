// VRK_SystemMemoryModule: the chassis (GroupComponent) holds a memory module (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemMemoryModule : public PathPathAssociation {
public:
    VRK_SystemMemoryModule(Logger& logger, const std::string& nameSpace,
                           const CmpiCpp::CmpiObjectPath& chassis, const CmpiCpp::CmpiObjectPath& module);
};

}  // namespace VRK
