// An HBA's product (the group) and its card.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASProduct;
class VRK_SASPhysicalPackage;

class VRK_SASProductPhysicalPackage : public CIM_SystemDevice {
public:
    VRK_SASProductPhysicalPackage(Logger& logger, const std::string& nameSpace, VRK_SASProduct* first,
                                  VRK_SASPhysicalPackage* second);
};

}  // namespace VRK
