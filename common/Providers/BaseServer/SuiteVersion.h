// The version of the provider suite, logged at start and published by the
// suite's software identity.
#pragma once

namespace VRK {
inline constexpr char SuiteVersion[] = "03.10.00";
}
