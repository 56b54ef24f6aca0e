/*
 * Links a LAN endpoint to an IP endpoint bound to it. The constructor leaves both ends to
 * PathPathAssociation, and getInstance adds one fixed property to the instance that the base
 * returns.
 */
#include "VRK_IPBindsToEthernetLANEndpoint.h"

namespace VRK {

VRK_IPBindsToEthernetLANEndpoint::VRK_IPBindsToEthernetLANEndpoint(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   const CmpiCpp::CmpiObjectPath& antecedent,
                                                                   const CmpiCpp::CmpiObjectPath& dependent)
    : PathPathAssociation(logger, nameSpace, "VRK_IPBindsToEthernetLANEndpoint", "Antecedent", antecedent,
                          "Dependent", dependent,
                          AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}

CmpiCpp::CmpiInstance VRK_IPBindsToEthernetLANEndpoint::getInstance() {
    CmpiCpp::CmpiInstance instance = PathPathAssociation::getInstance();
    // The cast gives the property an unsigned 16-bit type; a bare 1 would be passed as an int.
    instance.addProperty("FrameType", static_cast<unsigned short>(1));
    return instance;
}

}  // namespace VRK
