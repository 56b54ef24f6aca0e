// A watch of the directory that holds <root>/sim/server.conf, for the
// seams' reading of that file (SystemInfo.h).  The simulated server's state
// keeps one such watch for its documents in the same directory: given the
// file's path, it answers a number that moves whenever the file may have
// changed, or 0 when it cannot tell.  With one in force, a check of
// server.conf whose number has not moved since the file was last looked at
// makes no system call.
#pragma once

#include <cstdint>
#include <string>

namespace VRK {
namespace sys {

using ServerConfWatch = std::uint64_t (*)(const std::string& path);
// Installs the watch for the process; nullptr removes it.
void setServerConfWatch(ServerConfWatch watch);

}  // namespace sys
}  // namespace VRK
