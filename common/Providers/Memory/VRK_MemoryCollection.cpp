#include "VRK_MemoryCollection.h"

#include <vector>

#include "CimArrays.h"
#include "LocalPath.h"
#include "MemoryMRA.h"

namespace VRK {

namespace {
const std::string className("VRK_MemoryCollection");
const std::string instanceId("QZX:VRK_MemoryCollection:001");
const unsigned short unknown = 0, ok = 2, degraded = 3, error = 6;

const char* statusText(unsigned short status) {
    switch (status) {
        case ok:
            return "Memory collection status: OK";
        case degraded:
            return "Memory collection status: Degraded";
        case error:
            return "Memory collection status: Error";
        default:
            return "Memory collection status: Unknown";
    }
}
}  // namespace

namespace memory {

unsigned short foldBoardStatus(unsigned short b, unsigned short s) {
    switch (b) {
        case ok:
            return s;
        case unknown:
            return (s == degraded || s == error) ? s : unknown;
        case degraded:
            return s == error ? error : degraded;
        case error:
            return error;
        default:
            return unknown;
    }
}

unsigned short foldModuleStatus(unsigned short m, unsigned short s) {
    switch (m) {
        case ok:
            return s;
        case degraded:
            return degraded;
        case unknown:
            return s == degraded ? degraded : unknown;
        default:
            return unknown;
    }
}

unsigned short collectionStatus(unsigned short boards, unsigned short modules, bool covered) {
    switch (boards) {
        case ok:
            return modules == ok ? ok : modules == degraded ? degraded : unknown;
        case unknown:
            return modules == degraded ? degraded : unknown;
        case degraded:
            return degraded;
        case error:
            return covered ? degraded : error;
        default:
            return unknown;
    }
}

}  // namespace memory

VRK_MemoryCollection::VRK_MemoryCollection(Logger& logger, const std::string& nameSpace, int)
    : _namespace(nameSpace), redundancySets(logger), boards(logger) {
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_MemoryCollection::~VRK_MemoryCollection() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_MemoryCollection::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_MemoryCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("InstanceID", instanceId);
    return path;
}

unsigned short VRK_MemoryCollection::status(std::string& text) {
    bool covered = false;
    unsigned short redundancy = 0;
    if (gSystemIsLMG && redundancySets.GetCount() == 1 &&
        redundancySets[0].getRedundancyStatus(redundancy) == 0)
        covered = redundancy == 2 || redundancy == 3;
    unsigned short b = ok, m = ok;
    std::vector<unsigned short> values;
    for (unsigned int i = 0; i < boards.GetCount(); ++i) {
        const MemoryMRAMemBoardSlotObject& board = boards[i];
        if (board.getOperationalStatus(values) == 0) b = memory::foldBoardStatus(b, values.front());
        for (const MemoryMRAMemModuleSlotObject& module : board.memModuleSlots)
            if (module.getOperationalStatus(values) == 0) m = memory::foldModuleStatus(m, values.front());
    }
    const unsigned short result = memory::collectionStatus(b, m, covered);
    text = statusText(result);
    return result;
}

CmpiCpp::CmpiInstance VRK_MemoryCollection::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("Caption", "Memory Collection");
    instance.addProperty("Description", "Physical memory collection");
    instance.addProperty("ElementName", "Memory Collection");
    instance.addProperty("InstanceID", instanceId);
    std::string text;
    const unsigned short value = status(text);
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {value}));
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, {text}));
    return instance;
}

}  // namespace VRK
