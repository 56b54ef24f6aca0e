/*
 * Turns one Fibre Channel event into an alert indication and, for port states, an SNMP trap.
 * sendIndication() looks the event id up in the catalogue, fills the indication from the record
 * and the event, and takes the finished instance from it. The trap values are then added to that
 * instance and also passed to the management processor, and delivery of the instance comes last.
 * Both uses draw on the same TrapValues object, so the indication and the trap carry the same
 * data.
 */
#include "VRK_FCHBAFCPortIndication.h"

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "IndicationDelivery.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_FCHBAFCPortIndication");
const unsigned int portTrap = 16028;
const int trapFlags = 8;
const int controllerModel = 18;
const int heartBeat = 100;
const int policyChanged = 9;
// columnOid() appends at most eight numbers to the enterprise prefix: five fixed ones, the column,
// a 0 and the index. A longer OID needs this bound raised as well.
static_assert(EnterpriseOidLength + 8 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// Ids 1 to 8 are the port states that VRK_FCHBAFCPort passes on as event ids.
bool hasTrap(int eventId) { return eventId >= 1 && eventId <= 8; }

// The controller-table column `column` of adapter `index`:
// E.16.2.7.1.1.<column>.0.<index>, or E.16.2.7.1.1.0.<index> for the index
// column itself (column 0).
std::vector<uint32_t> columnOid(uint32_t column, int index) {
    std::vector<uint32_t> oid = enterpriseOid({16, 2, 7, 1, 1});
    // For adapter 2, column 11 ends in 16.2.7.1.1.11.0.2, while column 0 ends in 16.2.7.1.1.0.2
    // because its number is not added a second time.
    if (column != 0) oid.push_back(column);
    oid.push_back(0);
    oid.push_back(static_cast<uint32_t>(index));
    return oid;
}
}  // namespace

VRK_FCHBAFCPortIndication::VRK_FCHBAFCPortIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating FCHBAFCPort Indication DB");
    // Created in the body, after the log source has been extended, so that the catalogue is given
    // the logger in its final form.
    _catalogue.reset(new IndicationDB(_logger, className));
}

VRK_FCHBAFCPortIndication::~VRK_FCHBAFCPortIndication() { _logger.info("dxtor"); }

TrapValues VRK_FCHBAFCPortIndication::trapValues(const FCHBAPortEvent& e, const std::string& hostName) {
    const int i = e.adapterIndex;
    TrapValues values = TrapValues::standard(portTrap, trapFlags, hostName);
    values.integer("tvxFcaHostCntlrIndex", columnOid(0, i), i);
    values.text("tvxFcaHostCntlrHwLocation", columnOid(11, i), e.hwLocation);
    values.integer("tvxFcaHostCntlrStatus", columnOid(4, i), e.status);
    values.integer("tvxFcaHostCntlrModel", columnOid(3, i), controllerModel, TrapValues::Entry::last());
    values.text("tvxFcaHostCntlrSerialNumber", columnOid(10, i), e.serialNumber);
    values.text("tvxFcaHostCntlrWorldWideName", columnOid(6, i), e.nodeWWN);
    values.text("tvxFcaHostCntlrWorldWidePortName", columnOid(12, i), e.portWWN);
    return values;
}

// Produces the bindings for an event without sending anything, from the same trapValues() that
// sendIndication() uses.
std::vector<varbind> VRK_FCHBAFCPortIndication::trapBindings(const FCHBAPortEvent& e,
                                                             const std::string& hostName,
                                                             const Logger& logger) {
    return trapValues(e, hostName).bindings(logger);
}

void VRK_FCHBAFCPortIndication::sendIndication(const FCHBAPortEvent& e, const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    // Without a record there is no severity, summary or description to send, so the event ends
    // here, before any trap is passed on.
    if (_catalogue->getRecord(e.eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", e.eventId);
        return;
    }
    _logger.info("Send FCHBAFCPort indication: %d", e.eventId);
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());

    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    // A heart beat concerns no port, so its summary gets the indication's own id; other events get
    // the port number at the end of the description.
    if (e.eventId == heartBeat)
        summary += std::to_string(indication.getId());
    else
        description += std::to_string(e.portNumber);
    if (e.eventId != heartBeat) {
        // A port event fills only portElement and a policy change only collectionElement, so the
        // alert points at the object concerned.
        if (!e.portElement.empty()) indication.setAlertingManagedElement(e.portElement);
        if (!e.collectionElement.empty()) indication.setAlertingManagedElement(e.collectionElement);
        indication.setAlertingElementFormat(2);
    }
    if (!e.hwLocation.empty()) indication.setHWLogicalLocation(e.hwLocation);
    if (!e.firmwareVersion.empty()) indication.setHWFirmwareVersion("FC Controller:" + e.firmwareVersion);
    if (!e.manufacturer.empty()) indication.setHWManufacturer(e.manufacturer);
    if (!e.serialNumber.empty()) indication.setHWSerialNumber("FC Controller:" + e.serialNumber);
    if (!e.model.empty()) indication.setDeviceModel(e.model);

    if (e.eventId == policyChanged) indication.setOtherEventCategory(record.otherEventCategory());
    indication.setFromRecord(record, description, summary, context);
    CmpiCpp::CmpiInstance instance = indication.getInstance();

    // Events 9 and 100 get an empty set, which makes the empty() test below skip the trap.
    const TrapValues values = hasTrap(e.eventId) ? trapValues(e, VRKUtil::getHostName()) : TrapValues();
    values.addTo(instance, 10);

    if (!values.empty()) passTrapToManagementProcessor(_logger, portTrap, values.bindings(_logger));
    // The call to mp_event_gen() is made inside the log statement, so removing this line would
    // remove the call as well.
    _logger.info("mp_event_gen return value = %d", indication.mp_event_gen());

    deliverIndication(_logger, context, _nameSpace, instance);
}

}  // namespace VRK
