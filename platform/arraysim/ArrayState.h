// State shared by the simulated nodes and the test steps (internal).
#pragma once

#include <mutex>

#include "ArraySim.h"

namespace arraysim {

// Held around every change of the description (load, change, store), so an
// event popped by one thread is never served to another.
std::mutex& descriptionMutex();

void recordCommand(CommandRecord record);

// The index of the controller entry of `doc` that `node` belongs to (its
// node, or the host node of one of its logical drives), or -1.
int controllerOfNode(const json& doc, const std::string& node);

}  // namespace arraysim
