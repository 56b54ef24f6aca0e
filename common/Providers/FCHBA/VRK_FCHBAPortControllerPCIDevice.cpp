#include "VRK_FCHBAPortControllerPCIDevice.h"

namespace VRK {

VRK_FCHBAPortControllerPCIDevice::VRK_FCHBAPortControllerPCIDevice(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   const AssociationEnd& pciDevice,
                                                                   const AssociationEnd& controller)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAPortControllerPCIDevice", "SystemElement",
                              pciDevice, "SameElement", controller, AssociationLog::Construction) {}

}  // namespace VRK
