/*
 * Gives the path-and-instance base the system's path under OwningElement and the set's pointer
 * under OwnedElement, where the power collection's hosting association uses Antecedent and
 * Dependent.
 */
#include "VRK_HostedPowerRedundancySet.h"

#include "VRK_PowerRedundancySet.h"

namespace VRK {

VRK_HostedPowerRedundancySet::VRK_HostedPowerRedundancySet(Logger& logger, const std::string& nameSpace,
                                                           VRK_PowerRedundancySet* set,
                                                           const CmpiCpp::CmpiObjectPath& system)
    : PathInstanceAssociation(logger, nameSpace, "VRK_HostedPowerRedundancySet", "OwningElement", system,
                              "OwnedElement", set) {}

}  // namespace VRK
