/*
 * Ties a controller board to the place it sits in by passing both instances and their role names
 * to InstanceInstanceAssociation, which supplies the rest of the behaviour.
 */
#include "VRK_KAArrayControllerPhysicalPackageArrayControllerLocation.h"

#include "VRK_KAArrayControllerLocation.h"
#include "VRK_KAArrayControllerPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArrayControllerPhysicalPackageArrayControllerLocation";
}

// The location goes first, as PhysicalLocation, and the board second, as Element, although the
// parameters come the other way round; each role name must stay next to its pointer.
VRK_KAArrayControllerPhysicalPackageArrayControllerLocation::
    VRK_KAArrayControllerPhysicalPackageArrayControllerLocation(Logger& logger, const std::string& nameSpace,
                                                                VRK_KAArrayControllerPhysicalPackage* package,
                                                                VRK_KAArrayControllerLocation* location)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PhysicalLocation", location, "Element",
                                  package) {}

}  // namespace VRK
