/*
 * Turns an event number into an alert indication, with a trap where the event has one.
 * sendIndication looks up the event's record, fills the indication from it, lets trapOf choose the
 * trap and the form of its variables, and adds these to the instance before delivery. An event
 * without a record stops at the lookup, so it produces neither trap nor indication.
 */
#include "VRK_FanIndication.h"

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
const std::string className("VRK_FanIndication");
// Has to match the event number that the provider's worker passes for the heart beat.
const int heartBeat = 100;
const unsigned int oidCount = 5;
const unsigned short processorFan = 1;
// 8 is the number of parts fanOid appends, the longest tail used here; a longer one needs this
// check changed as well.
static_assert(EnterpriseOidLength + 8 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// The fan-table OID of one column for the fan (or set) at `index`.
std::vector<uint32_t> fanOid(uint32_t column, int index) {
    // Column 2 for fan 3 ends in 6.2.6.7.1.2.0.3.
    return enterpriseOid({6, 2, 6, 7, 1, column, 0, static_cast<uint32_t>(index)});
}
}  // namespace

// Events that end in an empty Trap, such as degraded (9) or a repair inside a group, are still
// delivered as indications. The fan type matters only outside a group.
VRK_FanIndication::Trap VRK_FanIndication::trapOf(int eventId, unsigned short fanType, bool redundant) {
    const bool processor = fanType == processorFan;
    switch (eventId) {
        case 1:
            return {6039, 12, TrapForm::FanIndex};
        case 2:
            return {6038, 8, TrapForm::FanIndex};
        case 3:
            if (redundant) return {6036, 16, TrapForm::FanIndex};
            return {processor ? 6023u : 6020u, 16, TrapForm::SystemStatus};
        case 4:
            if (redundant) return {};
            return {processor ? 6024u : 6022u, 8, TrapForm::HostOnly};
        case 6:
        case 10:
            return {6037, 12, TrapForm::Chassis};
        default:
            return {};
    }
}

VRK_FanIndication::VRK_FanIndication(Logger& logger, const std::string& nameSpace)
    : _namespace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating Fan Indication DB");
    _indicationDB.reset(new IndicationDB(_logger, className));
}

VRK_FanIndication::~VRK_FanIndication() { _logger.info("dxtor"); }

void VRK_FanIndication::sendIndication(int eventId, int index, unsigned short fanType, bool redundant,
                                       const std::string& elementPath, const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    // The record supplies severity and texts, so nothing can be built without it.
    if (_indicationDB->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send fan indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _namespace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    // The heart beat gets the indication's own id in its summary and names no element. For other
    // events the fan or set number is appended to the description, so the record's text has to
    // lead up to it.
    if (eventId == heartBeat) {
        summary += std::to_string(indication.getId());
    } else {
        description += std::to_string(index);
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    const Trap trap = trapOf(eventId, fanType, redundant);
    TrapValues values;
    // Without a trap `values` stays empty, which later skips the management processor.
    if (trap.number != 0) {
        values = TrapValues::standard(trap.number, trap.flags, VRKUtil::getHostName());
        switch (trap.form) {
            case TrapForm::FanIndex:
            case TrapForm::Chassis:
                // Both forms share the chassis variable; FanIndex adds the number. For removed fan
                // 3 that is 0 under column 1 and 3 under column 2.
                values.integer("tvxHeFltTolFanChassis", fanOid(1, index), 0);
                if (trap.form == TrapForm::FanIndex)
                    values.integer("tvxHeFltTolFanIndex", fanOid(2, index), index);
                break;
            case TrapForm::SystemStatus:
                values.integer("tvxHeFltTolFanChassis", enterpriseOid({6, 2, 6, 2}), 1);
                break;
            // These forms add no variables to the standard values.
            case TrapForm::HostOnly:
            case TrapForm::None:
                break;
        }
    }
    values.addTo(instance, oidCount);

    if (!values.empty()) passTrapToManagementProcessor(_logger, trap.number, values.bindings(_logger));
    // Comes last, when the instance already holds the trap values.
    deliverIndication(_logger, context, _namespace, instance);
}

}  // namespace VRK
