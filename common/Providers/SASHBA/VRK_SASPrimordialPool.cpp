/*
 * Presents the member and spare drives of an HBA as one pool. The path and the instance build the
 * same InstanceID from the class name and an index saved at construction, while serial, name and
 * capacity are fetched anew for each instance.
 */
#include "VRK_SASPrimordialPool.h"

#include "SASHBAText.h"

namespace VRK {

VRK_SASPrimordialPool::VRK_SASPrimordialPool(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASPrimordialPool", hba), _index(hba->uHbaIndex) {}

CmpiCpp::CmpiObjectPath VRK_SASPrimordialPool::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    // Must match the InstanceID in getInstance(), or a client could not get back from instance to
    // path; index 0 ends in "-0".
    path.addKey("InstanceID", _className + "-" + std::to_string(_index));
    return path;
}

CmpiCpp::CmpiInstance VRK_SASPrimordialPool::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::string serial = systemName();
    instance.addProperty("ElementName", displayName() + ":Primordial Pool");
    instance.addProperty("InstanceID", _className + "-" + std::to_string(_index));
    instance.addProperty("PoolID", serial);
    instance.addProperty("RemainingManagedSpace", static_cast<unsigned long long>(0));
    // Drives with the unassigned role are left out here, as VRK_SASPrimordialPoolNoRaid counts
    // them.
    instance.addProperty("TotalManagedSpace", static_cast<unsigned long long>(
                                                  capacityOfRoles(*_hba, SAS_ROLE_MEMBER, SAS_ROLE_SPARE)));
    return instance;
}

}  // namespace VRK
