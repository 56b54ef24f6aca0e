/*
 * Links a default gateway's access point to an IP endpoint. The constructor leaves both ends to
 * PathPathAssociation, and getInstance extends the base's instance with two values that are the
 * same for every link.
 */
#include "VRK_EthernetRemoteAccessAvailableToIPEndpoint.h"

namespace VRK {

VRK_EthernetRemoteAccessAvailableToIPEndpoint::VRK_EthernetRemoteAccessAvailableToIPEndpoint(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& antecedent,
    const CmpiCpp::CmpiObjectPath& dependent)
    : PathPathAssociation(logger, nameSpace, "VRK_EthernetRemoteAccessAvailableToIPEndpoint", "Antecedent",
                          antecedent, "Dependent", dependent,
                          AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}

CmpiCpp::CmpiInstance VRK_EthernetRemoteAccessAvailableToIPEndpoint::getInstance() {
    // Starting from the base's instance keeps the two ends defined in one place.
    CmpiCpp::CmpiInstance instance = PathPathAssociation::getInstance();
    instance.addProperty("IsDefault", true);
    instance.addProperty("OrderOfAccess", static_cast<unsigned short>(0));
    return instance;
}

}  // namespace VRK
