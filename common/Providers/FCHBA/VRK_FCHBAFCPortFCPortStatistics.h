// ManagedElement: an FC port; Stats: its statistics.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAFCPortFCPortStatistics : public PathInstanceAssociation {
public:
    VRK_FCHBAFCPortFCPortStatistics(Logger& logger, const std::string& nameSpace, const AssociationEnd& port,
                                    const AssociationEnd& statistics);
};

}  // namespace VRK
