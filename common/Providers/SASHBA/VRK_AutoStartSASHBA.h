// The SAS HBA plug-in's auto-start instance: the executive calls
// "PerformWork" on it every 30 seconds, staggered by 28.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartSASHBA : public VRK_AutoStart {
public:
    VRK_AutoStartSASHBA(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
