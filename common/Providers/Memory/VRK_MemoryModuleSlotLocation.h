// VRK_MemoryModuleSlotLocation: where one DIMM socket sits.
#pragma once

#include "MemoryMRAMemModuleSlotObject.h"
#include "MemorySlotLocation.h"

namespace VRK {

class VRK_MemoryModuleSlotLocation : public memory::SlotLocation<MemoryMRAMemModuleSlotObject> {
public:
    // `number`: the socket's position on its board (from 0).
    VRK_MemoryModuleSlotLocation(Logger& logger, const std::string& nameSpace, int number,
                                 const MemoryMRAMemModuleSlotObject& record);

protected:
    unsigned short tagDescription() const override { return 8; }
};

}  // namespace VRK
