/*
 * Ties the computer system, known by its path, to the collection, held as an instance pointer; the
 * base takes the system first, the constructor the collection first.
 */
#include "VRK_HostedPowerCollection.h"

#include "VRK_PowerCollection.h"

namespace VRK {

VRK_HostedPowerCollection::VRK_HostedPowerCollection(Logger& logger, const std::string& nameSpace,
                                                     VRK_PowerCollection* collection,
                                                     const CmpiCpp::CmpiObjectPath& system)
    : PathInstanceAssociation(logger, nameSpace, "VRK_HostedPowerCollection", "Antecedent", system,
                              "Dependent", collection) {}

}  // namespace VRK
