// State shared by the simulated nodes and the test steps (internal).
#pragma once

#include "ArraySim.h"

namespace arraysim {

void recordCommand(CommandRecord record);

// The index of the controller entry of `doc` that `node` belongs to (its
// node, or the host node of one of its logical drives), or -1.
int controllerOfNode(const json& doc, const std::string& node);

}  // namespace arraysim
