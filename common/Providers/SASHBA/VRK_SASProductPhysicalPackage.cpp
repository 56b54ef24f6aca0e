/*
 * Joins a product record to the card it describes, with the product in the group's place and the
 * card as its part, by way of CIM_SystemDevice.
 */
#include "VRK_SASProductPhysicalPackage.h"

#include "VRK_SASPhysicalPackage.h"
#include "VRK_SASProduct.h"

namespace VRK {

VRK_SASProductPhysicalPackage::VRK_SASProductPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                                             VRK_SASProduct* first,
                                                             VRK_SASPhysicalPackage* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASProductPhysicalPackage", first, second) {}

}  // namespace VRK
