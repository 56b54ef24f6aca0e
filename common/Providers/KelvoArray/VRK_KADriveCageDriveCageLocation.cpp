/*
 * Links a drive cage to its location through the InstanceInstanceAssociation base, the location as
 * PhysicalLocation and the cage as Element. The two pointers are forwarded in the reverse of the
 * constructor's order, so each must stay beside its role name.
 */
#include "VRK_KADriveCageDriveCageLocation.h"

#include "VRK_KADriveCage.h"
#include "VRK_KADriveCageLocation.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADriveCageDriveCageLocation";
}

VRK_KADriveCageDriveCageLocation::VRK_KADriveCageDriveCageLocation(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_KADriveCage* cage,
                                                                   VRK_KADriveCageLocation* location)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PhysicalLocation", location, "Element",
                                  cage) {}

}  // namespace VRK
