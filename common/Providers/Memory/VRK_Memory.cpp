#include "VRK_Memory.h"

#include "EnabledStates.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "MemoryStatusBlock.h"

namespace VRK {

namespace {
const std::string className("VRK_Memory");
const std::string deviceId = "QZX:" + className + ":000";
const std::string systemMemory("System Memory");
}  // namespace

VRK_Memory::VRK_Memory(Logger& logger, const std::string& nameSpace, const MemoryMRAOsMemoryObject& record)
    : osMemoryData(record), _namespace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_Memory::~VRK_Memory() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_Memory::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_Memory::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", deviceId);
    return path;
}

CmpiCpp::CmpiInstance VRK_Memory::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const MemoryMRAOsMemoryObject& r = osMemoryData;
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("ElementName", systemMemory);
    instance.addProperty("Name", systemMemory);
    instance.addProperty("Caption", systemMemory);
    instance.addProperty("Purpose", systemMemory);
    instance.addProperty("DeviceID", deviceId);
    instance.addProperty("Description", "Logical system memory");
    addEnabledStates(instance);
    unsigned short u16 = 0;
    unsigned long long u64 = 0;
    bool flag = false;
    if (r.getAccess(u16) == 0) instance.addProperty("Access", u16);
    if (r.getBlockSize(u64) == 0) instance.addProperty("BlockSize", u64);
    if (r.getConsumableBlocks(u64) == 0) instance.addProperty("ConsumableBlocks", u64);
    if (r.getNumberOfBlocks(u64) == 0) instance.addProperty("NumberOfBlocks", u64);
    if (r.getStartingAddress(u64) == 0) instance.addProperty("StartingAddress", u64);
    if (r.getEndingAddress(u64) == 0) instance.addProperty("EndingAddress", u64);
    if (r.getPrimordial(flag) == 0) instance.addProperty("Primordial", flag);
    if (r.getSequentialAccess(flag) == 0) instance.addProperty("SequentialAccess", flag);
    if (r.getVolatile(flag) == 0) instance.addProperty("Volatile", flag);
    u16 = 0;
    r.getHealthState(u16);
    instance.addProperty("HealthState", u16);
    memory::addStatusBlock(instance, broker, r, &MemoryMRAOsMemoryObject::getOperationalStatus,
                           &MemoryMRAOsMemoryObject::getStatusDescriptions, _logger,
                           "MemoryModuleMRADataObject");
    return instance;
}

}  // namespace VRK
