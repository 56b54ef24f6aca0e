// VRK_CacheMemory: one cache of a processor package, its size in blocks of
// one byte, with the status of its processor.
#pragma once

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_CacheMemory : public CmpiManagedInstance {
public:
    VRK_CacheMemory(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record,
                    const CPUMRACacheObject& cache);
    ~VRK_CacheMemory() override;

    // Keys SystemCreationClassName, SystemName, CreationClassName and
    // DeviceID "Proc <n> <description>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _deviceId() const;

    std::string _nameSpace;
    Logger _logger;
    CPUMRADataObject _record;
    CPUMRACacheObject _cache;
};

}  // namespace VRK
