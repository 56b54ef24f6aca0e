/*
 * Joins an HBA's PCI function to its port controller as two views of one element. The PCI end
 * arrives as a ready object path, while the other end is an object.
 */
#include "VRK_SASPortControllerPCIDevice.h"

#include "VRK_SASPortController.h"

namespace VRK {

VRK_SASPortControllerPCIDevice::VRK_SASPortControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                                                               const CmpiCpp::CmpiObjectPath& first,
                                                               VRK_SASPortController* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASPortControllerPCIDevice", "SystemElement", first,
                              "SameElement", second, AssociationLog::Construction) {
    // The temporary string from str() lives until this call ends, which keeps the c_str() pointer
    // valid.
    _logger.info("creating association to PCI Device path %s", first.str().c_str());
}

}  // namespace VRK
