// VRK_MemoryRedundancySet: the redundancy set of the memory protection
// modes, from the copy of its record.  The worker reads its redundancy
// status and configuration texts to send the redundancy events.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryMRARedundancySetObject.h"

namespace VRK {

class VRK_MemoryRedundancySet : public CmpiManagedInstance {
public:
    // `number` is not used: there is one set at most.
    VRK_MemoryRedundancySet(Logger& logger, const std::string& nameSpace, int number,
                            const MemoryMRARedundancySetObject& record);
    ~VRK_MemoryRedundancySet() override;

    // Key InstanceID "QZX:VRK_MemoryRedundancySet:001".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    MemoryMRARedundancySetObject redundancySetData;

private:
    std::string _namespace;
    Logger _logger;
};

}  // namespace VRK
