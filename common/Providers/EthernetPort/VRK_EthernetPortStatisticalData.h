// An Ethernet port and its statistics.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Links a port, as ManagedElement, to its statistics, as Stats. The constructor only hands both
// paths and their role names to PathPathAssociation. Both ends have the same type, so swapped
// arguments would compile and exchange the roles.
class VRK_EthernetPortStatisticalData : public PathPathAssociation {
public:
    VRK_EthernetPortStatisticalData(Logger& logger, const std::string& nameSpace,
                                    const CmpiCpp::CmpiObjectPath& managedElement,
                                    const CmpiCpp::CmpiObjectPath& stats)
        : PathPathAssociation(logger, nameSpace, "VRK_EthernetPortStatisticalData", "ManagedElement",
                              managedElement, "Stats", stats,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
