/*
 * Joins a slot instance to a chassis path, not to the computer system path, through the shared
 * base.
 */
#include "VRK_SystemFanSlot.h"

namespace VRK {

VRK_SystemFanSlot::VRK_SystemFanSlot(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* slot,
                                     const CmpiCpp::CmpiObjectPath& chassis)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemFanSlot", "GroupComponent", chassis,
                              "PartComponent", slot) {}

}  // namespace VRK
