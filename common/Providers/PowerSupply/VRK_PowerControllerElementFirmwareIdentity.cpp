/*
 * Links the firmware instance to the computer system's path and extends the base's instance with
 * two fixed properties, so neither reflects the firmware's actual state.
 */
#include "VRK_PowerControllerElementFirmwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_PowerControllerFirmware.h"

namespace VRK {

VRK_PowerControllerElementFirmwareIdentity::VRK_PowerControllerElementFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& system,
    VRK_PowerControllerFirmware* firmware)
    : PathInstanceAssociation(logger, nameSpace, "VRK_PowerControllerElementFirmwareIdentity", "Antecedent",
                              firmware, "Dependent", system) {}

CmpiCpp::CmpiInstance VRK_PowerControllerElementFirmwareIdentity::getInstance() {
    // The base call comes first because it creates the instance the two properties are added to;
    // dropping it would lose what the base supplies for both ends.
    CmpiCpp::CmpiInstance instance = PathInstanceAssociation::getInstance();
    instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
