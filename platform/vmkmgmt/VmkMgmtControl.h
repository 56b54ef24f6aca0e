// Test controls of the driver-management stand-in (libvmkmgmt), beyond the
// fault points and records of libvrksim.
#pragma once

#include <cstddef>

namespace vmkmgmtsim {

struct HandleCounts {
    std::size_t opens = 0;    // handles opened
    std::size_t closes = 0;   // handles closed
    std::size_t openNow = 0;  // open at this moment
    std::size_t maxOpen = 0;  // the most open at one moment
};

// The counts since the library was loaded or the last reset.
HandleCounts handleCounts();
// Starts the counts afresh (handles still open stay open and counted).
void resetHandleCounts();

}  // namespace vmkmgmtsim
