/*
 * Places one disk drive inside its array system through the inherited association; each object
 * pairs exactly one drive with one system.
 */
#include "VRK_KAArraySystemDiskDrive.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KADiskDrive.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemDiskDrive";
}

// GroupComponent names the system, PartComponent the drive.
VRK_KAArraySystemDiskDrive::VRK_KAArraySystemDiskDrive(Logger& logger, const std::string& nameSpace,
                                                       VRK_KAArraySystem* arraySystem, VRK_KADiskDrive* drive)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", drive) {}

}  // namespace VRK
