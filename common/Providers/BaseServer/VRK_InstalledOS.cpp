/*
 * Associates the operating system, as PartComponent, with its computer system, as GroupComponent;
 * the base class does the rest.
 */
#include "VRK_InstalledOS.h"

namespace VRK {

VRK_InstalledOS::VRK_InstalledOS(Logger& logger, const std::string& nameSpace,
                                 CmpiManagedInstance* operatingSystem, CmpiManagedInstance* computerSystem)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_InstalledOS", "PartComponent", operatingSystem,
                                  "GroupComponent", computerSystem) {}

}  // namespace VRK
