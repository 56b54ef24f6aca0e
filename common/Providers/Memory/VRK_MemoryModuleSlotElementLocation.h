// VRK_MemoryModuleSlotElementLocation: a module socket (Element) sits at its location (PhysicalLocation); the
// location comes first.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemoryModuleSlotElementLocation : public PathPathAssociation {
public:
    VRK_MemoryModuleSlotElementLocation(Logger& logger, const std::string& nameSpace,
                                        const CmpiCpp::CmpiObjectPath& moduleSlot,
                                        const CmpiCpp::CmpiObjectPath& location);
};

}  // namespace VRK
