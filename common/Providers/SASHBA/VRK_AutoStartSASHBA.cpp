#include "VRK_AutoStartSASHBA.h"

#include "PluginGlobals.h"

namespace VRK {

namespace {
const std::string className("VRK_AutoStartSASHBA");
}

VRK_AutoStartSASHBA::VRK_AutoStartSASHBA(Logger& logger, const std::string& nameSpace)
    : VRK_AutoStart(logger, nameSpace, className, plugin::providerName, 30, 28) {}

}  // namespace VRK
