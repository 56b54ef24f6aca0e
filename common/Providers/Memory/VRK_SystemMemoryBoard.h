// VRK_SystemMemoryBoard: the chassis (GroupComponent) holds a memory board (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemMemoryBoard : public PathPathAssociation {
public:
    VRK_SystemMemoryBoard(Logger& logger, const std::string& nameSpace,
                          const CmpiCpp::CmpiObjectPath& chassis, const CmpiCpp::CmpiObjectPath& board);
};

}  // namespace VRK
