/*
 * Makes the processor the System and the firmware its InstalledSoftware. The parameters come in
 * the opposite order, firmware first, so take care when changing either list: both paths have the
 * same type.
 */
#include "VRK_MPInstalledFirmwareIdentity.h"

namespace VRK {

VRK_MPInstalledFirmwareIdentity::VRK_MPInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                                 const CmpiCpp::CmpiObjectPath& firmware,
                                                                 const CmpiCpp::CmpiObjectPath& processor)
    : PathPathAssociation(logger, nameSpace, "VRK_MPInstalledFirmwareIdentity", "System", processor,
                          "InstalledSoftware", firmware,
                          AssociationLog::Construction | AssociationLog::PathAndInstance) {}

}  // namespace VRK
