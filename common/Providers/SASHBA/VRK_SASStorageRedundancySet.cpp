#include "VRK_SASStorageRedundancySet.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SasHbaMRA.h"

namespace VRK {

VRK_SASStorageRedundancySet::VRK_SASStorageRedundancySet(Logger& logger, const std::string& nameSpace,
                                                         SasHba* hba, SasLogDrv* logDrv)
    : SASHbaView(logger, nameSpace, "VRK_SASStorageRedundancySet", hba),
      _hbaIndex(logDrv->uHbaIndex),
      _number(logDrv->uLogDrvNumber) {}

std::string VRK_SASStorageRedundancySet::instanceID() const {
    return _className + "-" + std::to_string(_hbaIndex) + "-" + std::to_string(_number);
}

CmpiCpp::CmpiObjectPath VRK_SASStorageRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceID());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageRedundancySet::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasLogDrv* l = FindLogDrv(_hba->pLogDrvList, _number);
    instance.addProperty("ElementName", "Storage Redundancy Set");
    instance.addProperty("InstanceID", instanceID());
    instance.addProperty("LoadBalanceAlgorithm", static_cast<unsigned short>(2));
    instance.addProperty("MaxNumberSupported", static_cast<unsigned int>(0));
    instance.addProperty("MinNumberSupported", static_cast<unsigned int>(0));
    if (l && l->bStatus == 2) instance.addProperty("RedundancyStatus", static_cast<unsigned short>(2));
    if (l && l->bStatus == 3) instance.addProperty("RedundancyStatus", static_cast<unsigned short>(4));
    instance.addProperty("TypeOfSet", uint16Array(localBroker(), {5}));
    return instance;
}

}  // namespace VRK
