// VRK_KAISASSCSIProtocolEndpoint: the SCSI protocol endpoint an array
// controller's SAS port carries, the initiator end of its paths to drives.
#pragma once

#include <string>

#include "KelvoArraySASPortInstance.h"

namespace VRK {

class VRK_KAISASSCSIProtocolEndpoint : public kelvoarray::InitiatorPortInstance {
public:
    VRK_KAISASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                   KelvoArrayController* controller, const std::string& portName);

    // Name: the controller's serial number, ":" and the port name.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
