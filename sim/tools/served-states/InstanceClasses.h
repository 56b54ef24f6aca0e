// The registered instance classes of a host, in the order a walk over
// everything the plug-ins serve asks them.  The client invariants check
// and the build's schema lines (sim/tools/schema-members) walk the same
// classes in the same order, so what one declares the other checks.
#pragma once

#include <vector>

#include "Host.h"

namespace vrktest {

// Registration order, the executive's classes last: enumerating its
// trigger starts its thread, whose ticks then run every plug-in's worker.
std::vector<vrkcimom::Registration> instanceClasses(const vrkcimom::Host& host);

}  // namespace vrktest
