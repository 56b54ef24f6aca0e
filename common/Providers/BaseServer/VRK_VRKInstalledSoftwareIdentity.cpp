/*
 * Links the software identity as InstalledSoftware to the computer system as System; both
 * arguments are pointers of one type, so only their order sets the roles and the compiler cannot
 * check it.
 */
#include "VRK_VRKInstalledSoftwareIdentity.h"

namespace VRK {

VRK_VRKInstalledSoftwareIdentity::VRK_VRKInstalledSoftwareIdentity(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   CmpiManagedInstance* softwareIdentity,
                                                                   CmpiManagedInstance* computerSystem)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_VRKInstalledSoftwareIdentity", "InstalledSoftware",
                                  softwareIdentity, "System", computerSystem) {}

}  // namespace VRK
