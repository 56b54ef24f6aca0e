// VRK_MemoryModule: one installed memory module, from the copy of its
// socket record.  The worker reads its status and sends its failure event
// once (eventSent).
#pragma once

#include <mutex>
#include <string>

#include "CmpiCpp.h"
#include "Logger.h"
#include "MemoryMRAMemModuleSlotObject.h"
#include "MemoryTaggedElement.h"

namespace VRK {

class VRK_MemoryModule : public memory::TaggedElement {
public:
    // `number`: the socket's position on its board (from 0); `board`: the
    // board's name, given when an earlier board has a socket at that
    // position (TaggedElement).
    VRK_MemoryModule(Logger& logger, const std::string& nameSpace, int number,
                     const MemoryMRAMemModuleSlotObject& record, const std::string& board = {});

    CmpiCpp::CmpiInstance getInstance() override;
    // "Physical Memory Module " and the location, or the unknown form.
    void getElementName(std::string& text) const;

    bool eventSent = false;
    // Never changed after construction: the instance's Spd array is built
    // from it once.
    const MemoryMRAMemModuleSlotObject moduleData;

protected:
    bool location(physloc_t& where) const override { return moduleData.getPhysLoc(where) == 0; }

private:
    // The Spd array of every instance, made on the first getInstance()
    // (a null array when the module has no SPD bytes).
    const CmpiCpp::CmpiArray& spdArray(const CmpiCpp::CmpiBroker& broker);

    std::once_flag _spdMade;
    CmpiCpp::CmpiArray _spd;
};

}  // namespace VRK
