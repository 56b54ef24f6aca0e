// The management-log plug-in's auto-start instance: poll interval 30,
// stagger 36, so the first "PerformWork" comes on the discovery tick.
#pragma once

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartRKL : public VRK_AutoStart {
public:
    VRK_AutoStartRKL(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
