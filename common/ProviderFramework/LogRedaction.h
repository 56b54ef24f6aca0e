// Texts for log lines that may carry secrets.  A URI's password ("user:pw@"
// in its authority) and the value of an argument whose name says it holds a
// password are replaced by "***".
#pragma once

#include <string>

#include "CmpiArgs.h"

namespace VRK {

// Every URI inside `text` with its password replaced by "***".
std::string redactUriPasswords(const std::string& text);
// "{name=value,...}" of a method's arguments, redacted.
std::string argumentText(const CmpiCpp::CmpiArgs& args);

}  // namespace VRK
