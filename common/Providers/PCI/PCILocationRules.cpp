/*
 * Reads slot locations and compares selected location bytes to group functions into cards and
 * cards into slots.
 */
#include "PCILocationRules.h"

#include <initializer_list>

namespace VRK {
namespace pci {

namespace {

bool differIn(const physloc_t& a, const physloc_t& b, std::initializer_list<int> bytes) {
    for (int i : bytes)
        if (a.byte[i] != b.byte[i]) return true;
    return false;
}

}  // namespace

bool readSlotLocation(PCISlotMRADataObject& slot, physloc_t& location) {
    location = BMC_physloc_NULL;
    if (slot.getPhysLoc(location) == 0) return true;
    // Clears whatever a failed read may have left behind.
    location = BMC_physloc_NULL;
    return false;
}

bool inSlot(const physloc_t& location) {
    // Only the low four bits count: 0x73 gives 3 and passes, 0x79 gives 9 and does not.
    const int kind = location.byte[0] & 0x0F;
    return (kind == 3 || kind == 4 || kind == 5) && location.byte[2] != 0xFF;
}

bool startsNewCard(const physloc_t& location, const physloc_t& lastCard, bool partitionable) {
    if (partitionable) return differIn(location, lastCard, {7, 5, 4, 3, 2});
    return differIn(location, lastCard, {7, 6, 5, 2});
}

bool cardInSlot(const physloc_t& card, const physloc_t& slot) {
    // Bytes 0 and 1 are left out, so a card and its slot may differ there.
    return !differIn(card, slot, {7, 6, 5, 4, 3, 2});
}

}  // namespace pci
}  // namespace VRK
