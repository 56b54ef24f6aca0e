#include "KelvoArraySender.h"

#include "CimArrays.h"
#include "EnterpriseOid.h"
#include "LocalPath.h"
#include "MPMRASMIF.h"
#include "VRKUtil.h"
#include "VarbindFill.h"

namespace VRK {
namespace kelvoarray {

namespace {
// MIB-II sysName, without an instance suffix.
const std::vector<uint32_t> sysNameOid = {1, 3, 6, 1, 2, 1, 1, 5};
}  // namespace

TrapBinding TrapBinding::integer(std::string property, std::vector<uint32_t> oid, int32_t value) {
    TrapBinding b;
    b.property = std::move(property);
    b.oid = std::move(oid);
    b.number = value;
    return b;
}

TrapBinding TrapBinding::integer16(std::string property, std::vector<uint32_t> oid, uint16_t value) {
    TrapBinding b = integer(std::move(property), std::move(oid), value);
    b.width = 2;
    return b;
}

TrapBinding TrapBinding::octets(std::string property, std::vector<uint32_t> oid, std::string value) {
    TrapBinding b;
    b.property = std::move(property);
    b.oid = std::move(oid);
    b.isText = true;
    b.text = std::move(value);
    return b;
}

std::string oidText(const std::vector<uint32_t>& oid) {
    std::string text;
    for (std::size_t i = 0; i < oid.size(); ++i) text += (i ? "." : "") + std::to_string(oid[i]);
    return text;
}

std::vector<varbind> trapBindings(const Trap& trap, const std::string& hostName, const Logger& logger) {
    std::vector<varbind> list(3 + trap.bindings.size());
    setVarbindInteger(list[0], enterpriseOid({0, trap.number}), static_cast<int32_t>(trap.number));
    setVarbindInteger(list[1], enterpriseOid({11, 2, 11, 1}), trap.flags);
    setVarbindOctetString(list[2], sysNameOid, hostName, logger);
    for (std::size_t i = 0; i < trap.bindings.size(); ++i) {
        const TrapBinding& b = trap.bindings[i];
        varbind& vb = list[3 + i];
        if (b.isText)
            setVarbindOctetString(vb, b.oid, b.text, logger);
        else if (b.width == 2)
            setVarbindInteger16(vb, b.oid, static_cast<uint16_t>(b.number));
        else
            setVarbindInteger(vb, b.oid, b.number);
    }
    return list;
}

AlertSender::AlertSender(Logger& logger, const std::string& nameSpace, const std::string& className,
                         const char* creating)
    : _className(className), _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor");
    _logger.info("%s", creating);
    _catalogue.reset(new IndicationDB(_logger, _className));
}

AlertSender::~AlertSender() { _logger.info("dxtor"); }

bool AlertSender::lookUp(int eventId, IndDBRec& record) {
    if (_catalogue->getRecord(eventId, record) == 0) return true;
    _logger.info("No DB record for EventID: %d", eventId);
    return false;
}

void AlertSender::fill(QZAlertIndication& indication, const IndDBRec& record, const std::string& elementPath,
                       const std::string& summary, const CmpiCpp::CmpiContext& context) {
    if (!elementPath.empty()) {
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, record.descriptionText(), summary, context);
}

void AlertSender::finish(CmpiCpp::CmpiInstance& instance, const Trap& trap, unsigned int oidCount,
                         const CmpiCpp::CmpiContext& context, const char* beforePass, const char* afterPass) {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiArray oids = CmpiCpp::makeCmpiArray(broker, oidCount, CMPI_string);
    std::vector<varbind> list;
    if (trap.number != 0) {
        const std::string host = VRKUtil::getHostName();
        instance.addProperty("TrapID", static_cast<int>(trap.number));
        instance.addProperty("tvxHoTrapFlags", trap.flags);
        instance.addProperty("sysName", host);
        for (const TrapBinding& b : trap.bindings) {
            if (b.isText)
                instance.addProperty(b.property, b.text);
            else
                instance.addProperty(b.property, static_cast<int>(b.number));
        }
        list = trapBindings(trap, host, _logger);
        oids.setElementAt(0, oidText(enterpriseOid({0, trap.number})));
        if (oidCount > 1) oids.setElementAt(1, "");
        if (oidCount > 2) oids.setElementAt(2, "");
        for (unsigned int i = 3; i < oidCount; ++i)
            oids.setElementAt(i, i - 3 < trap.oidEntries.size() ? trap.oidEntries[i - 3] : std::string("-1"));
    } else {
        oids.setElementAt(0, "-1");
    }
    instance.addProperty("IndicationOIDs", oids);

    if (trap.number != 0) {
        if (beforePass) _logger.info("%s", beforePass);
        MPMRASMIF mp(_logger);
        _logger.info("calling sentSnmpTrapPassThrough pass the trap %d to Lumo", trap.number);
        if (mp.sentSnmpTrapPassThrough(trap.number, list) == 0)
            _logger.info("Sent snmp trap to Lumo %d", trap.number);
        else
            _logger.info("Failed sending snmp trap to Lumo %d", trap.number);
        if (afterPass) _logger.info("%s", afterPass);
    }

    try {
        CmpiCpp::CmpiMBService(broker, _logger).deliverIndication(context, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
    }
}

void setControllerFields(QZAlertIndication& indication, const std::string& location,
                         const std::string& firmwareVersion, const std::string& manufacturer,
                         const std::string& serialNumber, const std::string& model) {
    if (!location.empty()) indication.setHWLogicalLocation(location);
    if (!firmwareVersion.empty())
        indication.setHWFirmwareVersion("Kelvo Array Controller:" + firmwareVersion);
    if (!manufacturer.empty()) indication.setHWManufacturer(manufacturer);
    if (!serialNumber.empty()) indication.setHWSerialNumber("Kelvo Array Controller:" + serialNumber);
    if (!model.empty()) indication.setDeviceModel(model);
}

void addControllerVariables(CmpiCpp::CmpiInstance& instance, const Logger& logger,
                            const std::string& failureDescription, uint32_t cacheSizeBytes,
                            const std::string& cacheSerialNumber) {
    logger.info("set variable properties: Description: %s CacheSizeTotal: %d CacheSerialNumber: %s",
                failureDescription.c_str(), static_cast<int>(cacheSizeBytes), cacheSerialNumber.c_str());
    if (failureDescription.empty()) return;
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("VariableNames",
                         stringArray(broker, {"FailureDescription", "CacheSizeTotal", "CacheSerialNumber"}));
    instance.addProperty("VariableTypes", uint16Array(broker, {1, 5, 1}));
    instance.addProperty(
        "VariableValues",
        stringArray(broker, {failureDescription, std::to_string(cacheSizeBytes), cacheSerialNumber}));
}

}  // namespace kelvoarray
}  // namespace VRK
