/*
 * Builds the association instance that ties one FC port, as the managed element, to the object
 * holding its statistics; PathInstanceAssociation does the rest from the role names and ends given
 * here.
 */
#include "VRK_FCHBAFCPortFCPortStatistics.h"

namespace VRK {

VRK_FCHBAFCPortFCPortStatistics::VRK_FCHBAFCPortFCPortStatistics(Logger& logger, const std::string& nameSpace,
                                                                 const AssociationEnd& port,
                                                                 const AssociationEnd& statistics)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAFCPortFCPortStatistics", "ManagedElement", port,
                              "Stats", statistics, AssociationLog::Construction) {}

}  // namespace VRK
