// The rules by which the PCI instance factory places functions in cards and
// cards in slots, from the location tuples of the two PCI data adapters
// (byte 0: class and kind; byte 2: the slot number; on the partitionable
// platform also the enclosure in byte 7, the blade in byte 5, the root
// complex in byte 4 and the root port in byte 3).
#pragma once

#include "PCISlotMRADataObject.h"
#include "vorbmc.h"

namespace VRK {
namespace pci {

// The slot's location.  False, with `location` the null tuple, when the slot
// data object cannot give it: such a slot is published with Number 255 and
// the "PCI Slot Unknown" texts, and no card is placed in it.
bool readSlotLocation(PCISlotMRADataObject& slot, physloc_t& location);

// A function at `location` sits in a system slot: kind 3, 4 or 5 with a slot
// number (byte 2 not 0xFF).
bool inSlot(const physloc_t& location);

// A function in a slot at `location` needs a card of its own when it differs
// from the last card's location in bytes 7, 6, 5 and 2 (bytes 7, 5, 4, 3 and 2
// on the partitionable platform): functions of one slot share a card only
// while they follow one another.
bool startsNewCard(const physloc_t& location, const physloc_t& lastCard, bool partitionable);

// A card at `card` sits in the slot at `slot`: bytes 7 to 2 agree.
bool cardInSlot(const physloc_t& card, const physloc_t& slot);

}  // namespace pci
}  // namespace VRK
