#include "VRK_MemoryIndication.h"

#include <cstdint>
#include <vector>

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "IndicationDelivery.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "TrapValues.h"
#include "VRKUtil.h"
#include "VRK_MemoryModule.h"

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
    const Trap trap = trapOf(eventId);
    TrapValues values;
    if (trap.number != 0) {
        if (trap.number == 6056)
            _logger.info("MemoryFailed, MemoryError trap...");
        else if (trap.number == 2005)
            _logger.info("MemoryRedundancyDegraded trap...");
        else
            _logger.info("MemoryRedundancyRestored trap...");
        values = TrapValues::standard(trap.number, trap.flags, VRKUtil::getHostName());
        if (trap.number == 6056) {
            const ModuleFacts f = factsOf(module);
            auto moduleOid = [&](uint32_t column) {
                return enterpriseOid({6, 2, 14, 11, 1, column, f.board, f.socket});
            };
            values.integer("tvxHeResMemBoardIndex", moduleOid(1), static_cast<int32_t>(f.board));
            values.integer("tvxHeResMemModuleIndex", moduleOid(2), static_cast<int32_t>(f.socket));
            values.text("tvxHeResMemModuleSparePartNo", moduleOid(3), f.partNumber);
            values.integer("tvxSiMemModuleSize", enterpriseOid({2, 2, 4, 5, 1, 3, f.board, f.socket}),
                           static_cast<int32_t>(f.sizeKB));
            values.text("tvxSiServerSystemId", enterpriseOid({2, 2, 4, 17}),
                        VRKUtil::getServerSystemId(_logger));
        } else {
            values.integer("tvxSiMemErrorIndex", enterpriseOid({2, 2, 4, 14}), noErrorIndex);
        }
    }
    values.addTo(instance, oidCount);

    if (!values.empty()) passTrapToManagementProcessor(_logger, trap.number, values.bindings(_logger));
    deliverIndication(_logger, context, _namespace, instance);
}

}  // namespace VRK
