// The host operating system (the hypervisor the suite runs on).
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"

namespace VRK {

// Keeps its arguments as members by value, not by reference: getPath() and getInstance() are
// called later and work from these members, so the constructor's arguments need not outlive the
// call.
class VRK_OperatingSystem : public CmpiManagedInstance {
public:
    VRK_OperatingSystem(Logger& logger, const std::string& nameSpace,
                        const ComputerSystemMRADataObject& data);
    ~VRK_OperatingSystem() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    ComputerSystemMRADataObject _data;
};

}  // namespace VRK
