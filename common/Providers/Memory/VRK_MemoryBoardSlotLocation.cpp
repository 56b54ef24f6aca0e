#include "VRK_MemoryBoardSlotLocation.h"

#include "MemoryMRA.h"

namespace VRK {

namespace {
const memory::LocationTexts texts = {
    "VRK_MemoryBoardSlotLocation", "Memory Board Slot Location ",
    "lengths do not match for indexed arrays locationInfo and LocationInfoDesc.",
    "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc."};
}

VRK_MemoryBoardSlotLocation::VRK_MemoryBoardSlotLocation(Logger& logger, const std::string& nameSpace,
                                                         int number,
                                                         const MemoryMRAMemBoardSlotObject& record,
                                                         const std::string& nameEnd)
    : SlotLocation(logger, nameSpace, number, record, texts, nameEnd) {}

unsigned short VRK_MemoryBoardSlotLocation::tagDescription() const {
    return gMem_UseProcessorNumbers() ? 13 : 9;
}

}  // namespace VRK
