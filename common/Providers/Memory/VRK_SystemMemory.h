// VRK_SystemMemory: the computer system (GroupComponent) holds the memory extent (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemMemory : public PathPathAssociation {
public:
    VRK_SystemMemory(Logger& logger, const std::string& nameSpace,
                     const CmpiCpp::CmpiObjectPath& computerSystem, const CmpiCpp::CmpiObjectPath& memory);
};

}  // namespace VRK
