// VRK_KASoftwareIdentityDriver: the host driver that serves an array
// controller, with the texts of the controller record it was made from.
#pragma once

#include <string>

#include "KelvoArrayControllerData.h"
#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KASoftwareIdentityDriver : public kelvoarray::Instance {
public:
    VRK_KASoftwareIdentityDriver(Logger& logger, const std::string& nameSpace, int& controllerNumber,
                                 KelvoArrayControllerData& record);

    // Key InstanceID "QZX:VRK_KASoftwareIdentityDriver:<n>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const int _controllerNumber;
    std::string _driverVersion;
    std::string _driverName;
    std::string _model;
    std::string _manufacturer;
};

}  // namespace VRK
