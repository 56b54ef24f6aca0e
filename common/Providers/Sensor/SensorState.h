// What a temperature sensor's state means for its health and that of the
// sensor collection: states 0 (not read yet), 1 and 3 are normal, every
// other state an error.
#pragma once

#include "OperationalStatus.h"

namespace VRK {

operationalStatus sensorStateToOperationalStatus(int state);

namespace sensor {
// The sensor's status text for an operational status (2 normal, else over
// its threshold), and the collection's.
const char* sensorStatusText(operationalStatus status);
const char* collectionStatusText(operationalStatus status);
}  // namespace sensor

}  // namespace VRK
