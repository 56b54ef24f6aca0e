#include "VRK_KAProductPhysicalPackage.h"

#include "VRK_KAPhysicalPackage.h"
#include "VRK_KAProduct.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAProductPhysicalPackage";
}

VRK_KAProductPhysicalPackage::VRK_KAProductPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                                           VRK_KAProduct* product,
                                                           VRK_KAPhysicalPackage* package)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", product, "PartComponent",
                                  package) {}

}  // namespace VRK
