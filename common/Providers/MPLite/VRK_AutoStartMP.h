// The management-processor plug-in's auto-start instance: the executive
// calls "PerformWork" on it every 30 seconds.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartMP : public VRK_AutoStart {
public:
    VRK_AutoStartMP(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
