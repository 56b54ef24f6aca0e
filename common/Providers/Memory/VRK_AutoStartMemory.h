// The memory plug-in's auto-start instance: the executive calls
// "PerformWork" on it every 30 seconds, the first time 24 seconds after it
// finds it.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartMemory : public VRK_AutoStart {
public:
    VRK_AutoStartMemory(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
