// Test controls of the HBA API stand-in, beyond the fault points and records
// of libvrksim.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace hbasim {

// Called at the start of every call that reaches one adapter (by name,
// handle or index), outside the stand-in's lock, with the function's name
// and the adapter's index.  An empty hook removes it.
using CallHook = std::function<void(const std::string& function, std::size_t adapter)>;
void setCallHook(CallHook hook);

// Whether the library is loaded now.
bool loaded();

}  // namespace hbasim
