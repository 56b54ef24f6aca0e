/*
 * Gives the sensor plug-in its auto-start object, leaving the behaviour to VRK_AutoStart.
 */
#include "VRK_AutoStartSensor.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartSensor");
}

VRK_AutoStartSensor::VRK_AutoStartSensor(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 10) {}

}  // namespace VRK
