#include "VRK_SASStoragePoolStorageVolume.h"

#include "VRK_SASStoragePool.h"
#include "VRK_SASStorageVolume.h"

namespace VRK {

VRK_SASStoragePoolStorageVolume::VRK_SASStoragePoolStorageVolume(Logger& logger, const std::string& nameSpace,
                                                                 VRK_SASStoragePool* antecedent,
                                                                 VRK_SASStorageVolume* dependent)
    : CIM_Dependency(logger, nameSpace, "VRK_SASStoragePoolStorageVolume", antecedent, dependent),
      _antecedent(antecedent),
      _dependent(dependent) {}

CmpiCpp::CmpiInstance VRK_SASStoragePoolStorageVolume::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CIM_Dependency::getInstance();
    if (const auto bytes = _dependent->getSizeInBytes())
        instance.addProperty("SpaceConsumed", static_cast<unsigned long long>(*bytes));
    return instance;
}

}  // namespace VRK
