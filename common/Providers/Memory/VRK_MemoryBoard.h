// VRK_MemoryBoard: one memory board (a processor's memory, a cartridge or
// riser, or the system board).  The worker reads its status from the copy
// of the board record and sends its failure event once (eventSent).
#pragma once

#include <string>

#include "Logger.h"
#include "MemoryMRAMemBoardSlotObject.h"
#include "MemoryTaggedElement.h"

namespace VRK {

class VRK_MemoryBoard : public memory::TaggedElement {
public:
    // `tagEnd`: what the Tag ends in, for a board whose number an earlier
    // board has (TaggedElement).
    VRK_MemoryBoard(Logger& logger, const std::string& nameSpace, int number,
                    const MemoryMRAMemBoardSlotObject& record, const std::string& tagEnd = {});

    CmpiCpp::CmpiInstance getInstance() override;
    // "Physical Memory " and the location, or the unknown and system-board forms.
    void getElementName(std::string& text) const;

    bool eventSent = false;
    MemoryMRAMemBoardSlotObject boardData;

protected:
    bool location(physloc_t& where) const override { return boardData.getPhysLoc(where) == 0; }
};

}  // namespace VRK
