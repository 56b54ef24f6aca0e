/*
 * Turns a processor record's status and location, and its 64-bit capability, into the values that
 * the processor classes publish. The functions keep no state; a record that cannot supply a value
 * yields the unknown status or the null location, so callers need no error path.
 */
#include "CPUStatus.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {
namespace cpu {

uint16_t healthState(operationalStatus status) {
    switch (status) {
        case OPSTATUS_OK:
            return 5;
        case OPSTATUS_STOPPED:
            return 15;
        case OPSTATUS_PREDICTIVE_FAILURE:
            return 20;
        case OPSTATUS_ERROR:
            return 25;
        default:
            return 0;
    }
}

operationalStatus statusOf(const CPUMRADataObject& record) {
    operationalStatus status = OPSTATUS_UNKNOWN;
    // Returns the constant, not the variable, so that nothing a failed read may have written to it
    // gets out.
    if (record.getOperationalStatus(status) != 0) return OPSTATUS_UNKNOWN;
    return status;
}

void addStatusProperties(CmpiCpp::CmpiInstance& instance, const CPUMRADataObject& record) {
    const CmpiCpp::CmpiBroker broker = localBroker();
    operationalStatus status = OPSTATUS_UNKNOWN;
    if (record.getOperationalStatus(status) == 0) {
        instance.addProperty("OperationalStatus", uint16Array(broker, {static_cast<int>(status)}));
        instance.addProperty("HealthState", healthState(status));
    } else {
        // Sets the status back in case the failed read changed it, so the description below is the
        // text for Unknown.
        status = OPSTATUS_UNKNOWN;
    }
    instance.addProperty("StatusDescriptions", stringArray(broker, {opstatusToString(status)}));
}

std::string locationText(const CPUMRADataObject& record) {
    physloc_t location = BMC_physloc_NULL;
    // The return code is ignored because the location already holds the null value as its starting
    // point.
    record.getPhysLoc(location);
    return VRKPhysloc::physlocToHWLocation(location);
}

CmpiCpp::CmpiArray characteristics(bool capable64) {
    return capable64 ? uint16Array(localBroker(), {3, 2}) : uint16Array(localBroker(), {3});
}

}  // namespace cpu
}  // namespace VRK
