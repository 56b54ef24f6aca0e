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
    const uint64_t consumed = _controller->readLastLogicalDisks(
        [](const std::vector<KelvoArrayLogicalDisk>& volumes) { return kelvoarray::consumedBytes(volumes); });
    instance.addProperty("SpaceConsumed", static_cast<unsigned long long>(consumed));
    return instance;
}

}  // namespace VRK
