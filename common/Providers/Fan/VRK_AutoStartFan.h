// The fan plug-in's auto-start instance: the executive calls "PerformWork"
// on it every 30 seconds, the first time 26 seconds after it finds it.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartFan : public VRK_AutoStart {
public:
    VRK_AutoStartFan(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
