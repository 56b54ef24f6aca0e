// The controller as the same element as one of its PCI functions.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MPControllerPCIDevice : public PathPathAssociation {
public:
    VRK_MPControllerPCIDevice(Logger& logger, const std::string& nameSpace,
                              const CmpiCpp::CmpiObjectPath& controller,
                              const CmpiCpp::CmpiObjectPath& pciDevice);
};

}  // namespace VRK
