// VRK_KADAPort: an array controller's direct-attach port.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KADAPort : public kelvoarray::ControllerInstance {
public:
    VRK_KADAPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                 KelvoArrayController* controller);

    // Keys CreationClassName, SystemCreationClassName, SystemName, DeviceID.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
