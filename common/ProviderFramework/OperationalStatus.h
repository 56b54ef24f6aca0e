// CIM OperationalStatus values (CIM_ManagedSystemElement.OperationalStatus
// value map), their texts, and the rule that keeps the worse of two.
#pragma once

#include <cstdint>
#include <string>

namespace VRK {

enum operationalStatus : uint32_t {
    OPSTATUS_UNKNOWN = 0,
    OPSTATUS_OTHER = 1,
    OPSTATUS_OK = 2,
    OPSTATUS_DEGRADED = 3,
    OPSTATUS_STRESSED = 4,
    OPSTATUS_PREDICTIVE_FAILURE = 5,
    OPSTATUS_ERROR = 6,
    OPSTATUS_NON_RECOVERABLE_ERROR = 7,
    OPSTATUS_STARTING = 8,
    OPSTATUS_STOPPING = 9,
    OPSTATUS_STOPPED = 10,
    OPSTATUS_IN_SERVICE = 11,
    OPSTATUS_NO_CONTACT = 12,
    OPSTATUS_LOST_COMMUNICATION = 13,
    OPSTATUS_ABORTED = 14,
    OPSTATUS_DORMANT = 15,
    OPSTATUS_SUPPORTING_ENTITY_IN_ERROR = 16,
    OPSTATUS_COMPLETED = 17,
    OPSTATUS_POWER_MODE = 18,
};

// 1 to 18 unchanged; anything else (0 included) gives OPSTATUS_UNKNOWN.
operationalStatus opstatusFromUint16(uint16_t value);

// "OK", "Degraded", ...; "Unknown operationalStatus value N" outside 0..18.
std::string opstatusToString(operationalStatus status);

// The worse of `current` and `next`.  `next` is first folded into a severity
// class; ranking, least severe first: Other, Unknown, OK, Stopped, Degraded,
// Error, Non-recoverable error.
operationalStatus updateWorst(operationalStatus current, operationalStatus next);

}  // namespace VRK
