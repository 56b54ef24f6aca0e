/*
 * Joins two views of one device, the controller as SystemElement and the PCI function as
 * SameElement; both paths have the same type, so the compiler cannot catch a swap.
 */
#include "VRK_MPControllerPCIDevice.h"

namespace VRK {

VRK_MPControllerPCIDevice::VRK_MPControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                                                     const CmpiCpp::CmpiObjectPath& controller,
                                                     const CmpiCpp::CmpiObjectPath& pciDevice)
    : PathPathAssociation(logger, nameSpace, "VRK_MPControllerPCIDevice", "SystemElement", controller,
                          "SameElement", pciDevice,
                          AssociationLog::Construction | AssociationLog::PathAndInstance) {}

}  // namespace VRK
