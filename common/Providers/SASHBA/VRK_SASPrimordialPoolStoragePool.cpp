/*
 * Ties a storage pool to the primordial pool it draws on and reports how much space it takes. The
 * base builds the instance with both ends, then getInstance() adds the figure it asks of the
 * dependent pool.
 */
#include "VRK_SASPrimordialPoolStoragePool.h"

#include "VRK_SASPrimordialPool.h"
#include "VRK_SASStoragePool.h"

namespace VRK {

VRK_SASPrimordialPoolStoragePool::VRK_SASPrimordialPoolStoragePool(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_SASPrimordialPool* antecedent,
                                                                   VRK_SASStoragePool* dependent)
    : CIM_Dependency(logger, nameSpace, "VRK_SASPrimordialPoolStoragePool", antecedent, dependent),
      _antecedent(antecedent),
      _dependent(dependent) {}

CmpiCpp::CmpiInstance VRK_SASPrimordialPoolStoragePool::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CIM_Dependency::getInstance();
    // Read through a raw pointer that this class does not own, so the storage pool must outlive
    // the association.
    instance.addProperty("SpaceConsumed", static_cast<unsigned long long>(_dependent->getSpaceConsumed()));
    return instance;
}

}  // namespace VRK
