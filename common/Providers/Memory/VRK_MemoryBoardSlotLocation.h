// VRK_MemoryBoardSlotLocation: where the slot of one memory board sits.
#pragma once

#include "MemoryMRAMemBoardSlotObject.h"
#include "MemorySlotLocation.h"

namespace VRK {

class VRK_MemoryBoardSlotLocation : public memory::SlotLocation<MemoryMRAMemBoardSlotObject> {
public:
    // `nameEnd`: what the Name ends in, for a board whose number an earlier
    // board has (as its Tags).
    VRK_MemoryBoardSlotLocation(Logger& logger, const std::string& nameSpace, int number,
                                const MemoryMRAMemBoardSlotObject& record, const std::string& nameEnd = {});

protected:
    // 13 with memory numbered per processor, else 9.
    unsigned short tagDescription() const override;
};

}  // namespace VRK
