/*
 * Supplies the auto-start base class with this plug-in's class name, provider name and the
 * worker's call timing.
 */
#include "VRK_AutoStartKelvoArray.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartKelvoArray");
}

VRK_AutoStartKelvoArray::VRK_AutoStartKelvoArray(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 18) {}

}  // namespace VRK
