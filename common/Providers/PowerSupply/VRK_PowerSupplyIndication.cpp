/*
 * Turns an event number into a delivered alert. sendIndication looks the event up in the
 * indication database, fills an alert from the record, and adds trap values when trapOf knows a
 * trap for the event. The trap values go both onto the instance and to the management processor,
 * and the instance is delivered last. An event without a database record is logged and dropped
 * before any of this.
 */
#include "VRK_PowerSupplyIndication.h"

#include <cstdint>

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "IndicationDelivery.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "TrapValues.h"
#include "VRKUtil.h"
#include "VRK_PowerSupply.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerSupplyIndication");
const int heartBeat = 100;
const int policyChanged = 201;
const unsigned int oidCount = 12;
// The 8 is the number of parts that supplyOid appends to the enterprise prefix. It has to grow if
// a longer OID is ever built here.
static_assert(EnterpriseOidLength + 8 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// The supply-table OID of one column for the supply at `index`.
std::vector<uint32_t> supplyOid(uint32_t column, int index) {
    // The index comes last, so column 5 of supply 2 ends in 6.2.9.3.1.5.0.2.
    return enterpriseOid({6, 2, 9, 3, 1, column, 0, static_cast<uint32_t>(index)});
}
}  // namespace

// Each row gives number, flags, rows and statusValue in that order; event 3 is trap 6050 with
// flags 16, the full form and status 2. The default is all zeros, so events such as 5 and 21 from
// the redundancy set go out as alerts without a trap.
VRK_PowerSupplyIndication::Trap VRK_PowerSupplyIndication::trapOf(int eventId) {
    switch (eventId) {
        case 1:
            return {6034, 12, 5, 0};
        case 2:
            return {6033, 8, 5, 0};
        case 3:
            return {6050, 16, 12, 2};
        case 4:
            return {6048, 8, 12, 1};
        case 6:
            return {6032, 12, 4, 0};
        case 8:
            return {6054, 8, 4, 0};
        case 9:
            return {6069, 16, 12, 2};
        case 20:
            return {6049, 12, 12, 2};
        default:
            return {};
    }
}

VRK_PowerSupplyIndication::VRK_PowerSupplyIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating PowerSupply Indication DB");
    _indicationDB.reset(new IndicationDB(_logger, className));
}

VRK_PowerSupplyIndication::~VRK_PowerSupplyIndication() { _logger.info("dxtor"); }

void VRK_PowerSupplyIndication::sendIndication(int eventId, int index, const std::string& elementPath,
                                               const CmpiCpp::CmpiContext& context,
                                               const VRK_PowerSupply* supply) {
    IndDBRec record;
    if (_indicationDB->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send power supply indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    // The number is appended with no separator, so the record's text must itself end with whatever
    // belongs before it. The two special events put the indication's id in the summary; the others
    // put the supply's or set's index in the description.
    if (eventId == heartBeat || eventId == policyChanged)
        summary += std::to_string(indication.getId());
    else
        description += std::to_string(index);
    // A heartbeat concerns no element, so elementPath is ignored for it.
    if (eventId != heartBeat) {
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    if (eventId == policyChanged) indication.setOtherEventCategory(record.otherEventCategory());
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    // The redundancy set passes no supply, which leaves both texts empty.
    const std::string serial = supply ? supply->serialNumber() : std::string();
    const std::string part = supply ? supply->partNumber() : std::string();
    const Trap trap = trapOf(eventId);
    TrapValues values;
    if (trap.number != 0) {
        values = TrapValues::standard(trap.number, trap.flags, VRKUtil::getHostName());
        // The forms build on each other: 4 rows stop at the chassis, 5 add the bay, and 12 add the
        // seven bindings from the status to the server's system id.
        values.integer("tvxHeFltTolPowerSupplyChassis", supplyOid(1, index), 0);
        if (trap.rows >= 5) values.integer("tvxHeFltTolPowerSupplyBay", supplyOid(2, index), index);
        if (trap.rows == 12) {
            values.integer("tvxHeFltTolPowerSupplyStatus", supplyOid(5, index), trap.statusValue);
            values.text("tvxHeFltTolPowerSupplyModel", supplyOid(10, index), "");
            values.text("tvxHeFltTolPowerSupplySerialNumber", supplyOid(11, index), serial);
            values.text("tvxHeFltTolPowerSupplyAutoRev", supplyOid(12, index), "");
            values.text("tvxHeFltTolPowerSupplyFirmwareRev", supplyOid(14, index), "");
            values.text("tvxHeFltTolPowerSupplySparePartNum", supplyOid(16, index), part);
            values.text("tvxSiServerSystemId", enterpriseOid({2, 2, 4, 17}),
                        VRKUtil::getServerSystemId(_logger));
        }
    }
    // Runs for events without a trap too, with values still empty. It must come before the
    // delivery, because it completes the instance that is sent.
    values.addTo(instance, oidCount);

    if (!values.empty()) passTrapToManagementProcessor(_logger, trap.number, values.bindings(_logger));
    deliverIndication(_logger, context, _nameSpace, instance);
}

}  // namespace VRK
