/*
 * Supplies the class name and roles that join a system path to a sensor instance; the shared base
 * does the rest.
 */
#include "VRK_SystemFanSensor.h"

namespace VRK {

VRK_SystemFanSensor::VRK_SystemFanSensor(Logger& logger, const std::string& nameSpace,
                                         CmpiManagedInstance* sensor,
                                         const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemFanSensor", "GroupComponent", computerSystem,
                              "PartComponent", sensor) {}

}  // namespace VRK
