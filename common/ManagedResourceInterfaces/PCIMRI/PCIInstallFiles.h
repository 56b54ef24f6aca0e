// The install directory's PCI data files, and their pure parsers.
//
// "pcilist.txt": one block per PCI function, in inventory order.  A block
// starts with a line that is not indented (the function's address) and holds
// indented "Key: value" lines; "Address" (segment:bus:device.function, hex)
// and "VMkernel Name" are read, other keys are ignored.
//
//     0000:04:00.0
//        Address: 0000:04:00.0
//        VMkernel Name: vmnic4
//
// "niclist.txt": a table of network ports, one line each, columns separated
// by blanks: the port's vmnic name and the PCI address of its function (a
// header line starting with "Name" and lines of dashes are skipped).
//
//     Name    PCI Device    Driver
//     vmnic4  0000:04:00.0  nmlx4_en
//
// "pci.ids": PCI vendor and device names, in the usual format of that
// database: "vvvv  Vendor name", then "\tdddd  Device name" lines.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VRK {
namespace pci {

extern const char* const InstallDirectory;  // "/opt/qze/qze-vrk/"
extern const char* const PCIListFile;       // "pcilist.txt"
extern const char* const NICListFile;       // "niclist.txt"
extern const char* const PCINameFile;       // "pci.ids"

struct PCIAddress {
    int segment = 0;
    int bus = 0;
    int device = 0;
    int function = 0;
    bool operator==(const PCIAddress& o) const {
        return segment == o.segment && bus == o.bus && device == o.device && function == o.function;
    }
};

// "ssss:bb:dd.f" or "bb:dd.f", hexadecimal; false for any other text or a
// number out of range (bus 0-255, device 0-31, function 0-7).
bool parsePCIAddress(const std::string& text, PCIAddress& out);

struct PCIListEntry {
    std::string address;  // the "Address" text as written
    PCIAddress where;
    std::string vmkernelName;  // empty when the block has none
};
// Blocks without a readable "Address" are left out and named in `skipped`.
std::vector<PCIListEntry> parsePCIList(const std::string& text, std::vector<std::string>* skipped = nullptr);

struct NICListEntry {
    std::string name;
    PCIAddress where;
};
std::vector<NICListEntry> parseNICList(const std::string& text);

class PCINames {
public:
    void parse(const std::string& text);
    // The name, or "Vendor vvvv" / "Device dddd" when the file has none.
    std::string vendorName(std::uint16_t vendor) const;
    std::string deviceName(std::uint16_t vendor, std::uint16_t device) const;

private:
    std::map<std::uint16_t, std::string> _vendors;
    std::map<std::uint32_t, std::string> _devices;
};

// Reads a file of the install directory through the path mapping; false
// (and `error` set) when it cannot be read.  Files above 16 MB are refused.
bool readInstallFile(const std::string& name, std::string& text, std::string& error);

}  // namespace pci
}  // namespace VRK
