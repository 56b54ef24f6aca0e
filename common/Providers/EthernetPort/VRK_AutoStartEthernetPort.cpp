/*
 * Fixes the names and timing values with which this plug-in's auto-start instance is set up.
 */
#include "VRK_AutoStartEthernetPort.h"

#include "PluginGlobals.h"

namespace VRK {

VRK_AutoStartEthernetPort::VRK_AutoStartEthernetPort(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, "VRK_AutoStartEthernetPort", plugin::providerName, 30, 16) {}

}  // namespace VRK
