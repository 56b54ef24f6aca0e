// PCI configuration headers as "/proc/bus/pci/BB/DD.F" holds them: the
// 64-byte standard header (more when the reader may see the whole space) and
// the capability list behind it.  Parsing is a pure function over bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VRK {
namespace pci {

// Offsets of the standard header (PCI Local Bus Specification 3.0, 6.1).
enum ConfigOffset : std::size_t {
    VendorIdOffset = 0x00,
    DeviceIdOffset = 0x02,
    CommandOffset = 0x04,
    StatusOffset = 0x06,
    RevisionOffset = 0x08,
    ProgIfOffset = 0x09,
    SubClassOffset = 0x0A,
    ClassOffset = 0x0B,
    CacheLineOffset = 0x0C,
    HeaderTypeOffset = 0x0E,
    SubsystemVendorOffset = 0x2C,
    SubsystemIdOffset = 0x2E,
    CapabilityPointerOffset = 0x34,
    StandardHeaderSize = 0x40,
};

// Capability ids (PCI Code and ID Assignment Specification).
enum CapabilityId : std::uint8_t {
    CapPowerManagement = 0x01,
    CapAGP = 0x02,
    CapVPD = 0x03,
    CapSlotId = 0x04,
    CapMSI = 0x05,
    CapHotSwap = 0x06,
    CapPCIX = 0x07,
    CapPCIExpress = 0x10,
    CapMSIX = 0x11,
};

struct PCIConfigHeader {
    std::uint16_t vendorId = 0;
    std::uint16_t deviceId = 0;
    std::uint16_t command = 0;
    std::uint16_t status = 0;
    std::uint8_t revisionId = 0;
    std::uint8_t progIf = 0;
    std::uint8_t subClass = 0;
    std::uint8_t classCode = 0;
    std::uint8_t cacheLineSize = 0;
    std::uint8_t headerType = 0;          // low 7 bits: 0 device, 1 bridge, 2 CardBus
    std::uint16_t subsystemVendorId = 0;  // type 0 headers only
    std::uint16_t subsystemId = 0;
    std::vector<std::uint8_t> capabilities;  // ids in list order, as far as the bytes read reach
    // Maximum link speed of the PCI Express capability (1 = 2.5 GT/s, 2 = 5,
    // 3 = 8, ...), 0 without one or when its link register was not read.
    std::uint8_t pcieMaxLinkSpeed = 0;
};

// Decodes a configuration space image.  False (and `error` set) when fewer
// than the 64 bytes of the standard header are given.  A capability pointer
// or list entry outside the bytes given ends the list there.
bool parsePCIConfig(const std::uint8_t* data, std::size_t size, PCIConfigHeader& out, std::string& error);

// The fixed path of a function's configuration file (segment 0).
std::string configPath(int bus, int device, int function);

// Reads and decodes one function's configuration file through the path mapping.
bool readPCIConfig(int bus, int device, int function, PCIConfigHeader& out, std::string& error);

}  // namespace pci
}  // namespace VRK
