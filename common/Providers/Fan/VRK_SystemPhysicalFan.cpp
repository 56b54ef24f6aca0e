/*
 * Joins a module instance to a chassis path, since the package is a physical part; the shared base
 * handles the requests.
 */
#include "VRK_SystemPhysicalFan.h"

namespace VRK {

VRK_SystemPhysicalFan::VRK_SystemPhysicalFan(Logger& logger, const std::string& nameSpace,
                                             CmpiManagedInstance* module,
                                             const CmpiCpp::CmpiObjectPath& chassis)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemPhysicalFan", "GroupComponent", chassis,
                              "PartComponent", module) {}

}  // namespace VRK
