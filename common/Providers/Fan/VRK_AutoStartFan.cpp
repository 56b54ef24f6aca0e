/*
 * Supplies the base auto-start class with name, provider and timing; the first call comes after 30
 * - 4 = 26 seconds.
 */
#include "VRK_AutoStartFan.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartFan");
}

VRK_AutoStartFan::VRK_AutoStartFan(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 4) {}

}  // namespace VRK
