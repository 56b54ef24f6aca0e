/*
 * Ties a supply instance to the system's object path through PathInstanceAssociation; the
 * constructor body is empty and adds no state.
 */
#include "VRK_SystemPowerSupply.h"

#include "VRK_PowerSupply.h"

namespace VRK {

VRK_SystemPowerSupply::VRK_SystemPowerSupply(Logger& logger, const std::string& nameSpace,
                                             VRK_PowerSupply* supply, const CmpiCpp::CmpiObjectPath& system)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemPowerSupply", "GroupComponent", system,
                              "PartComponent", supply) {}

}  // namespace VRK
