/*
 * Turns an event number into a CIM alert indication and, for some events, an SNMP trap built from
 * the same values. sendIndication() looks the event up in the catalogue, completes the record's
 * texts, fills the indication and then handles trap and delivery in that order. trapNumber()
 * decides whether there is a trap at all, and trapValues() builds what both outputs share.
 */
#include "VRK_MPIndication.h"

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "IndicationDelivery.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_MPIndication");
const int trapFlags = 8;
// The 4 matches the four-number suffixes in valueOid() and must grow with them.
static_assert(EnterpriseOidLength + 4 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// The MIB variable carried as the fourth binding of events 5 and 6.
std::vector<uint32_t> valueOid(int eventId) {
    // Every event but 5 gets the variable of event 6 here, so the caller has to filter first, as
    // trapValues() does.
    return eventId == 5 ? enterpriseOid({9, 2, 2, 14}) : enterpriseOid({9, 2, 2, 9});
}
}  // namespace

unsigned int VRK_MPIndication::trapNumber(int eventId) {
    // An event without a case gives 0, which sendIndication() takes as "no trap".
    switch (eventId) {
        case 5:
            return 9003;
        case 6:
            return 9005;
        case 7:
            return 9006;
        default:
            return 0;
    }
}

TrapValues VRK_MPIndication::trapValues(int eventId, int value, const std::string& hostName) {
    TrapValues values = TrapValues::standard(trapNumber(eventId), trapFlags, hostName);
    if (eventId == 5 || eventId == 6) values.integer("varbind3", valueOid(eventId), value);
    return values;
}

std::vector<varbind> VRK_MPIndication::trapBindings(int eventId, int value, const std::string& hostName,
                                                    const Logger& logger) {
    return trapValues(eventId, value, hostName).bindings(logger);
}

VRK_MPIndication::VRK_MPIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating VRK_MPIndication Indication DB");
    _catalogue.reset(new IndicationDB(_logger, className));
}

VRK_MPIndication::~VRK_MPIndication() { _logger.info("dxtor"); }

void VRK_MPIndication::sendIndication(int eventId, const std::string& alertingElement,
                                      const std::string& extraText, const CmpiCpp::CmpiContext& context,
                                      int value) {
    _logger.info("sendIndication Event: %d", eventId);
    IndDBRec record;
    // An event without a catalogue record ends here, with neither trap nor indication.
    if (_catalogue->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    // Event 100 gets its indication id at the end of the summary, ignores any extra text and names
    // no alerting element. Other events get the extra text in brackets after the description.
    if (eventId == 100)
        summary += std::to_string(indication.getId());
    else if (!extraText.empty())
        description += "(" + extraText + ")";
    if (eventId != 100) {
        indication.setAlertingManagedElement(alertingElement);
        indication.setAlertingElementFormat(2);
    }
    if (eventId == 1) indication.setOtherEventCategory(record.otherEventCategory());
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    const unsigned int trap = trapNumber(eventId);
    // One object feeds both the instance and the trap bindings, so the two cannot disagree.
    const TrapValues values = trap != 0 ? trapValues(eventId, value, VRKUtil::getHostName()) : TrapValues();
    values.addTo(instance, 4);

    // The outcome of the trap is not looked at, so a failed hand-over does not hold back the
    // delivery.
    if (!values.empty()) passTrapToManagementProcessor(_logger, trap, values.bindings(_logger));
    deliverIndication(_logger, context, _nameSpace, instance);
}

}  // namespace VRK
