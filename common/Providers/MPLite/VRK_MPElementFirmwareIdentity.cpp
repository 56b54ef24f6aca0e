/*
 * Links the firmware, as Antecedent, to the processor, as Dependent, and adds two fixed properties
 * about the state of that software. Their values are constants, so neither end is asked for them
 * on a get.
 */
#include "VRK_MPElementFirmwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

VRK_MPElementFirmwareIdentity::VRK_MPElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                             const CmpiCpp::CmpiObjectPath& firmware,
                                                             const CmpiCpp::CmpiObjectPath& processor)
    : PathPathAssociation(logger, nameSpace, "VRK_MPElementFirmwareIdentity", "Antecedent", firmware,
                          "Dependent", processor,
                          AssociationLog::Construction | AssociationLog::PathAndInstance) {}

// UpgradeCondition 3 owner upgradeable; ElementSoftwareStatus 6 installed, 2 current.
CmpiCpp::CmpiInstance VRK_MPElementFirmwareIdentity::getInstance() {
    // The base call comes first because it makes the instance that the lines below extend.
    CmpiCpp::CmpiInstance instance = PathPathAssociation::getInstance();
    instance.addProperty("UpgradeCondition", static_cast<unsigned short>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {6, 2}));
    return instance;
}

}  // namespace VRK
