// The Ethernet plug-in's auto-start instance: the executive calls
// "PerformWork" on it every 30 seconds, staggered by 16.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartEthernetPort : public VRK_AutoStart {
public:
    VRK_AutoStartEthernetPort(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
