// VRK_KASCSIProtocolController: the SCSI protocol controller to which an
// array controller's volumes are attached.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KASCSIProtocolController : public kelvoarray::ControllerInstance {
public:
    VRK_KASCSIProtocolController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                 KelvoArrayController* controller);

    // Keys CreationClassName, SystemCreationClassName, SystemName, DeviceID.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
