#include "VRK_FanIndication.h"

#include <cstdint>
#include <vector>

#include "EnterpriseOid.h"
#include "IndicationDelivery.h"
#include "LocalPath.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "VarbindFill.h"

namespace VRK {

namespace {
const std::string className("VRK_FanIndication");
const int heartBeat = 100;
const unsigned int oidCount = 5;
const unsigned short processorFan = 1;
static_assert(EnterpriseOidLength + 8 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// The fan-table OID of one column for the fan (or set) at `index`.
std::vector<uint32_t> fanOid(uint32_t column, int index) {
    return enterpriseOid({6, 2, 6, 7, 1, column, 0, static_cast<uint32_t>(index)});
}
std::string fanOidText(uint32_t column, int index) {
    return enterpriseOidText() + ".6.2.6.7.1." + std::to_string(column) + ".0." + std::to_string(index);
}
}  // namespace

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
    if (_indicationDB->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send fan indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _namespace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    if (eventId == heartBeat) {
        summary += std::to_string(indication.getId());
    } else {
        description += std::to_string(index);
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiArray oids = CmpiCpp::makeCmpiArray(broker, oidCount, CMPI_string);
    const Trap trap = trapOf(eventId, fanType, redundant);
    std::vector<varbind> bindings;
    if (trap.number == 0) {
        oids.setElementAt(0, "-1");
    } else {
        const std::string host = VRKUtil::getHostName();
        instance.addProperty("TrapID", static_cast<int>(trap.number));
        bindings.push_back(
            integerVarbind(enterpriseOid({0, trap.number}), static_cast<int32_t>(trap.number)));
        oids.setElementAt(0, enterpriseOidText() + ".0." + std::to_string(trap.number));
        instance.addProperty("tvxHoTrapFlags", trap.flags);
        bindings.push_back(integerVarbind(enterpriseOid({11, 2, 11, 1}), trap.flags));
        oids.setElementAt(1, "");
        instance.addProperty("sysName", host);
        bindings.push_back(octetStringVarbind(SysNameOid, host, _logger));
        oids.setElementAt(2, "");
        switch (trap.form) {
            case TrapForm::FanIndex:
            case TrapForm::Chassis:
                instance.addProperty("tvxHeFltTolFanChassis", 0);
                bindings.push_back(integerVarbind(fanOid(1, index), 0));
                oids.setElementAt(3, fanOidText(1, index));
                if (trap.form == TrapForm::FanIndex) {
                    instance.addProperty("tvxHeFltTolFanIndex", index);
                    bindings.push_back(integerVarbind(fanOid(2, index), index));
                    oids.setElementAt(4, fanOidText(2, index));
                } else {
                    oids.setElementAt(4, "-1");
                }
                break;
            case TrapForm::SystemStatus:
                instance.addProperty("tvxHeFltTolFanChassis", 1);
                bindings.push_back(integerVarbind(enterpriseOid({6, 2, 6, 2}), 1));
                oids.setElementAt(3, enterpriseOidText() + ".6.2.6.2");
                oids.setElementAt(4, "-1");
                break;
            case TrapForm::HostOnly:
            case TrapForm::None:
                oids.setElementAt(3, "-1");
                oids.setElementAt(4, "-1");
                break;
        }
    }
    instance.addProperty("IndicationOIDs", oids);

    if (trap.number != 0) passTrapToManagementProcessor(_logger, trap.number, bindings);
    deliverIndication(_logger, context, _namespace, instance);
}

}  // namespace VRK
