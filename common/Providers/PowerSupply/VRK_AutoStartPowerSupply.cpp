/*
 * Gives the autostart base its class name, the plugin's provider name and two fixed numbers, and
 * adds no behaviour.
 */
#include "VRK_AutoStartPowerSupply.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartPowerSupply");
}

VRK_AutoStartPowerSupply::VRK_AutoStartPowerSupply(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 8) {}

}  // namespace VRK
