#include "VRK_FCHBAFCPortIndication.h"

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "MPMRASMIF.h"
#include "QZAlertIndication.h"
#include "VarbindFill.h"

namespace VRK {

namespace {
const std::string className("VRK_FCHBAFCPortIndication");
const unsigned int portTrap = 16028;
const int trapFlags = 8;
const int controllerModel = 18;
const int heartBeat = 100;
const int policyChanged = 9;
// MIB-II sysName, without an instance suffix.
const std::vector<uint32_t> sysNameOid = {1, 3, 6, 1, 2, 1, 1, 5};
static_assert(EnterpriseOidLength + 8 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

bool hasTrap(int eventId) { return eventId >= 1 && eventId <= 8; }

// The controller-table column `column` of adapter `index`:
// E.16.2.7.1.1.<column>.0.<index>, or E.16.2.7.1.1.0.<index> for the index
// column itself (column 0).
std::vector<uint32_t> columnOid(uint32_t column, int index) {
    std::vector<uint32_t> oid = enterpriseOid({16, 2, 7, 1, 1});
    if (column != 0) oid.push_back(column);
    oid.push_back(0);
    oid.push_back(static_cast<uint32_t>(index));
    return oid;
}

std::string oidText(const std::vector<uint32_t>& oid) {
    std::string text;
    for (std::size_t i = 0; i < oid.size(); ++i) text += (i ? "." : "") + std::to_string(oid[i]);
    return text;
}

varbind integer(const std::vector<uint32_t>& oid, int32_t value) {
    varbind b{};
    setVarbindInteger(b, oid, value);
    return b;
}

varbind text(const std::vector<uint32_t>& oid, const std::string& value, const Logger& logger) {
    varbind b{};
    setVarbindOctetString(b, oid, value, logger);
    return b;
}
}  // namespace

VRK_FCHBAFCPortIndication::VRK_FCHBAFCPortIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating FCHBAFCPort Indication DB");
    _catalogue.reset(new IndicationDB(_logger, className));
}

VRK_FCHBAFCPortIndication::~VRK_FCHBAFCPortIndication() { _logger.info("dxtor"); }

std::vector<varbind> VRK_FCHBAFCPortIndication::trapBindings(const FCHBAPortEvent& e,
                                                             const std::string& hostName,
                                                             const Logger& logger) {
    const int i = e.adapterIndex;
    return {integer(enterpriseOid({0, portTrap}), static_cast<int32_t>(portTrap)),
            integer(enterpriseOid({11, 2, 11, 1}), trapFlags),
            text(sysNameOid, hostName, logger),
            integer(columnOid(0, i), i),
            text(columnOid(11, i), e.hwLocation, logger),
            integer(columnOid(4, i), e.status),
            integer(columnOid(3, i), controllerModel),
            text(columnOid(10, i), e.serialNumber, logger),
            text(columnOid(6, i), e.nodeWWN, logger),
            text(columnOid(12, i), e.portWWN, logger)};
}

void VRK_FCHBAFCPortIndication::sendIndication(const FCHBAPortEvent& e, const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (_catalogue->getRecord(e.eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", e.eventId);
        return;
    }
    _logger.info("Send FCHBAFCPort indication: %d", e.eventId);
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());

    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    if (e.eventId == heartBeat)
        summary += std::to_string(indication.getId());
    else
        description += std::to_string(e.portNumber);
    if (e.eventId != heartBeat) {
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

    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiArray oids = CmpiCpp::makeCmpiArray(broker, 10, CMPI_string);
    std::vector<varbind> bindings;
    if (hasTrap(e.eventId)) {
        const std::string host = VRKUtil::getHostName();
        const int i = e.adapterIndex;
        instance.addProperty("TrapID", static_cast<int>(portTrap));
        instance.addProperty("tvxHoTrapFlags", trapFlags);
        instance.addProperty("sysName", host);
        instance.addProperty("tvxFcaHostCntlrIndex", i);
        instance.addProperty("tvxFcaHostCntlrHwLocation", e.hwLocation);
        instance.addProperty("tvxFcaHostCntlrStatus", e.status);
        instance.addProperty("tvxFcaHostCntlrModel", controllerModel);
        instance.addProperty("tvxFcaHostCntlrSerialNumber", e.serialNumber);
        instance.addProperty("tvxFcaHostCntlrWorldWideName", e.nodeWWN);
        instance.addProperty("tvxFcaHostCntlrWorldWidePortName", e.portWWN);
        bindings = trapBindings(e, host, _logger);
        oids.setElementAt(0, oidText(enterpriseOid({0, portTrap})));
        oids.setElementAt(1, "");
        oids.setElementAt(2, "");
        const uint32_t columns[] = {0, 11, 4, 10, 6, 12, 3};
        for (unsigned int k = 0; k < 7; ++k) oids.setElementAt(3 + k, oidText(columnOid(columns[k], i)));
    } else {
        oids.setElementAt(0, "-1");
    }
    instance.addProperty("IndicationOIDs", oids);

    if (hasTrap(e.eventId)) {
        MPMRASMIF mp(_logger);
        _logger.info("calling sentSnmpTrapPassThrough pass the trap %d to Lumo", portTrap);
        if (mp.sentSnmpTrapPassThrough(portTrap, bindings) == 0)
            _logger.info("Sent snmp trap to Lumo %d", portTrap);
        else
            _logger.info("Failed sending snmp trap to Lumo %d", portTrap);
    }
    _logger.info("mp_event_gen return value = %d", indication.mp_event_gen());

    try {
        CmpiCpp::CmpiMBService(broker, _logger).deliverIndication(context, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace VRK
