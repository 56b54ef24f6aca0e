#include "VRK_AutoStartWZInstaller.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartWZInstaller");
}

VRK_AutoStartWZInstaller::VRK_AutoStartWZInstaller(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 10, 34) {}

}  // namespace VRK
