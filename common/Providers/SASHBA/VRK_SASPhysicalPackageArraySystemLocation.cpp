/*
 * Links a card to the place where it sits. The base receives the ends under their key names, with
 * the location ahead of the card, so the constructor's two object parameters are passed on in
 * swapped order.
 */
#include "VRK_SASPhysicalPackageArraySystemLocation.h"

#include "VRK_SASArraySystemLocation.h"
#include "VRK_SASPhysicalPackage.h"

namespace VRK {

VRK_SASPhysicalPackageArraySystemLocation::VRK_SASPhysicalPackageArraySystemLocation(
    Logger& logger, const std::string& nameSpace, VRK_SASPhysicalPackage* first,
    VRK_SASArraySystemLocation* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASPhysicalPackageArraySystemLocation",
                              "PhysicalLocation", second, "Element", first, AssociationLog::Traces) {}

}  // namespace VRK
