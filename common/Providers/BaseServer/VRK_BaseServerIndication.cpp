/*
 * Turns an event number into an alert indication and, for some events, an SNMP trap. send() looks
 * the event up in the catalogue, fills an indication from the record, adds event-specific
 * properties and trap values to the resulting instance, then forwards the trap and delivers the
 * instance. Everything that subscribers should see must be added before that last call. The boot
 * time is shared by all objects of the class and has to be set before event 4 is sent.
 */
#include "VRK_BaseServerIndication.h"

#include <atomic>

#include "CimArrays.h"
#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "IndicationDelivery.h"
#include "LocalPath.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "TrapValues.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_BaseServerIndication");

// Atomic because the static setter and send() may run on different threads. It stays 0 until
// setOSBootTime() is called, and an event 4 sent before then carries time 0.
std::atomic<time_t> osBootTime{0};

struct Trap {
    int number;
    int flags;
};

// The events that are also sent as SNMP traps, with their trap flags.
bool trapOf(int eventId, Trap& trap) {
    // Events 101 to 103 share trap 11003 and differ only in their flags, while 200 to 202 each
    // have a trap number of their own. For any other event the output argument is left untouched,
    // so callers must test the result first. Event 100 is one of these: it can be sent as an
    // indication but has no trap.
    switch (eventId) {
        case 101:
            trap = {11003, 8};
            return true;
        case 102:
            trap = {11003, 12};
            return true;
        case 103:
            trap = {11003, 16};
            return true;
        case 200:
            trap = {6025, 8};
            return true;
        case 201:
            trap = {6026, 8};
            return true;
        case 202:
            trap = {6027, 8};
            return true;
        default:
            return false;
    }
}

// Must equal the number given to events 101 to 103 in trapOf(), since send() recognises a test
// trap by comparing with it.
const int TEST_TRAP = 11003;
// The longest OID sent is the enterprise OID and five more.
static_assert(EnterpriseOidLength + 5 <= VARBIND_MAX_OID, "trap OIDs fit a binding");
const char testTrapText[] = "QZ Test Trap";

void addPostErrors(CmpiCpp::CmpiInstance& instance, const std::vector<unsigned char>& codes,
                   const std::vector<std::string>& messages) {
    // Each code takes two neighbouring slots in three parallel arrays: slot 2i holds the number
    // and slot 2i+1 its text. Codes {17, 161} with messages {"Fan"} give four values: "17", "Fan",
    // "161" and an empty string.
    const unsigned int n = static_cast<unsigned int>(codes.size());
    CmpiCpp::CmpiArray names = CmpiCpp::makeCmpiArray(localBroker(), 2 * n, CMPI_string);
    CmpiCpp::CmpiArray types = CmpiCpp::makeCmpiArray(localBroker(), 2 * n, CMPI_uint16);
    CmpiCpp::CmpiArray values = CmpiCpp::makeCmpiArray(localBroker(), 2 * n, CMPI_string);
    for (unsigned int i = 0; i < n; ++i) {
        names.setElementAt(2 * i, "POST Error Code");
        types.setElementAt(2 * i, static_cast<unsigned short>(3));
        values.setElementAt(2 * i, std::to_string(static_cast<unsigned int>(codes[i])));
        names.setElementAt(2 * i + 1, "POST Error String");
        types.setElementAt(2 * i + 1, static_cast<unsigned short>(1));
        // A code without a text of its own gets an empty one.
        values.setElementAt(2 * i + 1, i < messages.size() ? messages[i] : std::string());
    }
    instance.addProperty("VariableNames", names);
    instance.addProperty("VariableTypes", types);
    instance.addProperty("VariableValues", values);
}
}  // namespace

void VRK_BaseServerIndication::setOSBootTime(time_t bootTime) { osBootTime = bootTime; }

VRK_BaseServerIndication::VRK_BaseServerIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating BaseServer Indication DB");
    // Created after the log source is extended, so the catalogue is handed a logger that already
    // names this class.
    _catalogue.reset(new IndicationDB(_logger, className));
}

VRK_BaseServerIndication::~VRK_BaseServerIndication() { _logger.info("dxtor"); }

void VRK_BaseServerIndication::send(int eventId, const std::string& alertingElement,
                                    const std::vector<unsigned char>& postErrorCodes,
                                    const std::vector<std::string>& postErrorMessages,
                                    const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (_catalogue->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send base server indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    // The ID comes from the indication, which is why that object is created before the summary is
    // finished. No separator is inserted: catalogue text "Test " and ID 7 give "Test 7".
    if (eventId >= 100 && eventId <= 103) summary += std::to_string(indication.getId());
    indication.setAlertingManagedElement(alertingElement);
    indication.setAlertingElementFormat(2);
    indication.setFromRecord(record, record.descriptionText(), summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    // From here on, properties go straight onto the instance, because the indication object has
    // already produced it.
    if (eventId == 202 && !postErrorCodes.empty()) addPostErrors(instance, postErrorCodes, postErrorMessages);
    if (eventId == 4)
        instance.addProperty("EventTime", CmpiCpp::makeCmpiDateTime(localBroker(), osBootTime.load()));

    Trap trap{};
    const bool trapped = trapOf(eventId, trap);
    // This plug-in's traps bind the host name before the flags, and leave
    // every "IndicationOIDs" entry after the trap's own empty.
    TrapValues values;
    // The values are added in the order in which the trap binds them. Only events 101 to 103 get
    // the additional text; its OID adds five numbers to the enterprise OID, the length that the
    // assertion above allows for.
    if (trapped) {
        values.addTrapId(static_cast<unsigned int>(trap.number));
        values.addHostName(VRKUtil::getHostName());
        values.addTrapFlags(trap.flags);
        if (trap.number == TEST_TRAP)
            values.text("tvxHoGenericData", enterpriseOid({11, 2, 8, 1, 0}), testTrapText,
                        TrapValues::Entry::empty());
    }
    // Also runs for events without a trap, in which case no value has been added.
    values.addTo(instance, 4, "");

    _logger.info("Sending indication %d", eventId);
    // The result is only logged; a failure here stops neither the trap nor the delivery.
    const int forwarded = indication.mp_event_gen();
    _logger.info("mp_event_gen return value = %d", forwarded);

    if (trapped)
        passTrapToManagementProcessor(_logger, static_cast<unsigned int>(trap.number),
                                      values.bindings(_logger));
    deliverIndication(_logger, context, _nameSpace, instance);
}

}  // namespace VRK
