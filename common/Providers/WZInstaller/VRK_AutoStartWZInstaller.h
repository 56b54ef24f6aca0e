// The installer plug-in's auto-start instance: the executive calls
// "PerformWork" on the first tick after finding it, then every 10 ticks.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartWZInstaller : public VRK_AutoStart {
public:
    VRK_AutoStartWZInstaller(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
