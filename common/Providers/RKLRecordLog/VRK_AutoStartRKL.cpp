#include "VRK_AutoStartRKL.h"

#include "ProviderSkeleton.h"

namespace VRK {

VRK_AutoStartRKL::VRK_AutoStartRKL(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, "VRK_AutoStartRKL", plugin::providerName, 30, 36) {}

}  // namespace VRK
