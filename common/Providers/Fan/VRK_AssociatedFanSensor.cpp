/*
 * Passes both ends to the generic association; they share one pointer type, so the compiler cannot
 * catch a swapped pair.
 */
#include "VRK_AssociatedFanSensor.h"

namespace VRK {

VRK_AssociatedFanSensor::VRK_AssociatedFanSensor(Logger& logger, const std::string& nameSpace,
                                                 CmpiManagedInstance* fan, CmpiManagedInstance* sensor)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_AssociatedFanSensor", "Antecedent", sensor,
                                  "Dependent", fan) {}

}  // namespace VRK
