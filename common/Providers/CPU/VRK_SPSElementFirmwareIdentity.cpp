/*
 * Links the firmware object to a computer system known just by its path, and extends the instance
 * the base class builds.
 */
#include "VRK_SPSElementFirmwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

VRK_SPSElementFirmwareIdentity::VRK_SPSElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                               const CmpiCpp::CmpiObjectPath& computerSystem,
                                                               VRK_SPSFirmware* firmware)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SPSElementFirmwareIdentity", "Antecedent", firmware,
                              "Dependent", computerSystem) {}

CmpiCpp::CmpiInstance VRK_SPSElementFirmwareIdentity::getInstance() {
    // The base instance comes first because the two properties below are added to it; dropping
    // this call would lose what the base class supplies.
    CmpiCpp::CmpiInstance instance = PathInstanceAssociation::getInstance();
    instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
