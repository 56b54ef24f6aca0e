// The enabled-state properties of an element that is always enabled and
// running: EnabledDefault 2 (Enabled), EnabledState 5 (Not Applicable) and
// RequestedState 12 (Not Applicable).
#pragma once

#include "CmpiCpp.h"

namespace VRK {

inline void addEnabledStates(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
}

}  // namespace VRK
