/*
 * Passes the association's class name, key names and two ends to PathInstanceAssociation, the
 * sensor first, and adds no behaviour of its own.
 */
#include "VRK_SystemSensor.h"

#include "VRK_NumericSensor.h"

namespace VRK {

VRK_SystemSensor::VRK_SystemSensor(Logger& logger, const std::string& nameSpace, VRK_NumericSensor* sensor,
                                   const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemSensor", "PartComponent", sensor,
                              "GroupComponent", computerSystem) {}

}  // namespace VRK
