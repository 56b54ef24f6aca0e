// The system slots of the SMBIOS table (type 9) as the PCI inventory places
// functions in them: by the slot's bus address (bus and device number).
#pragma once

#include <string>
#include <vector>

class SmBios;

namespace VRK {
namespace pci {

struct PCISlot {
    int slotId = 0;    // the SMBIOS slot identifier
    int slotType = 0;  // the SMBIOS slot type
    std::string designation;
    bool hotPlug = false;
    bool hasBusAddress = false;
    int segment = 0, bus = -1, device = -1, function = -1;
    // Large partitionable platform: the five numbers of the designation
    // ("enclosure/blade/root complex/root port/slot"); -1 when not given.
    int enclosure = -1, blade = -1, rootComplex = -1, rootPort = -1, slot = -1;
};

// Reads "%d/%d/%d/%d/%d" from a designation into the five coordinates;
// false (coordinates left at -1) when fewer than five numbers are read.
bool parsePartitionableDesignation(const std::string& designation, PCISlot& slot);

// Every type 9 structure of a scanned table, in table order.
std::vector<PCISlot> slotsFromSmBios(const SmBios& smbios, bool partitionable);

}  // namespace pci
}  // namespace VRK
