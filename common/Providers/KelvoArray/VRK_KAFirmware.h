// VRK_KAFirmware: the firmware that runs on an array controller, as a
// software identity.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAFirmware : public kelvoarray::ControllerInstance {
public:
    VRK_KAFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                   KelvoArrayController* controller);

    // Key InstanceID "QZX:VRK_KAFirmware-<n>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
