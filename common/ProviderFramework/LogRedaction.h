// The arguments of a method call as a log line shows them: each value whose
// name says it holds a secret as "***", and every URI's password in the
// others replaced (SecretText.h).
#pragma once

#include <string>

#include "CmpiArgs.h"
#include "SecretText.h"

namespace VRK {

// "{name=value,...}" of a method's arguments, redacted.
std::string argumentText(const CmpiCpp::CmpiArgs& args);

}  // namespace VRK
