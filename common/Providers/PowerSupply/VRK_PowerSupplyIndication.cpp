#include "VRK_PowerSupplyIndication.h"

#include <cstdint>

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "MPMRASMIF.h"
#include "QZAlertIndication.h"
#include "VRK_PowerSupply.h"
#include "VarbindFill.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerSupplyIndication");
const int heartBeat = 100;
const int policyChanged = 201;
const unsigned int oidCount = 12;
// MIB-II sysName, without an instance suffix.
const std::vector<uint32_t> sysNameOid = {1, 3, 6, 1, 2, 1, 1, 5};
static_assert(EnterpriseOidLength + 8 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

varbind integerBinding(const std::vector<uint32_t>& oid, int32_t value) {
    varbind binding{};
    setVarbindInteger(binding, oid, value);
    return binding;
}

varbind textBinding(const std::vector<uint32_t>& oid, const std::string& text, const Logger& logger) {
    varbind binding{};
    setVarbindOctetString(binding, oid, text, logger);
    return binding;
}

// The supply-table OID of one column for the supply at `index`.
std::vector<uint32_t> supplyOid(uint32_t column, int index) {
    return enterpriseOid({6, 2, 9, 3, 1, column, 0, static_cast<uint32_t>(index)});
}
std::string supplyOidText(uint32_t column, int index) {
    return enterpriseOidText() + ".6.2.9.3.1." + std::to_string(column) + ".0." + std::to_string(index);
}
}  // namespace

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
    if (eventId == heartBeat || eventId == policyChanged)
        summary += std::to_string(indication.getId());
    else
        description += std::to_string(index);
    if (eventId != heartBeat) {
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    if (eventId == policyChanged) indication.setOtherEventCategory(record.otherEventCategory());
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiArray oids = CmpiCpp::makeCmpiArray(broker, oidCount, CMPI_string);
    const std::string serial = supply ? supply->serialNumber() : std::string();
    const std::string part = supply ? supply->partNumber() : std::string();
    const Trap trap = trapOf(eventId);
    std::vector<varbind> bindings;
    if (trap.number == 0) {
        oids.setElementAt(0, "-1");
    } else {
        for (unsigned int i = 0; i < oidCount; ++i) oids.setElementAt(i, "-1");
        const std::string host = VRKUtil::getHostName();
        instance.addProperty("TrapID", static_cast<int>(trap.number));
        bindings.push_back(
            integerBinding(enterpriseOid({0, trap.number}), static_cast<int32_t>(trap.number)));
        oids.setElementAt(0, enterpriseOidText() + ".0." + std::to_string(trap.number));
        instance.addProperty("tvxHoTrapFlags", trap.flags);
        bindings.push_back(integerBinding(enterpriseOid({11, 2, 11, 1}), trap.flags));
        oids.setElementAt(1, "");
        instance.addProperty("sysName", host);
        bindings.push_back(textBinding(sysNameOid, host, _logger));
        oids.setElementAt(2, "");
        instance.addProperty("tvxHeFltTolPowerSupplyChassis", 0);
        bindings.push_back(integerBinding(supplyOid(1, index), 0));
        oids.setElementAt(3, supplyOidText(1, index));
        if (trap.rows >= 5) {
            instance.addProperty("tvxHeFltTolPowerSupplyBay", index);
            bindings.push_back(integerBinding(supplyOid(2, index), index));
            oids.setElementAt(4, supplyOidText(2, index));
        }
        if (trap.rows == 12) {
            struct Text {
                const char* property;
                uint32_t column;
                std::string value;
            };
            instance.addProperty("tvxHeFltTolPowerSupplyStatus", trap.statusValue);
            bindings.push_back(integerBinding(supplyOid(5, index), trap.statusValue));
            oids.setElementAt(5, supplyOidText(5, index));
            const Text texts[] = {{"tvxHeFltTolPowerSupplyModel", 10, ""},
                                  {"tvxHeFltTolPowerSupplySerialNumber", 11, serial},
                                  {"tvxHeFltTolPowerSupplyAutoRev", 12, ""},
                                  {"tvxHeFltTolPowerSupplyFirmwareRev", 14, ""},
                                  {"tvxHeFltTolPowerSupplySparePartNum", 16, part}};
            unsigned int element = 6;
            for (const Text& t : texts) {
                instance.addProperty(t.property, t.value);
                bindings.push_back(textBinding(supplyOid(t.column, index), t.value, _logger));
                oids.setElementAt(element++, supplyOidText(t.column, index));
            }
            const std::string systemId = VRKUtil::getServerSystemId(_logger);
            instance.addProperty("tvxSiServerSystemId", systemId);
            bindings.push_back(textBinding(enterpriseOid({2, 2, 4, 17}), systemId, _logger));
            oids.setElementAt(11, enterpriseOidText() + ".2.2.4.17");
        }
    }
    instance.addProperty("IndicationOIDs", oids);

    if (trap.number != 0) {
        MPMRASMIF mp(_logger);
        _logger.info("calling sentSnmpTrapPassThrough pass the trap %d to Lumo", trap.number);
        if (mp.sentSnmpTrapPassThrough(trap.number, bindings) == 0)
            _logger.info("Sent snmp trap to Lumo %d", trap.number);
        else
            _logger.info("Failed sending snmp trap to Lumo %d", trap.number);
    }
    try {
        CmpiCpp::CmpiMBService(broker, _logger).deliverIndication(context, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace VRK
