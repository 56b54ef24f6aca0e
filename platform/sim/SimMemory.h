// The simulated memory subsystem of a server, sim/memory.json (described in
// sim/README.md): one model that the ROM call device, the management
// processor's memory requests (command 272) and the BMC's SPD command all
// answer from, so every route reports the same machine.
//
// Boards (or processor entries) and modules are addressed by the numbers
// the requests carry: the board or processor entry, then the DIMM
// ("1/4" is entry 1, DIMM 4).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SimState.h"

namespace vrksim {
namespace memory {

// The whole document (an empty object when the server has none), as read:
// it stays unchanged while the caller holds it.
std::shared_ptr<const json> document();
// The board entry, or an empty object.
json board(const json& doc, unsigned number);
// The module entry at (entry, dimm), or an empty object.
json module(const json& doc, unsigned entry, unsigned dimm);
// The module's SPD image: its "spd" member, hexadecimal bytes or "@name" of
// a member of "spdImages"; empty when it has none.
std::vector<unsigned char> spd(const json& doc, unsigned entry, unsigned dimm);

// A number member of an object: a JSON number, true/false (1/0) or a text
// ("0x41"); `fallback` when absent or of another kind.
uint32_t number(const json& object, const char* key, uint32_t fallback = 0);
// Element i of an array member as such a number, `fallback` likewise.
uint32_t element(const json& object, const char* key, std::size_t i, uint32_t fallback = 0);

// The event queue: pushEvent appends, popEvent takes the oldest (both under
// one lock, so the event thread and a test can use the queue at once).
void pushEvent(const json& event);
std::optional<json> popEvent();

}  // namespace memory
}  // namespace vrksim
