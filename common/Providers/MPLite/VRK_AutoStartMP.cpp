#include "VRK_AutoStartMP.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartMP");
}

VRK_AutoStartMP::VRK_AutoStartMP(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 30) {}

}  // namespace VRK
