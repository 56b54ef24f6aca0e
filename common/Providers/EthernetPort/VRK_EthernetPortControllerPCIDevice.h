// An Ethernet port controller and the PCI function of one of its ports (a
// VRK_PCIDevice of the PCI plug-in).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_EthernetPortControllerPCIDevice : public PathPathAssociation {
public:
    VRK_EthernetPortControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                                        const CmpiCpp::CmpiObjectPath& sameElement,
                                        const CmpiCpp::CmpiObjectPath& systemElement)
        : PathPathAssociation(logger, nameSpace, "VRK_EthernetPortControllerPCIDevice", "SameElement",
                              sameElement, "SystemElement", systemElement,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
