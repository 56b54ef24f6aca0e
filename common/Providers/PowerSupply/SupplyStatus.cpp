/*
 * Maps the data library's status codes to the numbers and texts that instances publish. The main
 * status and the extended status are looked up separately, and the main one also fills in when the
 * extended one says nothing.
 */
#include "SupplyStatus.h"

namespace VRK {
namespace power {

StatusText statusText(int status) {
    switch (status) {
        case PS_STATUS_OK:
            return {2, "Power Supply is operating properly", 5, "OK"};
        case PS_STATUS_DEGRADED:
            return {3, "Power Supply is degraded", 10, "Degraded"};
        case PS_STATUS_FAILED:
        case PS_STATUS_AC_INPUT_LOST:
            return {6, "Power Supply has failed", 20, "Error"};
        case PS_STATUS_PREDICTIVE_FAILURE:
            return {3, "Power Supply is degraded, it is predicted to fail", 10, "Degraded"};
        default:
            return {0, "Power Supply status is unknown", 0, "Unknown"};
    }
}

ExtendedText extendedText(int extended, int status) {
    static const char* const texts[] = {
        "Extended Status Error",         "Extended Status OverVoltage",   "Extended Status OverCurrent",
        "Extended Status OverTemp",      "Extended Status InputLoss",     "Extended Status FanFailure",
        "Extended Status VoltageInHigh", "Extended Status VoltageInLow",  "Extended Status VoltageOutHigh",
        "Extended Status VoltageOutLow", "Extended Status InletTempHigh", "Extended Status InternalTempHigh",
        "Extended Status VauxHigh",      "Extended Status VauxLow"};
    // Extended 1 gives 32768 and the first text, 14 gives 32781 and the last. The range check also
    // keeps the array index valid.
    if (extended >= 1 && extended <= 14)
        return {static_cast<unsigned short>(32767 + extended), texts[extended - 1]};
    if (status == PS_STATUS_PREDICTIVE_FAILURE) return {5, "Extended Status predictive failure detected"};
    // The same pair that extended status 5 gives, 32767 + 5 = 32772.
    if (status == PS_STATUS_AC_INPUT_LOST) return {32772, "Extended Status InputLoss"};
    return {2, "No Extended Status"};
}

const char* typeText(PowerSupplyMRADataObject& data) {
    powerSupplyTypeEnum type = PS_TYPE_CHASSIS;
    // The return code is checked first, so an unreadable type does not pass for the initial
    // PS_TYPE_CHASSIS.
    if (data.getPowerSupplyType(type) != 0) return "Unknown. ";
    if (type == PS_TYPE_CHASSIS) return "Chassis. ";
    if (type == PS_TYPE_SOFTWARE_DEFINED) return "Software Defined.";
    return "Unknown. ";
}

}  // namespace power
}  // namespace VRK
