/*
 * Supplies the shared SlotLocation template with the texts for module sockets: class name, caption
 * prefix and two messages about unequal array lengths.
 */
#include "VRK_MemoryModuleSlotLocation.h"

namespace VRK {

namespace {
// The two messages differ in one word, "indexed" against "index".
const memory::LocationTexts texts = {
    "VRK_MemoryModuleSlotLocation", "Memory Module Socket Location ",
    "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.",
    "lengths do not match for index arrays LocationInfo and LocationInfoDesc."};
}

VRK_MemoryModuleSlotLocation::VRK_MemoryModuleSlotLocation(Logger& logger, const std::string& nameSpace,
                                                           int number,
                                                           const MemoryMRAMemModuleSlotObject& record)
    : SlotLocation(logger, nameSpace, number, record, texts) {}

}  // namespace VRK
