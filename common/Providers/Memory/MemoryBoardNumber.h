// The number of a memory board from its slot's location: board byte B,
// cell byte C and cabinet byte K (each 0 when it carries nothing) make
// B + 10 C + 100 K; on the blade pair whose blade bytes number the boards
// already, the cell term is left out.
#pragma once

#include "vorbmc.h"

namespace VRK {
namespace memory {

inline int boardNumber(const physloc_t& slot, bool bladePair) {
    auto value = [](unsigned char byte) { return byte == 0xFF ? 0 : static_cast<int>(byte); };
    return value(slot.byte[3]) + (bladePair ? 0 : 10 * value(slot.byte[4])) + 100 * value(slot.byte[7]);
}

}  // namespace memory
}  // namespace VRK
