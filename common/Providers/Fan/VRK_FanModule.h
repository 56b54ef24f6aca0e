// A fan's physical package.  Each worker pass re-reads the fan's status: a
// removed fan's module is hidden.  The module sends no events; its status
// feeds only its own instance.  The worker writes the state while request
// threads read it, so each member is atomic.
#pragma once

#include <atomic>
#include <string>

#include "CmpiManagedInstance.h"
#include "FanMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_FanModule : public CmpiManagedInstance {
public:
    VRK_FanModule(Logger& logger, const std::string& nameSpace, int fanNumber, FanMRADataObject& data);
    ~VRK_FanModule() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One worker pass; `visible` receives whether the fan is present.
    void manageDynamic(bool& visible);

private:
    std::string _nameSpace;
    Logger _logger;
    int _fanNumber;
    std::atomic<int> _status{FAN_STATUS_OK};
    FanMRADataObject _data;
};

}  // namespace VRK
