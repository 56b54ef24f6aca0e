/*
 * Turns battery, cache, self test and heart beat events of a controller into alert indications,
 * with a trap just for events 8 to 12. All events share one route: look up the record, fill the
 * indication, take the CIM instance, add the cache variables and hand it to finish with the trap
 * from trapFor. The heart beat takes the same route but has no element path and gets its
 * indication's id in the summary.
 */
#include "VRK_KelvoArrayIndication.h"

#include "EnterpriseOid.h"

namespace VRK {

using kelvoarray::Trap;

namespace {
const std::string className("VRK_KelvoArrayIndication");
const unsigned int batteryTrap = 3040;
const unsigned int cacheTrap = 3038;
const unsigned int oidCount = 10;

// E.3.2.2.<table>.1.<column>.<controller>
std::vector<uint32_t> controllerColumn(uint32_t table, uint32_t column, int controllerNumber) {
    return enterpriseOid({3, 2, 2, table, 1, column, static_cast<uint32_t>(controllerNumber)});
}
}  // namespace

VRK_KelvoArrayIndication::VRK_KelvoArrayIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, className, "Creating KelvoArray Indication DB") {}

// The cache state is the index into the table: state 2 gives 15 and state 20, the last entry,
// gives 29. State 21 and above give 1. The state is unsigned, so the upper bound is the one check
// needed. The order of the entries is the mapping; a new state's code belongs at the end.
int VRK_KelvoArrayIndication::cacheErrorCode(uint16_t cacheState) {
    static const int codes[] = {2, 2, 15, 12, 4, 6, 9, 5, 5, 13, 10, 3, 8, 17, 2, 21, 25, 26, 27, 28, 29};
    return cacheState < sizeof codes / sizeof codes[0] ? codes[cacheState] : 1;
}

Trap VRK_KelvoArrayIndication::trapFor(int eventId, int c, uint16_t cacheState, const std::string& location,
                                       uint32_t cacheSizeBytes, const std::string& cacheSerialNumber) {
    Trap trap;
    int status = 0;
    int errorCode = 0;
    // clang-format off
    switch (eventId) {
        // The battery failure sets no status or error code, since its trap leaves out both
        // bindings below.
        case 8: trap.number = batteryTrap; trap.flags = 16; break;
        case 9: trap.number = cacheTrap; trap.flags = 8; status = 3; errorCode = 2; break;
        // Events 9 and 12 report the fixed error code 2; events 10 and 11 derive it from the cache
        // state. Event 10 with state 3 gives status 4 and error code 12.
        case 10: trap.number = cacheTrap; trap.flags = 8; status = 4; errorCode = cacheErrorCode(cacheState); break;
        case 11: trap.number = cacheTrap; trap.flags = 12; status = 5; errorCode = cacheErrorCode(cacheState); break;
        case 12: trap.number = cacheTrap; trap.flags = 16; status = 9; errorCode = 2; break;
        // Events such as 6, 7, 13 to 16 and the heart beat have no trap of their own, so the
        // untouched trap is returned.
        default: return trap;
    }
    // clang-format on
    TrapValues& v = trap.values;
    v.text("tvxDaCtrlrHwLocation", controllerColumn(1, 20, c), location);
    v.text("tvxDaCtrlrModel", controllerColumn(1, 2, c), "27");
    v.integer("txvDaAccelCtrlrIndex", controllerColumn(2, 1, c), c);
    v.text("tvxDaAccelSerialNumber", controllerColumn(2, 11, c), cacheSerialNumber);
    // Bytes become KiB: 536870912 gives 524288. After the division even the largest 32-bit size is
    // 4194303, so the cast to a signed integer cannot overflow.
    v.integer("tvxDaAccelTotalMemory", controllerColumn(2, 12, c),
              static_cast<int32_t>(cacheSizeBytes / 1024));
    // The cache trap alone has these two, seven values in all against five for the battery trap.
    if (trap.number == cacheTrap) {
        v.integer("tvvDaAccelStatus", controllerColumn(2, 2, c), status);
        v.integer("tvxDaAccelErrCode", controllerColumn(2, 5, c), errorCode);
    }
    return trap;
}

void VRK_KelvoArrayIndication::sendIndication(int eventId, int controllerNumber, uint16_t cacheState,
                                              const std::string& firmwareVersion, const std::string& location,
                                              const std::string& manufacturer,
                                              const std::string& serialNumber, const std::string& model,
                                              const std::string& failureDescription, uint32_t cacheSizeBytes,
                                              const std::string& cacheSerialNumber,
                                              const std::string& elementPath,
                                              const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (!lookUp(eventId, record)) return;
    _logger.info("Send Kelvo Array indication: %d", eventId);
    QZAlertIndication indication(_logger, _className, _nameSpace, record.perceivedSeverity());
    const bool heartBeat = eventId == HeartBeat;
    std::string summary = record.summaryText();
    // The id is known only once the indication exists, so the summary is completed after its
    // construction and before fill uses it.
    if (heartBeat) summary += std::to_string(indication.getId());
    fill(indication, record, heartBeat ? std::string() : elementPath, summary, context);
    kelvoarray::setControllerFields(indication, location, firmwareVersion, manufacturer, serialNumber, model);
    CmpiCpp::CmpiInstance instance = indication.getInstance();
    kelvoarray::addControllerVariables(instance, _logger, failureDescription, cacheSizeBytes,
                                       cacheSerialNumber);
    finish(instance,
           trapFor(eventId, controllerNumber, cacheState, location, cacheSizeBytes, cacheSerialNumber),
           oidCount, context);
}

}  // namespace VRK
