/*
 * Associates programmable-logic firmware with the computer system, and adds two fixed properties
 * to what the association base class builds.
 */
#include "VRK_CPLDElementFirmwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

// The computer system comes first here but is passed on second, as Dependent. Both pointers have
// the same type, so the compiler does not notice swapped arguments.
VRK_CPLDElementFirmwareIdentity::VRK_CPLDElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                                 CmpiManagedInstance* computerSystem,
                                                                 CmpiManagedInstance* firmware)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_CPLDElementFirmwareIdentity", "Antecedent",
                                  firmware, "Dependent", computerSystem) {}

// UpgradeCondition 3 is Owner Upgradeable; ElementSoftwareStatus 2 Current,
// 6 Installed.
CmpiCpp::CmpiInstance VRK_CPLDElementFirmwareIdentity::getInstance() {
    // The base class supplies the instance that the two properties extend.
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
