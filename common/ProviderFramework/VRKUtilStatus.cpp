/*
 * Maps an operational status to a health state number, where 5, 10, 20 and 30 stand for growing
 * trouble.
 */
#include "VRKUtil.h"

namespace VRK {

uint16_t VRKUtil::opstatusToHealthState(operationalStatus status) {
    switch (status) {
        case OPSTATUS_OK:
        case OPSTATUS_STARTING:
        case OPSTATUS_STOPPING:
        case OPSTATUS_DORMANT:
        case OPSTATUS_COMPLETED:
        case OPSTATUS_POWER_MODE:
            return 5;  // OK
        case OPSTATUS_DEGRADED:
        case OPSTATUS_STRESSED:
        // Stopped already counts as degraded, while stopping, above, is still OK.
        case OPSTATUS_STOPPED:
        case OPSTATUS_IN_SERVICE:
            return 10;  // Degraded/Warning
        case OPSTATUS_PREDICTIVE_FAILURE:
        case OPSTATUS_ERROR:
        case OPSTATUS_ABORTED:
        case OPSTATUS_SUPPORTING_ENTITY_IN_ERROR:
            return 20;  // Major failure
        case OPSTATUS_NON_RECOVERABLE_ERROR:
        case OPSTATUS_LOST_COMMUNICATION:
            return 30;  // Critical failure
        // Statuses not listed land here; 0 means unknown, so it must not be ranked as better than
        // 5.
        default:
            return 0;  // Unknown
    }
}

}  // namespace VRK
