#include "VRK_KASpareExtentStorageExtent.h"

#include "VRK_KAStorageExtent.h"

namespace VRK {

namespace {
const char className[] = "VRK_KASpareExtentStorageExtent";
}

VRK_KASpareExtentStorageExtent::VRK_KASpareExtentStorageExtent(Logger& logger, const std::string& nameSpace,
                                                               VRK_KAStorageExtent* spare,
                                                               VRK_KAStorageExtent* replaced)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Antecedent", spare, "Dependent", replaced) {}

}  // namespace VRK
