// One system slot as the PCI provider publishes it.
#pragma once

#include <string>

#include "PCIMRAEnums.h"
#include "VRKPhysloc.h"
#include "vorbmc.h"

namespace VRK {
namespace pci {
struct PCISlot;
}
}  // namespace VRK

class PCISlotMRADataObject {
public:
    PCISlotMRADataObject();
    // The slot's connector, location and hot-plug bit, as its SMBIOS record
    // and the platform give them.
    PCISlotMRADataObject(const VRK::pci::PCISlot& slot, bool partitionable);
    virtual ~PCISlotMRADataObject();
    PCISlotMRADataObject(const PCISlotMRADataObject&) = default;
    PCISlotMRADataObject& operator=(const PCISlotMRADataObject&) = default;

    // Every operation returns 0.
    virtual int getConnectorPinout(std::string& pinout);
    virtual int setConnectorPinout(const std::string& pinout);
    virtual int getConnectorType(PCIConnectorTypeEnum& type);
    virtual int setConnectorType(const PCIConnectorTypeEnum& type);
    virtual int getPhysLoc(std::string& text);
    virtual int getPhysLoc(physloc_t& location);
    virtual int setPhysLoc(const physloc_t& location);
    virtual int getSupportsHotPlug(bool& hotPlug);
    virtual int setSupportsHotPlug(const bool& hotPlug);
    virtual int getPoweredOn(bool& poweredOn);
    virtual int setPoweredOn(const bool& poweredOn);

private:
    std::string _pinout = "Unavailable";
    PCIConnectorTypeEnum _connectorType = PCI_CONNECTOR_OTHER;
    physloc_t _location = BMC_physloc_NULL;
    bool _hotPlug = false;
    bool _poweredOn = true;
};

namespace VRK {
namespace pci {

// The connector type and pinout text of an SMBIOS slot type; " Mezzanine"
// is appended to the PCI Express texts of a slot whose designation says
// "Mezzanine".
void connectorOf(int slotType, const std::string& designation, PCIConnectorTypeEnum& type,
                 std::string& pinout);

// The slot's location tuple: class 8, kind 5, the slot id in byte 2; on the
// partitionable platform the designation's enclosure, blade, root complex,
// root port and slot in bytes 7, 5, 4, 3, 2 (byte 6 zero; kind 3 for root
// port 3, 4 for root port 5 or 7).
physloc_t slotLocation(const PCISlot& slot, bool partitionable);

}  // namespace pci
}  // namespace VRK
