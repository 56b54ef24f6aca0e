// The "Identify" argument of the array system, the storage volume and the
// disk drive: "Duration" in seconds as uint32, which the drives blink for
// ten times as long in the data layer's unit.
#pragma once

#include "CmpiCpp.h"

namespace VRK {
namespace kelvoarray {

// The blink duration for the call's "Duration": false when the argument is
// not a uint32.  A missing argument throws (CmpiStatus) as getArg does.
// Ten times the seconds, held at 0xFFFFFFFF where that does not fit.
bool identifyDuration(const CmpiCpp::CmpiArgs& args, unsigned int& blinkDuration);

// The method name of the three handlers.
bool isIdentify(const CmpiCpp::CmpiName& method);

}  // namespace kelvoarray
}  // namespace VRK
