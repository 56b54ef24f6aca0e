// VRK_MemoryBoardSlot: the slot a memory board sits in, from the same board
// record as the board and with the same board number.
#pragma once

#include <string>

#include "Logger.h"
#include "MemoryMRAMemBoardSlotObject.h"
#include "MemoryTaggedElement.h"

namespace VRK {

class VRK_MemoryBoardSlot : public memory::TaggedElement {
public:
    // `tagEnd`: as the board's.
    VRK_MemoryBoardSlot(Logger& logger, const std::string& nameSpace, int number,
                        const MemoryMRAMemBoardSlotObject& record, const std::string& tagEnd = {});

    CmpiCpp::CmpiInstance getInstance() override;
    // "Memory Board Slot " and the board's location, or the unknown form.
    void getElementName(std::string& text) const;

    MemoryMRAMemBoardSlotObject boardData;

protected:
    bool location(physloc_t& where) const override { return boardData.getPhysLoc(where) == 0; }
};

}  // namespace VRK
