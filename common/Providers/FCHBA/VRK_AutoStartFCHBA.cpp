#include "VRK_AutoStartFCHBA.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartFCHBA");
}

VRK_AutoStartFCHBA::VRK_AutoStartFCHBA(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 20) {}

}  // namespace VRK
