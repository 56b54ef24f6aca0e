// The base server's auto-start instance: the executive calls "PerformWork"
// on it every 30 seconds, with no stagger.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartBaseServer : public VRK_AutoStart {
public:
    VRK_AutoStartBaseServer(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
