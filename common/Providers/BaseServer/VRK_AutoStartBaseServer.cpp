/*
 * Binds the general auto-start base class to this plug-in by passing its class name and provider
 * name.
 */
#include "VRK_AutoStartBaseServer.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartBaseServer");
}

VRK_AutoStartBaseServer::VRK_AutoStartBaseServer(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 0) {}

}  // namespace VRK
