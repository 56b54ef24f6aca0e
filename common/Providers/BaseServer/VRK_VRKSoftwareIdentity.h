// The provider suite itself as installed software.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"

namespace VRK {

// The data object serves only the target OS type. The key and the other properties come from
// constants, so the InstanceID stays the same whatever the data object holds.
class VRK_VRKSoftwareIdentity : public CmpiManagedInstance {
public:
    VRK_VRKSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                            const ComputerSystemMRADataObject& data);
    ~VRK_VRKSoftwareIdentity() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    ComputerSystemMRADataObject _data;
};

}  // namespace VRK
