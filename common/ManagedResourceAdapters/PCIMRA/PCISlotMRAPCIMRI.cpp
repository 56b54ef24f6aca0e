#include "PCISlotMRAPCIMRI.h"

#include "PCISlotTable.h"
#include "PartitionablePlatform.h"
#include "SmBios.h"

namespace {
constexpr int kProprietarySlot = 0x09;
}

PCISlotMRA* pciSlotMRAFactory(Logger& logger) { return new PCISlotMRAPCIMRI(logger); }

PCISlotMRAPCIMRI::PCISlotMRAPCIMRI(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":PCISlotMRAPCIMRI");
    SmBios smbios(_logger);
    if (smbios.scan() != 0) {
        _logger.warn("no SMBIOS table: no PCI slots");
        return;
    }
    const DmiSystem* system = smbios.getDmiSystem();
    const bool partitionable = system && VRK::smbios::isPartitionableFamily(system->Family);
    for (const VRK::pci::PCISlot& s : VRK::pci::slotsFromSmBios(smbios, partitionable)) {
        if (partitionable && s.slotType == kProprietarySlot) continue;
        _slots.emplace_back(s, partitionable);
    }
}

PCISlotMRAPCIMRI::~PCISlotMRAPCIMRI() = default;

int PCISlotMRAPCIMRI::getFirstData(bool, PCISlotMRADataObject** data) { return _cursor.first(_slots, data); }
int PCISlotMRAPCIMRI::getNextData(bool, PCISlotMRADataObject** data) { return _cursor.next(_slots, data); }
int PCISlotMRAPCIMRI::updateAll() { return 0; }
