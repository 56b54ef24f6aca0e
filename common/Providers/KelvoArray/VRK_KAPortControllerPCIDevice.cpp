#include "VRK_KAPortControllerPCIDevice.h"

#include "VRK_KAPortController.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPortControllerPCIDevice";
}

VRK_KAPortControllerPCIDevice::VRK_KAPortControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                                                             const CmpiCpp::CmpiObjectPath& pciDevice,
                                                             VRK_KAPortController* portController)
    : PathInstanceAssociation(logger, nameSpace, className, "SystemElement", pciDevice, "SameElement",
                              portController) {
    _logger.info("creating association to PCI Device path %s", pciDevice.str().c_str());
}

}  // namespace VRK
