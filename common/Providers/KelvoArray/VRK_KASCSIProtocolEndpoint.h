// VRK_KASCSIProtocolEndpoint: the SCSI protocol endpoint through which an
// array controller offers its volumes.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KASCSIProtocolEndpoint : public kelvoarray::ControllerInstance {
public:
    VRK_KASCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               KelvoArrayController* controller);

    // Keys CreationClassName, SystemCreationClassName, SystemName, Name.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
