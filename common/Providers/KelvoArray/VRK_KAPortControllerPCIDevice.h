// VRK_KAPortControllerPCIDevice: a port controller is the PCI function that
// the PCI plug-in publishes.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAPortController;

class VRK_KAPortControllerPCIDevice : public PathInstanceAssociation {
public:
    VRK_KAPortControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                                  const CmpiCpp::CmpiObjectPath& pciDevice,
                                  VRK_KAPortController* portController);
};

}  // namespace VRK
