/*
 * Hands the base class a fixed namespace, class name, provider name and timing, so the caller's
 * namespace cannot alter what is published.
 */
#include "VRK_AutoStartProfileRegistration.h"

#include "ProviderSkeleton.h"

namespace VRK {

VRK_AutoStartProfileRegistration::VRK_AutoStartProfileRegistration(Logger& logger,
                                                                   const std::string& nameSpace)
    : VRK_AutoStart(logger, "root/qzx", "VRK_AutoStartProfileRegistration", plugin::providerName, 40, 0),
      _givenNameSpace(nameSpace) {}

}  // namespace VRK
