/*
 * Links a firmware image to the computer system and adds two properties to the instance that
 * PathPathAssociation builds, one of them chosen by the image's active flag.
 */
#include "VRK_SystemElementFirmwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

VRK_SystemElementFirmwareIdentity::VRK_SystemElementFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, const SFWMRADataObject& data,
    const CmpiCpp::CmpiObjectPath& computerSystem, const CmpiCpp::CmpiObjectPath& firmware)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemElementFirmwareIdentity", "Antecedent", firmware,
                          "Dependent", computerSystem, AssociationLog::Traces),
      _data(data) {}

// UpgradeCondition 3 is Owner Upgradeable; ElementSoftwareStatus 6
// Installed, then 2 Current or 4 FallBack for an image that is not active.
CmpiCpp::CmpiInstance VRK_SystemElementFirmwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = PathPathAssociation::getInstance();
    bool active = true;
    const bool read = _data.getSFWActive(active) == 0;
    instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
    // A failed read counts as active: the second element is 4 only when the flag was read and is
    // false, giving {6,4}; otherwise the array is {6,2}.
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {6, read && !active ? 4 : 2}));
    return instance;
}

}  // namespace VRK
