// Where a fan sits: its location texts and the CIM location arrays, read
// anew at every request.  Hidden while its fan is removed.  Without the
// BMC the location arrays cannot be made and the instance request fails
// with code 100.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "FanMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_FanLocation : public CmpiManagedInstance {
public:
    VRK_FanLocation(Logger& logger, const std::string& nameSpace, int number, FanMRADataObject& fan);
    ~VRK_FanLocation() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One worker pass; `visible` receives whether the fan is present.
    void manageDynamic(bool& visible);

private:
    std::string _namespace;
    Logger _logger;
    int _number;
    FanMRADataObject _fanData;
};

}  // namespace VRK
