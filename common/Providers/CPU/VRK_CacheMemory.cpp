/*
 * Presents one cache as a managed instance, built anew on each call from two records held as
 * copies. The processor's record gives the number and the status, the cache's record the
 * description and the size. Path and instance take DeviceID from the same helper, so key and
 * property agree.
 */
#include "VRK_CacheMemory.h"

#include "CPUStatus.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_CacheMemory");
}  // namespace

VRK_CacheMemory::VRK_CacheMemory(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record,
                                 const CPUMRACacheObject& cache)
    : _nameSpace(nameSpace), _logger(logger), _record(record), _cache(cache) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_CacheMemory::~VRK_CacheMemory() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_CacheMemory::getClassName() { return CmpiCpp::CmpiName(className); }

// Processor 1 with the description "L2 Cache" gives "Proc 1 L2 Cache". The description is the only
// part that tells the caches of one processor apart, so it must differ between them. Neither
// getter's result is checked here; number and text start as 0 and empty.
std::string VRK_CacheMemory::_deviceId() const {
    unsigned int processor = 0;
    std::string description;
    _record.getProcNumber(processor);
    _cache.getCacheDescription(description);
    return "Proc " + std::to_string(processor) + " " + description;
}

CmpiCpp::CmpiObjectPath VRK_CacheMemory::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className, host);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", _deviceId());
    return path;
}

CmpiCpp::CmpiInstance VRK_CacheMemory::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    std::string description;
    // One text serves as all three names; when it cannot be read, all three are left out.
    if (_cache.getCacheDescription(description) == 0) {
        instance.addProperty("Caption", description);
        instance.addProperty("Description", description);
        instance.addProperty("ElementName", description);
    }
    cpu::addStatusProperties(instance, _record);
    // These three states are fixed and do not follow the processor's status, which the call above
    // adds.
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("CreationClassName", className);
    unsigned int value = 0;
    // The number is fetched only to learn whether it can be read. If not, the property is left
    // out, while the path from getPath still carries a DeviceID key.
    if (_record.getProcNumber(value) == 0) instance.addProperty("DeviceID", _deviceId());
    // The 32-bit figures are widened to 64 bits for these two properties. With blocks of one byte,
    // NumberOfBlocks is the size in bytes: 1048576 blocks are 1 MiB.
    if (_cache.getBlockSize(value) == 0)
        instance.addProperty("BlockSize", static_cast<unsigned long long>(value));
    if (_cache.getBlockNum(value) == 0)
        instance.addProperty("NumberOfBlocks", static_cast<unsigned long long>(value));
    instance.addProperty("Primordial", false);
    return instance;
}

}  // namespace VRK
