/*
 * Presents the unassigned drives of an HBA as a pool of their own, beside the one for member and
 * spare drives. The InstanceID rests on the class name and the index saved at construction, so the
 * two pools of one HBA have different keys.
 */
#include "VRK_SASPrimordialPoolNoRaid.h"

#include "SASHBAText.h"

namespace VRK {

VRK_SASPrimordialPoolNoRaid::VRK_SASPrimordialPoolNoRaid(Logger& logger, const std::string& nameSpace,
                                                         SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASPrimordialPoolNoRaid", hba), _index(hba->uHbaIndex) {}

CmpiCpp::CmpiObjectPath VRK_SASPrimordialPoolNoRaid::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", _className + "-" + std::to_string(_index));
    return path;
}

CmpiCpp::CmpiInstance VRK_SASPrimordialPoolNoRaid::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::string serial = systemName();
    instance.addProperty("ElementName", displayName() + ":Primordial Pool(No Raid)");
    instance.addProperty("InstanceID", _className + "-" + std::to_string(_index));
    // The suffix keeps this PoolID apart from that of VRK_SASPrimordialPool, which is the bare
    // serial.
    instance.addProperty("PoolID", serial + ":NORAID");
    instance.addProperty("RemainingManagedSpace", static_cast<unsigned long long>(0));
    // capacityOfRoles takes two roles and just one applies here, so it is passed twice.
    instance.addProperty("TotalManagedSpace", static_cast<unsigned long long>(capacityOfRoles(
                                                  *_hba, SAS_ROLE_UNASSIGNED, SAS_ROLE_UNASSIGNED)));
    return instance;
}

}  // namespace VRK
