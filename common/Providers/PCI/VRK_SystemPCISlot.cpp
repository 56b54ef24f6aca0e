/*
 * Hands the base the chassis as GroupComponent and the slot as PartComponent. Callers must keep
 * that order, since both parameters have the same type.
 */
#include "VRK_SystemPCISlot.h"

namespace VRK {

VRK_SystemPCISlot::VRK_SystemPCISlot(Logger& logger, const std::string& nameSpace,
                                     const CmpiCpp::CmpiObjectPath& chassis,
                                     const CmpiCpp::CmpiObjectPath& slot)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemPCISlot", "GroupComponent", chassis, "PartComponent",
                          slot, AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}

}  // namespace VRK
