/*
 * Extends the two-path association with a fixed status array for the driver identity.
 */
#include "VRK_EthernetElementSoftwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

// The dependent path is the first of two arguments of the same type, so a swap goes unnoticed by
// the compiler.
VRK_EthernetElementSoftwareIdentity::VRK_EthernetElementSoftwareIdentity(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& dependent,
    const CmpiCpp::CmpiObjectPath& antecedent)
    : PathPathAssociation(logger, nameSpace, "VRK_EthernetElementSoftwareIdentity", "Dependent", dependent,
                          "Antecedent", antecedent, AssociationLog::Construction) {}

CmpiCpp::CmpiInstance VRK_EthernetElementSoftwareIdentity::getInstance() {
    // The base builds the instance with both ends, and the status is added to that result on each
    // call.
    CmpiCpp::CmpiInstance instance = PathPathAssociation::getInstance();
    instance.addProperty("ElementSoftwareStatus", uint16Array(localBroker(), {2, 6}));
    return instance;
}

}  // namespace VRK
