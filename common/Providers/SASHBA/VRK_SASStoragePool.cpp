#include "VRK_SASStoragePool.h"

#include "SASHBAText.h"

namespace VRK {

VRK_SASStoragePool::VRK_SASStoragePool(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASStoragePool", hba),
      _index(hba->uHbaIndex),
      _totalManagedSpace(capacityOfRoles(*hba, SAS_ROLE_MEMBER, SAS_ROLE_SPARE)) {}

CmpiCpp::CmpiObjectPath VRK_SASStoragePool::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", _className + "-" + std::to_string(_index));
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStoragePool::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("ElementName", displayName() + ":Storage Pool");
    instance.addProperty("InstanceID", _className + "-" + std::to_string(_index));
    instance.addProperty("PoolID", systemName() + ":1");
    instance.addProperty("Primordial", false);
    instance.addProperty("RemainingManagedSpace", static_cast<unsigned long long>(0));
    instance.addProperty("TotalManagedSpace", static_cast<unsigned long long>(_totalManagedSpace));
    return instance;
}

}  // namespace VRK
