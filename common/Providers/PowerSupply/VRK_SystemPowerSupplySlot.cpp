/*
 * Ties a slot instance to the chassis path through PathInstanceAssociation; the slot is passed
 * itself, not through the module or supply that occupies it.
 */
#include "VRK_SystemPowerSupplySlot.h"

#include "VRK_PowerSupplySlot.h"

namespace VRK {

VRK_SystemPowerSupplySlot::VRK_SystemPowerSupplySlot(Logger& logger, const std::string& nameSpace,
                                                     VRK_PowerSupplySlot* slot,
                                                     const CmpiCpp::CmpiObjectPath& chassis)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemPowerSupplySlot", "GroupComponent", chassis,
                              "PartComponent", slot) {}

}  // namespace VRK
