// VRK_MemoryModuleSlot: one DIMM socket of a board, from the copy of its
// socket record; the socket's own name, connector and status.
#pragma once

#include <string>

#include "Logger.h"
#include "MemoryMRAMemModuleSlotObject.h"
#include "MemoryTaggedElement.h"

namespace VRK {

class VRK_MemoryModuleSlot : public memory::TaggedElement {
public:
    // `number`: the socket's position on its board (from 0); `board`: the
    // board's name, given when an earlier board has a socket at that
    // position (TaggedElement).
    VRK_MemoryModuleSlot(Logger& logger, const std::string& nameSpace, int number,
                         const MemoryMRAMemModuleSlotObject& record, const std::string& board = {});

    CmpiCpp::CmpiInstance getInstance() override;
    // "Memory Module " and the location, or the unknown form.
    void getElementName(std::string& text) const;

    MemoryMRAMemModuleSlotObject moduleData;

protected:
    bool location(physloc_t& where) const override { return moduleData.getPhysLoc(where) == 0; }
};

}  // namespace VRK
