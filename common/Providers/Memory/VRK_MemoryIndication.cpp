#include "VRK_MemoryIndication.h"

#include <cstdint>
#include <vector>

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "IndicationDelivery.h"
#include "LocalPath.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "VRKUtil.h"
#include "VRK_MemoryModule.h"
#include "VarbindFill.h"

namespace VRK {

namespace {
const std::string className("VRK_MemoryIndication");
const int heartBeat = 100;
const unsigned int oidCount = 8;
const int32_t noErrorIndex = 65535;
static_assert(EnterpriseOidLength + 8 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// What a failed module's trap tells of it.
struct ModuleFacts {
    uint32_t board = 0;
    uint32_t socket = 0;
    uint32_t sizeKB = 0;
    std::string partNumber;
};

ModuleFacts factsOf(const VRK_MemoryModule* module) {
    ModuleFacts facts;
    if (!module) return facts;
    const MemoryMRAMemModuleSlotObject& data = module->moduleData;
    physloc_t location;
    if (data.getPhysLoc(location) == 0) {
        if (location.byte[3] != 0xFF) facts.board = location.byte[3];
        facts.socket = location.byte[2];
    }
    unsigned long long megabytes = 0;
    if (data.getCapacity(megabytes) == 0) facts.sizeKB = static_cast<uint32_t>(megabytes * 1024);
    data.getPartNumber(facts.partNumber);
    return facts;
}

std::string suffix(const ModuleFacts& f) {
    return "." + std::to_string(f.board) + "." + std::to_string(f.socket);
}
}  // namespace

VRK_MemoryIndication::Trap VRK_MemoryIndication::trapOf(int eventId) {
    switch (eventId) {
        case 1:
            return {6056, 12};
        case 3:
            return {2005, 12};
        case 4:
            return {2006, 8};
        default:
            return {};
    }
}

VRK_MemoryIndication::VRK_MemoryIndication(Logger& logger, const std::string& nameSpace)
    : _namespace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating Memory Indication DB");
    _indicationDB.reset(new IndicationDB(_logger, className));
}

VRK_MemoryIndication::~VRK_MemoryIndication() { _logger.info("dxtor"); }

void VRK_MemoryIndication::sendIndication(int eventId, const std::string& elementPath,
                                          const std::string& detail, const CmpiCpp::CmpiContext& context,
                                          const VRK_MemoryModule* module) {
    IndDBRec record;
    if (_indicationDB->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send memory indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _namespace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    if (eventId == heartBeat) {
        summary += std::to_string(indication.getId());
    } else {
        description += "(" + detail + ")";
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiArray oids = CmpiCpp::makeCmpiArray(broker, oidCount, CMPI_string);
    const Trap trap = trapOf(eventId);
    std::vector<varbind> bindings;
    if (trap.number == 0) {
        oids.setElementAt(0, "-1");
    } else {
        const std::string enterprise = enterpriseOidText();
        if (trap.number == 6056)
            _logger.info("MemoryFailed, MemoryError trap...");
        else if (trap.number == 2005)
            _logger.info("MemoryRedundancyDegraded trap...");
        else
            _logger.info("MemoryRedundancyRestored trap...");
        const std::string host = VRKUtil::getHostName();
        instance.addProperty("TrapID", static_cast<int>(trap.number));
        bindings.push_back(
            integerVarbind(enterpriseOid({0, trap.number}), static_cast<int32_t>(trap.number)));
        oids.setElementAt(0, enterprise + ".0." + std::to_string(trap.number));
        instance.addProperty("tvxHoTrapFlags", trap.flags);
        bindings.push_back(integerVarbind(enterpriseOid({11, 2, 11, 1}), trap.flags));
        oids.setElementAt(1, "");
        instance.addProperty("sysName", host);
        bindings.push_back(octetStringVarbind(SysNameOid, host, _logger));
        oids.setElementAt(2, "");
        if (trap.number == 6056) {
            const ModuleFacts f = factsOf(module);
            const std::string rowText = suffix(f);
            auto moduleOid = [&](uint32_t column) {
                return enterpriseOid({6, 2, 14, 11, 1, column, f.board, f.socket});
            };
            instance.addProperty("tvxHeResMemBoardIndex", static_cast<int>(f.board));
            bindings.push_back(integerVarbind(moduleOid(1), static_cast<int32_t>(f.board)));
            oids.setElementAt(3, enterprise + ".6.2.14.11.1.1" + rowText);
            instance.addProperty("tvxHeResMemModuleIndex", static_cast<int>(f.socket));
            bindings.push_back(integerVarbind(moduleOid(2), static_cast<int32_t>(f.socket)));
            oids.setElementAt(4, enterprise + ".6.2.14.11.1.2" + rowText);
            instance.addProperty("tvxHeResMemModuleSparePartNo", f.partNumber);
            bindings.push_back(octetStringVarbind(moduleOid(3), f.partNumber, _logger));
            oids.setElementAt(5, enterprise + ".6.2.14.11.1.3" + rowText);
            instance.addProperty("tvxSiMemModuleSize", static_cast<int>(f.sizeKB));
            bindings.push_back(integerVarbind(enterpriseOid({2, 2, 4, 5, 1, 3, f.board, f.socket}),
                                              static_cast<int32_t>(f.sizeKB)));
            oids.setElementAt(6, enterprise + ".2.2.4.5.1.3" + rowText);
            const std::string systemId = VRKUtil::getServerSystemId(_logger);
            instance.addProperty("tvxSiServerSystemId", systemId);
            bindings.push_back(octetStringVarbind(enterpriseOid({2, 2, 4, 17}), systemId, _logger));
            oids.setElementAt(7, enterprise + ".2.2.4.17");
        } else {
            instance.addProperty("tvxSiMemErrorIndex", noErrorIndex);
            bindings.push_back(integerVarbind(enterpriseOid({2, 2, 4, 14}), noErrorIndex));
            oids.setElementAt(3, enterprise + ".2.2.4.14");
            for (unsigned int i = 4; i < oidCount; ++i) oids.setElementAt(i, "-1");
        }
    }
    instance.addProperty("IndicationOIDs", oids);

    if (trap.number != 0) passTrapToManagementProcessor(_logger, trap.number, bindings);
    deliverIndication(_logger, context, _namespace, instance);
}

}  // namespace VRK
