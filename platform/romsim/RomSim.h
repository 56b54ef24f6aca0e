// The simulated ROM call device "/dev/qzxqrv" (device kind "rom" behind the
// device seam), answering every ROM call from the server's simulated memory
// subsystem (sim/memory.json, described in sim/README.md).  The node is
// present only when that document says the driver is loaded
// ("romDriver": true); a process gets the kind by loading this library (the
// host loads it; a test links it).
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

namespace romsim {

// One ROM call the device received.
struct RomCall {
    uint16_t ax = 0;
    uint8_t bl = 0, bh = 0;
    uint16_t upperEbx = 0;
    std::thread::id thread;
};

// Every call since the last clearCalls(), oldest first (at most the latest
// 65536, and no more than vrksim::callLimit(): none in cimhost).
std::vector<RomCall> calls();
void clearCalls();
// Calls of one function since the last clearCalls().
std::size_t callCount(uint16_t ax);

}  // namespace romsim
