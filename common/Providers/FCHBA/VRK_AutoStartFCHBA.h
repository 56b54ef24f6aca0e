// The Fibre Channel plug-in's auto-start instance: the executive calls
// "PerformWork" on it every 30 seconds, staggered by 20.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartFCHBA : public VRK_AutoStart {
public:
    VRK_AutoStartFCHBA(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
