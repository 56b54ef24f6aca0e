// The simulated servers the suite ships: sim/servers/NAME in the source
// tree and <prefix>/share/vrk/servers/NAME where it is installed.  They stay
// as shipped, since every working copy starts from them: nothing writes
// them, and a run works on a copy (`cimhost init DIR [SERVER]`).
#pragma once

#include <string>

namespace vrksim {

// The name of the built-in server that `dir` is or lies in ("standard"),
// or "" when it is none.  A directory counts as built-in when it is below
// this build's sim/servers, below any installed share/vrk/servers, or
// below the sim/servers of another source tree (a sim/ that holds tools/).
std::string builtinServerOf(const std::string& dir);

// Whether `dir` is or lies in a directory that holds built-in servers
// (sim/servers or share/vrk/servers itself): a copy made there would be
// taken for one.
bool amongBuiltinServers(const std::string& dir);

}  // namespace vrksim
