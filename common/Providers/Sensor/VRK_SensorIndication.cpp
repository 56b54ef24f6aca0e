/*
 * Turns one sensor event into an alert indication and, where the new state has one, an SNMP trap.
 * sendIndication looks the event up in the indication database, fills the indication from that
 * record, adds the trap's values to the instance, hands the trap to the management processor and
 * then delivers the instance. The event id decides the texts and thresholds, while the state alone
 * decides the trap through trapOf.
 */
#include "VRK_SensorIndication.h"

#include <cstdint>
#include <vector>

#include "EnterpriseOid.h"
#include "IndicationDelivery.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "TrapValues.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_SensorIndication");
const int thresholdExceeded = 1;
const int heartBeat = 100;
const unsigned int oidCount = 6;
const unsigned int degradedTrap = 6041;
// The 9 is the number of arcs sensorOid appends; a longer suffix there needs a larger number here.
static_assert(EnterpriseOidLength + 9 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// The temperature-table OID of one column for the sensor numbered `n`.
std::vector<uint32_t> sensorOid(uint32_t column, int n) {
    // Rows count from 1 while sensors count from 0: column 3 of sensor 2 ends in 3, 0, 3.
    return enterpriseOid({6, 2, 6, 8, 1, 1, column, 0, static_cast<uint32_t>(n + 1)});
}
}  // namespace

VRK_SensorIndication::Trap VRK_SensorIndication::trapOf(int state) {
    switch (state) {
        case 4:
            return {degradedTrap, 12, "Sensor Temp Degraded trap..."};
        case 5:
            return {6040, 12, "Sensor Temp Failed trap..."};
        case 1:
            return {6042, 8, "Sensor Temp OK trap..."};
        default:
            // Number 0 marks a state without a trap, such as 2 or 3. `line` is then null, so
            // callers must test the number before using it.
            return {};
    }
}

int VRK_SensorIndication::locationValue(int locationCode) {
    // Code 3 gives 4 and code 0 gives 1; code 22 gives 9 instead of 23.
    return locationCode == 22 ? 9 : locationCode + 1;
}

VRK_SensorIndication::VRK_SensorIndication(Logger& logger, const std::string& nameSpace)
    : _namespace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating Sensor Indication DB");
    _indicationDB.reset(new IndicationDB(_logger, className));
}

VRK_SensorIndication::~VRK_SensorIndication() { _logger.info("dxtor"); }

void VRK_SensorIndication::sendIndication(int eventId, const std::string& sensorName,
                                          const std::string& elementPath, float criticalThreshold,
                                          float fatalThreshold, const CmpiCpp::CmpiContext& context,
                                          int sensorNumber, int state, int locationCode) {
    IndDBRec record;
    // An event without a record ends here, before its trap is built, so neither trap nor
    // indication goes out.
    if (_indicationDB->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send sensor indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _namespace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    if (eventId == heartBeat)
        summary += std::to_string(indication.getId());
    else
        description += sensorName;
    if (eventId == thresholdExceeded) indication.setTemperatureVariables(criticalThreshold, fatalThreshold);
    if (!elementPath.empty()) {
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    const Trap trap = trapOf(state);
    TrapValues values;
    if (trap.number != 0) {
        _logger.info("%s", trap.line);
        const bool degraded = trap.number == degradedTrap;
        values = TrapValues::standard(trap.number, trap.flags, VRKUtil::getHostName());
        // The degraded trap has one extra binding in third place, which moves the two sensor
        // bindings from varbind3 and varbind4 to varbind4 and varbind5.
        if (degraded) values.integer("varbind3", enterpriseOid({6, 2, 6, 2}), 3);
        values.integer(degraded ? "varbind4" : "varbind3", sensorOid(2, sensorNumber), 0);
        values.integer(degraded ? "varbind5" : "varbind4", sensorOid(3, sensorNumber),
                       locationValue(locationCode));
    }
    // Also called with no values, so that an indication without a trap still gets its
    // IndicationOIDs list of six entries.
    values.addTo(instance, oidCount);

    if (!values.empty()) passTrapToManagementProcessor(_logger, trap.number, values.bindings(_logger));
    deliverIndication(_logger, context, _namespace, instance);
}

}  // namespace VRK
