// The PCI inventory: the functions the install directory's "pcilist.txt"
// names, in file order, with their configuration-header values (from
// "/proc/bus/pci"), their names (from the PCI name file "pci.ids") and the
// slot the SMBIOS slot table places them in.  Built once in the constructor;
// an unreadable list gives an empty inventory.  Not shared between threads
// without the caller's own lock.
#pragma once

#include <string>
#include <vector>

#include "Logger.h"
#include "PCIConfig.h"
#include "PCISlotTable.h"

class PCIDevice {
public:
    int busNum = 0;
    int deviceNum = 0;
    int functionNum = 0;
    int classCode = -1;     // configuration header byte 0Bh; -1 when the header was not read
    int subClassCode = -1;  // byte 0Ah
    int deviceID = -1;
    int vendorID = -1;
    int revisionID = -1;
    int subsystemID = -1;
    int subsystemVendorID = -1;
    std::string vendorName;
    std::string productName;
    std::string revision;       // "%02x" of the revision id
    int slotNumber = 0;         // the SMBIOS slot id, 0 for an embedded function
    int slotType = 0;           // the SMBIOS slot type, 0 for an embedded function
    int embeddedID = 0;         // 1 for an embedded function, else 0
    std::string devName;        // the entry's "VMkernel Name", "UNKNOWN" when it has none
    std::string busdevfuncStr;  // the entry's "Address" text
    // True for the further ports of a multi-port card taken from "niclist.txt".
    bool fromNicList = false;
    // Large partitionable platform: the slot's coordinates (-1 when not known).
    int enclosure = -1, blade = -1, rootComplex = -1, rootPort = -1,
        kwSlot = -1;  // The whole configuration header as the constructor read it, or, when it
    // could not be read, the reason ("" when it was read).
    VRK::pci::PCIConfigHeader config;
    std::string configError;
};

class PCIMRI {
public:
    explicit PCIMRI(Logger& logger);
    ~PCIMRI();
    PCIMRI(const PCIMRI&) = delete;
    PCIMRI& operator=(const PCIMRI&) = delete;

    // The inventory, walked by callers directly.
    std::vector<PCIDevice> pciDevices;

    // Each looks up the first function of the inventory with that address:
    // 0 with the out-parameters filled, -1 (out-parameters untouched) when
    // there is none.
    int getPCIDeviceName(int bus, int device, int function, std::string& vendorName,
                         std::string& productName);
    int getPCIDeviceRevision(int bus, int device, int function, std::string& revision);
    int getPCIDeviceSlotNum(int bus, int device, int function, int& slot);
    int getPCIDeviceSlotInfoforKW(int bus, int device, int function, int& enclosure, int& blade,
                                  int& rootComplex, int& rootPort, int& slot);
    int getPCIDevice(int bus, int device, int function, PCIDevice& out);

    // The slot table the inventory was placed with.
    const std::vector<VRK::pci::PCISlot>& slots() const { return _slots; }
    bool isPartitionable() const { return _partitionable; }

private:
    const PCIDevice* find(int bus, int device, int function) const;

    Logger _logger;
    std::vector<VRK::pci::PCISlot> _slots;
    bool _partitionable = false;
};
