#include "VRK_MPIndication.h"

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "MPCim.h"
#include "MPMRASMIF.h"
#include "QZAlertIndication.h"
#include "VarbindFill.h"

namespace VRK {

namespace {
const std::string className("VRK_MPIndication");
const int trapFlags = 8;
// MIB-II sysName, without an instance suffix.
const std::vector<uint32_t> sysNameOid = {1, 3, 6, 1, 2, 1, 1, 5};
static_assert(EnterpriseOidLength + 4 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// The MIB variable carried as the fourth binding of events 5 and 6.
std::vector<uint32_t> valueOid(int eventId) {
    return eventId == 5 ? enterpriseOid({9, 2, 2, 14}) : enterpriseOid({9, 2, 2, 9});
}

varbind integerBinding(const std::vector<uint32_t>& oid, int32_t value) {
    varbind binding{};
    setVarbindInteger(binding, oid, value);
    return binding;
}
}  // namespace

unsigned int VRK_MPIndication::trapNumber(int eventId) {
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

std::vector<varbind> VRK_MPIndication::trapBindings(int eventId, int value, const std::string& hostName,
                                                    const Logger& logger) {
    const unsigned int trap = trapNumber(eventId);
    std::vector<varbind> bindings;
    bindings.push_back(integerBinding(enterpriseOid({0, trap}), static_cast<int32_t>(trap)));
    bindings.push_back(integerBinding(enterpriseOid({11, 2, 11, 1}), trapFlags));
    varbind name{};
    setVarbindOctetString(name, sysNameOid, hostName, logger);
    bindings.push_back(name);
    if (eventId == 5 || eventId == 6) bindings.push_back(integerBinding(valueOid(eventId), value));
    return bindings;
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
    if (_catalogue->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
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
    const CmpiCpp::CmpiBroker broker = mp::broker();
    CmpiCpp::CmpiArray oids = CmpiCpp::makeCmpiArray(broker, 4, CMPI_string);
    const unsigned int trap = trapNumber(eventId);
    std::vector<varbind> bindings;
    if (trap != 0) {
        const std::string host = VRKUtil::getHostName();
        instance.addProperty("TrapID", static_cast<int>(trap));
        instance.addProperty("tvxHoTrapFlags", trapFlags);
        instance.addProperty("sysName", host);
        if (eventId == 5 || eventId == 6) instance.addProperty("varbind3", value);
        bindings = trapBindings(eventId, value, host, _logger);
        oids.setElementAt(0, enterpriseOidText() + ".0." + std::to_string(trap));
        oids.setElementAt(1, "");
        oids.setElementAt(2, "");
        oids.setElementAt(3, eventId == 5   ? enterpriseOidText() + ".9.2.2.14"
                             : eventId == 6 ? enterpriseOidText() + ".9.2.2.9"
                                            : std::string("-1"));
    } else {
        oids.setElementAt(0, "-1");
    }
    instance.addProperty("IndicationOIDs", oids);

    if (trap != 0) {
        MPMRASMIF mp(_logger);
        _logger.info("calling sentSnmpTrapPassThrough pass the trap %d to Lumo", trap);
        if (mp.sentSnmpTrapPassThrough(trap, bindings) == 0)
            _logger.info("Sent snmp trap to Lumo %d", trap);
        else
            _logger.info("Failed sending snmp trap to Lumo %d", trap);
    }

    try {
        CmpiCpp::CmpiMBService(broker, _logger).deliverIndication(context, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace VRK
