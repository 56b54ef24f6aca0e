// VRK_SystemMemoryBoardSlot: the chassis (GroupComponent) holds a memory board slot (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemMemoryBoardSlot : public PathPathAssociation {
public:
    VRK_SystemMemoryBoardSlot(Logger& logger, const std::string& nameSpace,
                              const CmpiCpp::CmpiObjectPath& chassis,
                              const CmpiCpp::CmpiObjectPath& boardSlot);
};

}  // namespace VRK
