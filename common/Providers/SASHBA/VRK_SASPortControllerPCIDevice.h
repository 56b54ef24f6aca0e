// An HBA's PCI function (a path copied when made, as the PCI plug-in keys it) and its port controller: the
// same element.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASPortController;

class VRK_SASPortControllerPCIDevice : public PathInstanceAssociation {
public:
    VRK_SASPortControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                                   const CmpiCpp::CmpiObjectPath& first, VRK_SASPortController* second);
};

}  // namespace VRK
