// The HBA library's process-wide reference count.  The first reference
// loads the library; the last one released frees it, so every load is
// matched by exactly one free however many readers and adapters used it.
#pragma once

#include "Logger.h"

namespace fchba {

// Takes a reference, loading the library when none is held; false (no
// reference taken) when it cannot be loaded.
bool acquireLibrary(const Logger& logger);
// Drops a reference taken by acquireLibrary.
void releaseLibrary(const Logger& logger);

}  // namespace fchba
