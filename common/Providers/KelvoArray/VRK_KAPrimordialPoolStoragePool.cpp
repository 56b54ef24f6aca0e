#include "VRK_KAPrimordialPoolStoragePool.h"

#include <vector>

#include "KelvoArrayCapacity.h"
#include "KelvoArrayController.h"
#include "VRK_KAPrimordialPool.h"
#include "VRK_KAStoragePool.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPrimordialPoolStoragePool";
}

VRK_KAPrimordialPoolStoragePool::VRK_KAPrimordialPoolStoragePool(Logger& logger, const std::string& nameSpace,
                                                                 VRK_KAPrimordialPool* primordial,
                                                                 VRK_KAStoragePool* pool,
                                                                 KelvoArrayController* controller)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", pool, "Antecedent", primordial),
      _controller(controller) {}

CmpiCpp::CmpiInstance VRK_KAPrimordialPoolStoragePool::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    const std::vector<KelvoArrayPhysicalDisk> disks = _controller->getLastAllPhysicalDisks();
    instance.addProperty("SpaceConsumed", static_cast<unsigned long long>(kelvoarray::totalBytes(disks) -
                                                                          kelvoarray::remainingBytes(disks)));
    return instance;
}

}  // namespace VRK
