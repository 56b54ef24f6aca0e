/*
 * Turns a sensor's raw state into an operational status and picks the fixed text for a status.
 * Nothing is stored here, so the result depends on the argument alone.
 */
#include "SensorState.h"

namespace VRK {

// States outside the listed three, negative ones included, count as errors: 3 gives OPSTATUS_OK, 2
// and 4 give OPSTATUS_ERROR.
operationalStatus sensorStateToOperationalStatus(int state) {
    return state == 0 || state == 1 || state == 3 ? OPSTATUS_OK : OPSTATUS_ERROR;
}

namespace sensor {

const char* sensorStatusText(operationalStatus status) {
    return status == OPSTATUS_OK
               ? "Temperature reported by the sensor is within normal operating range"
               : "Temperature reported by the sensor has exceeded its threshold and the system will gracefully shut down, if that action has been enabled";
}

const char* collectionStatusText(operationalStatus status) {
    return status == OPSTATUS_OK
               ? "Temperatures reported by the sensors are operating within normal operating range"
               : "Temperatures reported by the sensors have exceeded their threshold and the system will gracefully shut down, if that action has been enabled";
}

}  // namespace sensor
}  // namespace VRK
