/*
 * Reports an HBA's SCSI protocol controller through SASHostedDevice, which calls for the final
 * true that the port controller and the protocol endpoint set to false.
 */
#include "VRK_SASSCSIProtocolController.h"

namespace VRK {

VRK_SASSCSIProtocolController::VRK_SASSCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                             SasHba* hba)
    : SASHostedDevice(logger, nameSpace, "VRK_SASSCSIProtocolController", hba, "DeviceID", true) {}

void VRK_SASSCSIProtocolController::addOwnProperties(CmpiCpp::CmpiInstance& instance) {
    // A fixed figure, not read from the adapter.
    instance.addProperty("MaxUnitsControlled", static_cast<unsigned int>(2));
}

}  // namespace VRK
