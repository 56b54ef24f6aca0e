/*
 * Publishes the redundancy set record as a CIM instance with a fixed identity. The constructor
 * copies the record and sets up a logger marked with the class name; getPath() makes the key, and
 * getInstance() builds on that path. The four descriptive properties are constants, and each
 * remaining property is added only when its getter returns 0, so a value that cannot be read is
 * absent rather than zero.
 */
#include "VRK_MemoryRedundancySet.h"

#include <vector>

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_MemoryRedundancySet");
// Used both as the path's key and as the InstanceID property, so the two agree. Being constant, it
// would give two sets the same path.
const std::string instanceId("QZX:VRK_MemoryRedundancySet:001");
}  // namespace

VRK_MemoryRedundancySet::VRK_MemoryRedundancySet(Logger& logger, const std::string& nameSpace, int,
                                                 const MemoryMRARedundancySetObject& record)
    : _namespace(nameSpace) {
    _logger = logger;
    // Appended after the assignment, which would otherwise replace the added class name.
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    redundancySetData = record;
}

VRK_MemoryRedundancySet::~VRK_MemoryRedundancySet() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_MemoryRedundancySet::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_MemoryRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className);
    path.addKey("InstanceID", instanceId);
    return path;
}

CmpiCpp::CmpiInstance VRK_MemoryRedundancySet::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const MemoryMRARedundancySetObject& r = redundancySetData;
    instance.addProperty("Caption", "Memory Redundancy Set");
    instance.addProperty("Description", "Memory Redundancy Set for Layered Memory Guard");
    instance.addProperty("ElementName", "Memory Redundancy Set");
    instance.addProperty("InstanceID", instanceId);
    // These variables are shared by several getters and not reset in between. That works because a
    // value is added only after its own getter succeeds: if getAvailableMemory() fails while u32
    // still holds a speed of 2133, AvailableMemory is simply left out.
    unsigned int u32 = 0;
    unsigned short u16 = 0;
    std::string text;
    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    if (r.getOperatingSpeed(u32) == 0) instance.addProperty("OperatingSpeed", u32);
    if (r.getAvailableMemory(u32) == 0) instance.addProperty("AvailableMemory", u32);
    if (r.getTotalMemory(u32) == 0) instance.addProperty("TotalMemory", u32);
    if (r.getConfigurationsAvailable(texts) == 0)
        instance.addProperty("ConfigurationsAvailable", stringArray(broker, texts));
    if (r.getTargetConfigurations(texts) == 0)
        instance.addProperty("TargetConfigurations", stringArray(broker, texts));
    if (r.getTargetConfiguration(text) == 0) instance.addProperty("TargetConfiguration", text);
    if (r.getRedundancyStatus(u16) == 0) instance.addProperty("RedundancyStatus", u16);
    if (r.getCurrentConfiguration(text) == 0) instance.addProperty("CurrentConfiguration", text);
    if (r.getCurrentConfigurations(texts) == 0)
        instance.addProperty("CurrentConfigurations", stringArray(broker, texts));
    // The codes are copied into a vector of int for uint16Array(); the widening loses nothing.
    if (r.getTypeOfSet(codes) == 0)
        instance.addProperty("TypeOfSet", uint16Array(broker, std::vector<int>(codes.begin(), codes.end())));
    if (r.getOtherTypeOfSet(texts) == 0) instance.addProperty("OtherTypeOfSet", stringArray(broker, texts));
    if (r.getOperatingVoltage(u32) == 0) instance.addProperty("OperatingVoltage", u32);
    return instance;
}

}  // namespace VRK
