// The physical package of one power supply: name, location, part and
// serial numbers, removal conditions, and the status of the last worker
// pass (OK until the first).
#pragma once

#include <atomic>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PowerSupplyMRA.h"

namespace VRK {

class VRK_PowerSupplyModule : public CmpiManagedInstance {
public:
    VRK_PowerSupplyModule(Logger& logger, const std::string& nameSpace, int index,
                          const PowerSupplyMRADataObject& data);
    ~VRK_PowerSupplyModule() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Refreshes the status; `visible` is false for an absent supply.
    void manageDynamic(bool& visible);

private:
    std::string _nameSpace;
    Logger _logger;
    int _index;
    std::atomic<int> _status{PS_STATUS_OK};
    PowerSupplyMRADataObject _data;
};

}  // namespace VRK
