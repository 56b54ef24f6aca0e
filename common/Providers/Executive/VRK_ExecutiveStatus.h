// The executive's status: whether it was started, how its start went, the
// outcome of the latest restart request, the ticks run, and per driven
// plug-in its schedule, outcome counts and call times.  Every value is read
// from the provider when the instance is asked for.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRKExecutiveProvider;

class VRK_ExecutiveStatus : public CmpiManagedInstance {
public:
    VRK_ExecutiveStatus(Logger& logger, const std::string& nameSpace, VRKExecutiveProvider& provider);
    ~VRK_ExecutiveStatus() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    VRKExecutiveProvider& _provider;
};

}  // namespace VRK
