#include "VRK_SASArraySystemFirmware.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASFirmware.h"

namespace VRK {

VRK_SASArraySystemFirmware::VRK_SASArraySystemFirmware(Logger& logger, const std::string& nameSpace,
                                                       VRK_SASArraySystem* first, VRK_SASFirmware* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASArraySystemFirmware", "InstalledSoftware", second,
                              "System", first, AssociationLog::Traces) {}

}  // namespace VRK
