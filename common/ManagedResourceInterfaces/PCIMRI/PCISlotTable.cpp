/*
 * Copies SMBIOS slot records into PCISlot values that the inventory can keep after the SmBios
 * object is gone. On partitionable machines each designation is also split into five coordinates.
 */
#include "PCISlotTable.h"

#include "PartitionablePlatform.h"
#include "SmBios.h"

namespace VRK {
namespace pci {

bool parsePartitionableDesignation(const std::string& designation, PCISlot& slot) {
    int v[5];
    // Scanned into a local array first, so a designation with too few numbers changes nothing in
    // `slot`.
    if (VRK::smbios::scanSlashSeparated(designation, v, 5) != 5) return false;
    slot.enclosure = v[0];
    slot.blade = v[1];
    slot.rootComplex = v[2];
    slot.rootPort = v[3];
    slot.slot = v[4];
    return true;
}

std::vector<PCISlot> slotsFromSmBios(const SmBios& smbios, bool partitionable) {
    std::vector<DmiSystemSlot*> records;
    smbios.getSystemSlots(records);
    std::vector<PCISlot> slots;
    for (const DmiSystemSlot* r : records) {
        PCISlot s;
        s.slotId = r->slotId;
        s.slotType = r->slotType;
        s.designation = r->designation;
        s.hotPlug = r->hotPlug;
        s.hasBusAddress = r->hasBusAddress;
        if (r->hasBusAddress) {
            s.segment = r->segmentGroup;
            s.bus = r->busNumber;
            s.device = r->deviceNumber;
            s.function = r->functionNumber;
        }
        // The result is ignored on purpose of keeping the slot: without five numbers it is still
        // listed, with coordinates at -1.
        if (partitionable) parsePartitionableDesignation(s.designation, s);
        slots.push_back(s);
    }
    return slots;
}

}  // namespace pci
}  // namespace VRK
