#include "PCISlotMRADataObject.h"

#include "PCISlotTable.h"

namespace VRK {
namespace pci {

void connectorOf(int slotType, const std::string& designation, PCIConnectorTypeEnum& type,
                 std::string& pinout) {
    // SMBIOS slot types (DSP0134 7.10.1).
    type = PCI_CONNECTOR_OTHER;
    bool express = true;
    if (slotType == 0x06) {
        type = PCI_CONNECTOR_PCI, pinout = "PCI", express = false;
    } else if (slotType == 0x0E) {
        type = PCI_CONNECTOR_PCI_66MHZ, pinout = "PCI-66MHz", express = false;
    } else if (slotType == 0x12) {
        type = PCI_CONNECTOR_PCIX, pinout = "PCI-X", express = false;
    } else if (slotType >= 0xA5 && slotType <= 0xAA) {
        pinout = "PCI Express";
    } else if (slotType >= 0xAB && slotType <= 0xB0) {
        pinout = "PCI Express Gen2";
    } else if (slotType >= 0xB1 && slotType <= 0xB6) {
        pinout = "PCI Express Gen3";
    } else {
        pinout = "Unavailable", express = false;
    }
    if (express && designation.find("Mezzanine") != std::string::npos) pinout += " Mezzanine";
}

physloc_t slotLocation(const PCISlot& slot, bool partitionable) {
    physloc_t l = BMC_physloc_NULL;
    l.byte[0] = 0x85;
    l.byte[2] = static_cast<uint8_t>(slot.slotId);
    if (partitionable && slot.enclosure >= 0) {
        l.byte[7] = static_cast<uint8_t>(slot.enclosure);
        l.byte[6] = 0;
        l.byte[5] = static_cast<uint8_t>(slot.blade);
        l.byte[4] = static_cast<uint8_t>(slot.rootComplex);
        l.byte[3] = static_cast<uint8_t>(slot.rootPort);
        l.byte[2] = static_cast<uint8_t>(slot.slot);
        if (slot.rootPort == 3) l.byte[0] = 0x83;
        if (slot.rootPort == 5 || slot.rootPort == 7) l.byte[0] = 0x84;
    }
    return l;
}

}  // namespace pci
}  // namespace VRK

PCISlotMRADataObject::PCISlotMRADataObject() = default;

PCISlotMRADataObject::PCISlotMRADataObject(const VRK::pci::PCISlot& slot, bool partitionable)
    : _location(VRK::pci::slotLocation(slot, partitionable)), _hotPlug(slot.hotPlug) {
    VRK::pci::connectorOf(slot.slotType, slot.designation, _connectorType, _pinout);
}

PCISlotMRADataObject::~PCISlotMRADataObject() = default;

int PCISlotMRADataObject::getConnectorPinout(std::string& pinout) {
    pinout = _pinout;
    return 0;
}
int PCISlotMRADataObject::setConnectorPinout(const std::string& pinout) {
    _pinout = pinout;
    return 0;
}
int PCISlotMRADataObject::getConnectorType(PCIConnectorTypeEnum& type) {
    type = _connectorType;
    return 0;
}
int PCISlotMRADataObject::setConnectorType(const PCIConnectorTypeEnum& type) {
    _connectorType = type;
    return 0;
}
int PCISlotMRADataObject::getPhysLoc(std::string& text) {
    text = VRK::VRKPhysloc::physlocToHWLocation(_location);
    return 0;
}
int PCISlotMRADataObject::getPhysLoc(physloc_t& location) {
    location = _location;
    return 0;
}
int PCISlotMRADataObject::setPhysLoc(const physloc_t& location) {
    _location = location;
    return 0;
}
int PCISlotMRADataObject::getSupportsHotPlug(bool& hotPlug) {
    hotPlug = _hotPlug;
    return 0;
}
int PCISlotMRADataObject::setSupportsHotPlug(const bool& hotPlug) {
    _hotPlug = hotPlug;
    return 0;
}
int PCISlotMRADataObject::getPoweredOn(bool& poweredOn) {
    poweredOn = _poweredOn;
    return 0;
}
int PCISlotMRADataObject::setPoweredOn(const bool& poweredOn) {
    _poweredOn = poweredOn;
    return 0;
}
