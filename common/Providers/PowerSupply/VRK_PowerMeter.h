// The power utilization sensor of one power supply: its reading is the
// supply's total output power in watts.  Hidden while the supply is absent
// or its power cannot be read.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PowerSupplyMRA.h"

namespace VRK {

class VRK_PowerMeter : public CmpiManagedInstance {
public:
    VRK_PowerMeter(Logger& logger, const std::string& nameSpace, int index,
                   const PowerSupplyMRADataObject& data);
    ~VRK_PowerMeter() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    void manageDynamic(bool& visible);

private:
    std::string _nameSpace;
    Logger _logger;
    int _index;
    PowerSupplyMRADataObject _data;
};

}  // namespace VRK
