// Faults that keep part of the suite from working until a person acts (a
// fixed name it needs held by another user, ...).  Whoever meets one logs
// it as an error, as always, and reports it here as well, so that what runs
// the suite (cimhost run) can fail on it instead of ending as if all was
// well.  Process-wide, thread-safe.
#pragma once

#include <cstddef>
#include <string>

namespace VRK {
namespace sys {

void reportFault(const std::string& text);
// Faults reported since the process started, and the latest one's text.
std::size_t faultsReported();
std::string latestFault();

}  // namespace sys
}  // namespace VRK
