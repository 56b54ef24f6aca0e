// SystemElement: the adapter's PCI function (VRK_PCIDevice of the PCI plug-in); SameElement: its port
// controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAPortControllerPCIDevice : public PathInstanceAssociation {
public:
    VRK_FCHBAPortControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                                     const AssociationEnd& pciDevice, const AssociationEnd& controller);
};

}  // namespace VRK
