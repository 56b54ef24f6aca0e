// The converged-infrastructure solution variable ZKHRN11: byte 0 bit 0 set
// when the server is a member, bytes 1 to 3 the solution's major, minor and
// patch version.
#pragma once

#include <string>

#include "Logger.h"
#include "vorbmc.h"

namespace VRK {

// Reads ZKHRN11.  `read` is false when the variable could not be read (a
// missing variable reads as "not a member"); `name` is "Nubrix Gridmont
// v%d.%d.%d" for a member, else empty.
void readSolutionInfo(BMC_handle* handle, const Logger& logger, bool& read, bool& member, std::string& name);

}  // namespace VRK
