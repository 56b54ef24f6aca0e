/*
 * Gives the VRK_AutoStart base this plug-in's class name, its provider name and two fixed numbers.
 */
#include "VRK_AutoStartPCI.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartPCI");
}

VRK_AutoStartPCI::VRK_AutoStartPCI(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 14) {}

}  // namespace VRK
