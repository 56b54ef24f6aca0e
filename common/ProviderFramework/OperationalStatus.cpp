#include "OperationalStatus.h"

namespace VRK {

operationalStatus opstatusFromUint16(uint16_t value) {
    if (value >= 1 && value <= 18) return static_cast<operationalStatus>(value);
    return OPSTATUS_UNKNOWN;
}

std::string opstatusToString(operationalStatus status) {
    static const char* const texts[] = {"Unknown",
                                        "Other",
                                        "OK",
                                        "Degraded",
                                        "Stressed",
                                        "Predicted failure",
                                        "Error",
                                        "Non-recoverable error",
                                        "Starting",
                                        "Stopping",
                                        "Stopped",
                                        "In service",
                                        "No contact",
                                        "Lost communication",
                                        "Aborted",
                                        "Dormant",
                                        "Supporting entity in error",
                                        "Complete",
                                        "Power mode"};
    uint32_t v = static_cast<uint32_t>(status);
    if (v < sizeof texts / sizeof texts[0]) return texts[v];
    return "Unknown operationalStatus value " + std::to_string(v);
}

namespace {

// The severity class a status counts as when it is folded into a worst-of.
operationalStatus severityClass(operationalStatus s) {
    switch (s) {
        case OPSTATUS_UNKNOWN:
        case OPSTATUS_NO_CONTACT:
            return OPSTATUS_UNKNOWN;
        case OPSTATUS_OK:
        case OPSTATUS_COMPLETED:
            return OPSTATUS_OK;
        case OPSTATUS_DEGRADED:
        case OPSTATUS_STRESSED:
            return OPSTATUS_DEGRADED;
        case OPSTATUS_PREDICTIVE_FAILURE:
        case OPSTATUS_ERROR:
        case OPSTATUS_ABORTED:
        case OPSTATUS_SUPPORTING_ENTITY_IN_ERROR:
            return OPSTATUS_ERROR;
        case OPSTATUS_NON_RECOVERABLE_ERROR:
        case OPSTATUS_LOST_COMMUNICATION:
            return OPSTATUS_NON_RECOVERABLE_ERROR;
        case OPSTATUS_STOPPED:
        case OPSTATUS_IN_SERVICE:
            return OPSTATUS_STOPPED;
        case OPSTATUS_OTHER:
        case OPSTATUS_STARTING:
        case OPSTATUS_STOPPING:
        case OPSTATUS_DORMANT:
        case OPSTATUS_POWER_MODE:
            return OPSTATUS_OTHER;
    }
    return OPSTATUS_OK;  // values above 18 carry no information about health
}

}  // namespace

operationalStatus updateWorst(operationalStatus current, operationalStatus next) {
    const operationalStatus c = severityClass(next);
    switch (current) {
        case OPSTATUS_NON_RECOVERABLE_ERROR:
            return current;
        case OPSTATUS_ERROR:
            if (c == OPSTATUS_UNKNOWN || c == OPSTATUS_OTHER || c == OPSTATUS_OK || c == OPSTATUS_DEGRADED ||
                c == OPSTATUS_STOPPED)
                return current;
            break;
        case OPSTATUS_DEGRADED:
            if (c == OPSTATUS_UNKNOWN || c == OPSTATUS_OTHER || c == OPSTATUS_OK || c == OPSTATUS_STOPPED)
                return current;
            break;
        case OPSTATUS_STOPPED:
            if (c == OPSTATUS_UNKNOWN || c == OPSTATUS_OTHER || c == OPSTATUS_OK) return current;
            break;
        case OPSTATUS_OK:
            if (c == OPSTATUS_UNKNOWN || c == OPSTATUS_OTHER) return current;
            break;
        case OPSTATUS_UNKNOWN:
            if (c == OPSTATUS_OTHER) return current;
            break;
        default:
            break;
    }
    return c;
}

}  // namespace VRK
