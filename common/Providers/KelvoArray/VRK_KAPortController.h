// VRK_KAPortController: an array controller as the device that drives its
// storage ports.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAPortController : public kelvoarray::ControllerInstance {
public:
    VRK_KAPortController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                         KelvoArrayController* controller);

    // Keys CreationClassName, SystemCreationClassName, SystemName, DeviceID.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
