#include "VRK_AutoStartMemory.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartMemory");
}

VRK_AutoStartMemory::VRK_AutoStartMemory(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 6) {}

}  // namespace VRK
