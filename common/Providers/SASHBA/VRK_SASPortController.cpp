/*
 * Reports an HBA's port controller: SASHostedDevice does the shared work, keyed by "DeviceID", and
 * addOwnProperties supplies what is particular to this class.
 */
#include "VRK_SASPortController.h"

namespace VRK {

VRK_SASPortController::VRK_SASPortController(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHostedDevice(logger, nameSpace, "VRK_SASPortController", hba, "DeviceID", false) {}

void VRK_SASPortController::addOwnProperties(CmpiCpp::CmpiInstance& instance) {
    // The text below qualifies this value, so the two must change together.
    instance.addProperty("ControllerType", static_cast<unsigned short>(1));
    instance.addProperty("OtherControllerType", "SAS/SATA");
}

}  // namespace VRK
