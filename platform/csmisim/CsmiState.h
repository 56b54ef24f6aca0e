// Inside the SAS adapter simulator: the description cache, the adapter
// look-up and the request log.
#pragma once

#include <memory>

#include "CsmiSim.h"

namespace csmisim {

// The description in force, parsed once per change of sim/sas.json (an
// empty object without a root or a file).
std::shared_ptr<const json> model();

// The adapter of a control-node kind (0 "/dev/mptctl_sas", 1 "/dev/mpt2ctl")
// with that controller number; null when the description has none.
const json* findAdapter(const json& doc, int kind, std::uint32_t controller);

// The control-node kind of a fixed path, -1 for any other node.
int controlNodeKind(const std::string& path);

void recordRequest(Request request);
void countOpen();
void countClose();

}  // namespace csmisim
