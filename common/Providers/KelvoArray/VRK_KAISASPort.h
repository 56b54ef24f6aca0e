// VRK_KAISASPort: one of an array controller's SAS ports, in the initiator
// role.
#pragma once

#include <string>

#include "KelvoArraySASPortInstance.h"

namespace VRK {

class VRK_KAISASPort : public kelvoarray::InitiatorPortInstance {
public:
    VRK_KAISASPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                   KelvoArrayController* controller, const std::string& portName);

    // DeviceID: the controller's serial number, ":" and the port name.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
