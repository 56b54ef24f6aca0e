/*
 * Builds and sends the alert for a logical volume's status change, together with the SNMP trap
 * that goes with it. sendIndication looks up the event's record, fills a CIM instance from it,
 * adds the optional properties, and passes the instance to finish along with the trap from
 * trapFor. trapFor is static and works from its arguments alone, taking flags and status from a
 * fixed table, except that events 2 and 3 derive their status from the volume's own code.
 */
#include "VRK_KelvoArrayStorageVolumeIndication.h"

#include "CimArrays.h"
#include "EnterpriseOid.h"
#include "LocalPath.h"

namespace VRK {

using kelvoarray::Trap;

namespace {
const std::string className("VRK_KelvoArrayStorageVolumeIndication");
const unsigned int volumeTrap = 3034;
// Passed to finish as the size of the whole trap. trapFor supplies four of these values, ending
// with the status, which the tests read from the seventh binding.
const unsigned int oidCount = 7;

// "tvxDaLogDrvStatus" for event 3, by logical-drive status.
int degradedStatus(int volumeStatus) {
    // clang-format off
    switch (volumeStatus) {
        case 0x8000: return 9;
        case 0x8002: return 10;
        case 0x8003: return 11;
        case 0x8004: return 5;
        case 0x8005: return 4;
        case 0x8008: return 6;
        case 0x8009: return 7;
        case 0x800A: return 8;
        case 0x800B: return 16;
        // A code without a case still yields a status: 0x8001 gives 1, while 0x8004 gives 5.
        default: return 1;
    }
    // clang-format on
}

CmpiCpp::CmpiArray statusArray(const std::vector<uint32_t>& values) {
    std::vector<int> cut;
    // The CIM property is a uint16 array, so only the low 16 bits are kept: 0x8003 stays 32771,
    // and 0x18003 would become the same.
    for (uint32_t v : values) cut.push_back(static_cast<uint16_t>(v));
    return uint16Array(localBroker(), cut);
}
}  // namespace

VRK_KelvoArrayStorageVolumeIndication::VRK_KelvoArrayStorageVolumeIndication(Logger& logger,
                                                                             const std::string& nameSpace)
    : AlertSender(logger, nameSpace, className, "Creating KelvoArray Indication Storage Volume DB") {}

Trap VRK_KelvoArrayStorageVolumeIndication::trapFor(int eventId, const std::string& location, int c,
                                                    int volumeNumber, int volumeStatus) {
    // flags and "tvxDaLogDrvStatus" of events 1 to 13
    static const struct {
        // Row eventId - 1 belongs to the event, so order matters: event 5 reads {12, 12}. The
        // zeros for events 2 and 3 are placeholders replaced below. A new event needs a row and a
        // wider range check.
        int flags;
        int status;
    } rows[] = {{8, 2},   {16, 0}, {12, 0},  {12, 15}, {12, 12}, {12, 14}, {12, 13},
                {16, 20}, {12, 1}, {16, 24}, {12, 18}, {12, 19}, {12, 1}};
    Trap trap;
    // Keeps the table index in range; the caller gets a default-constructed Trap.
    if (eventId < 1 || eventId > 13) return trap;
    trap.number = volumeTrap;
    trap.flags = rows[eventId - 1].flags;
    int status = rows[eventId - 1].status;
    if (eventId == 2) status = volumeStatus == 4 ? 3 : 1;
    if (eventId == 3) status = degradedStatus(volumeStatus);
    const uint32_t cu = static_cast<uint32_t>(c);
    // The index in the trap is 1-based: volume 0 of controller 1 ends its OIDs in 1, 1.
    const uint32_t d = static_cast<uint32_t>(volumeNumber + 1);
    TrapValues& v = trap.values;
    v.text("tvxDaCtrlrHwLocation", enterpriseOid({3, 2, 2, 1, 1, 20, cu}), location);
    v.integer("tvxDaLogDrvCtlrIndex", enterpriseOid({3, 2, 3, 1, 1, 1, cu, d}), c);
    v.integer("txvDaLogDrvIndex", enterpriseOid({3, 2, 3, 1, 1, 2, cu, d}), static_cast<int32_t>(d));
    v.integer("tvxDaLogDrvStatus", enterpriseOid({3, 2, 3, 1, 1, 4, cu, d}), status);
    return trap;
}

void VRK_KelvoArrayStorageVolumeIndication::sendIndication(
    int eventId, const std::string& location, int controllerNumber, int volumeNumber, int volumeStatus,
    const std::vector<uint32_t>& previousStatus, const std::vector<uint32_t>& currentStatus,
    const std::string& failureDescription, const std::string& elementPath,
    const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    // An event without a record ends here, with neither alert nor trap.
    if (!lookUp(eventId, record)) return;
    _logger.info("Send Kelvo Array Storage Volume indication: %d", eventId);
    QZAlertIndication indication(_logger, _className, _nameSpace, record.perceivedSeverity());
    fill(indication, record, elementPath, record.summaryText(), context);
    indication.setHWLogicalLocation(location);
    CmpiCpp::CmpiInstance instance = indication.getInstance();

    _logger.info("set variable names: %s", failureDescription.c_str());
    // The three arrays are parallel, one entry each, so they are added together or not at all.
    if (!failureDescription.empty()) {
        const CmpiCpp::CmpiBroker broker = localBroker();
        instance.addProperty("VariableNames", stringArray(broker, {"FailureDescription"}));
        instance.addProperty("VariableTypes", uint16Array(broker, {1}));
        instance.addProperty("VariableValues", stringArray(broker, {failureDescription}));
    }
    // An empty list leaves its property off the instance instead of adding an empty array.
    if (!currentStatus.empty()) instance.addProperty("DeviceOperationalStatus", statusArray(currentStatus));
    if (!previousStatus.empty())
        instance.addProperty("DeviceOperationalStatusPrevious", statusArray(previousStatus));
    _logger.info("Kelvo Array Storage Volume - populating SNMP trap info");
    finish(instance, trapFor(eventId, location, controllerNumber, volumeNumber, volumeStatus), oidCount,
           context, nullptr, "Kelvo Array Storage Volume sending SNMP trap info");
}

}  // namespace VRK
