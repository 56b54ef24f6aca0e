// What the installation service offers: one instance, fixed values.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_WZInstallationServiceCapabilities : public CmpiManagedInstance {
public:
    VRK_WZInstallationServiceCapabilities(Logger& logger, const std::string& nameSpace);
    ~VRK_WZInstallationServiceCapabilities() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
};

}  // namespace VRK
