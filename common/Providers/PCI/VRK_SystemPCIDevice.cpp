/*
 * Names the association class and its ends for the base. System and device are both plain paths,
 * so a call that swaps them still compiles.
 */
#include "VRK_SystemPCIDevice.h"

namespace VRK {

VRK_SystemPCIDevice::VRK_SystemPCIDevice(Logger& logger, const std::string& nameSpace,
                                         const CmpiCpp::CmpiObjectPath& system,
                                         const CmpiCpp::CmpiObjectPath& device)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemPCIDevice", "GroupComponent", system, "PartComponent",
                          device, AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}

}  // namespace VRK
