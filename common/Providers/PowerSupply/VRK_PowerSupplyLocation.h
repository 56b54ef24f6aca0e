// Where one power supply sits: its position text, the location parts with
// their kinds, and a label for the operator.  A tuple location needs the
// BMC for its parts: without it getInstance fails with code 100.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PowerSupplyMRA.h"

namespace VRK {

class VRK_PowerSupplyLocation : public CmpiManagedInstance {
public:
    VRK_PowerSupplyLocation(Logger& logger, const std::string& nameSpace, int index,
                            const PowerSupplyMRADataObject& data);
    ~VRK_PowerSupplyLocation() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // `visible` is false for an absent supply.
    void manageDynamic(bool& visible);

private:
    std::string _nameSpace;
    Logger _logger;
    int _index;
    PowerSupplyMRADataObject _data;
};

}  // namespace VRK
