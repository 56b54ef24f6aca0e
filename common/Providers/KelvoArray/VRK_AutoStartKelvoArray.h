// The array-controller plug-in's auto-start instance: the executive calls
// "PerformWork" on it every 30 seconds, staggered by 18.
#pragma once

#include <string>

#include "VRK_AutoStart.h"

namespace VRK {

class VRK_AutoStartKelvoArray : public VRK_AutoStart {
public:
    VRK_AutoStartKelvoArray(Logger& logger, const std::string& nameSpace);
};

}  // namespace VRK
