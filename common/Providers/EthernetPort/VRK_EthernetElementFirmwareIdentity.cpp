/*
 * Adds a fixed software status to the instance that the two-path association builds.
 */
#include "VRK_EthernetElementFirmwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

// The dependent path comes before the antecedent here, so callers must keep to this order.
VRK_EthernetElementFirmwareIdentity::VRK_EthernetElementFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& dependent,
    const CmpiCpp::CmpiObjectPath& antecedent)
    : PathPathAssociation(logger, nameSpace, "VRK_EthernetElementFirmwareIdentity", "Dependent", dependent,
                          "Antecedent", antecedent, AssociationLog::Construction) {}

CmpiCpp::CmpiInstance VRK_EthernetElementFirmwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = PathPathAssociation::getInstance();
    // The base call has already filled in both ends; the status is one array holding both codes.
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
