// VRK_Memory: the memory the operating system sees, as one extent with a
// fixed DeviceID.  Every data property comes from the copy of the extent
// record taken when the instance was made.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryMRAOsMemoryObject.h"

namespace VRK {

class VRK_Memory : public CmpiManagedInstance {
public:
    VRK_Memory(Logger& logger, const std::string& nameSpace, const MemoryMRAOsMemoryObject& record);
    ~VRK_Memory() override;

    // Keys CreationClassName, SystemCreationClassName, SystemName, DeviceID.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    MemoryMRAOsMemoryObject osMemoryData;

private:
    std::string _namespace;
    Logger _logger;
};

}  // namespace VRK
