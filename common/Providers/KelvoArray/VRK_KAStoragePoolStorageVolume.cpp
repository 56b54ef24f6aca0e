#include "VRK_KAStoragePoolStorageVolume.h"

#include <vector>

#include "KelvoArrayCapacity.h"
#include "KelvoArrayController.h"
#include "VRK_KAStoragePool.h"
#include "VRK_KAStorageVolume.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStoragePoolStorageVolume";
}

VRK_KAStoragePoolStorageVolume::VRK_KAStoragePoolStorageVolume(Logger& logger, const std::string& nameSpace,
                                                               VRK_KAStoragePool* pool,
                                                               VRK_KAStorageVolume* volume,
                                                               KelvoArrayController* controller)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Antecedent", pool, "Dependent", volume),
      _controller(controller) {}

CmpiCpp::CmpiInstance VRK_KAStoragePoolStorageVolume::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    std::vector<KelvoArrayLogicalDisk> volumes;
    _controller->getLastLogicalDisks(volumes);
    instance.addProperty("SpaceConsumed",
                         static_cast<unsigned long long>(kelvoarray::consumedBytes(volumes)));
    return instance;
}

}  // namespace VRK
