/*
 * Hands the base class VRK_AutoStart this class's name, the plugin's provider name and two fixed
 * numbers.
 */
#include "VRK_AutoStartCPU.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartCPU");
}

VRK_AutoStartCPU::VRK_AutoStartCPU(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 2) {}

}  // namespace VRK
