#include "PCIConfig.h"

#include <cstdio>

#include "FileRead.h"
#include "SystemPaths.h"

namespace VRK {
namespace pci {

namespace {

constexpr std::size_t kConfigSpace = 4096;
// A list longer than this is a loop: the 192 bytes after the header hold at most 48 entries.
constexpr int kMaxCapabilities = 48;
constexpr std::size_t kPcieLinkCapabilities = 0x0C;

std::uint16_t word(const std::uint8_t* d, std::size_t off) {
    return static_cast<std::uint16_t>(d[off] | (d[off + 1] << 8));
}

}  // namespace

bool parsePCIConfig(const std::uint8_t* data, std::size_t size, PCIConfigHeader& out, std::string& error) {
    out = PCIConfigHeader();
    if (data == nullptr || size < StandardHeaderSize) {
        error = "configuration header is " + std::to_string(data ? size : 0) + " bytes, below 64";
        return false;
    }
    out.vendorId = word(data, VendorIdOffset);
    out.deviceId = word(data, DeviceIdOffset);
    out.command = word(data, CommandOffset);
    out.status = word(data, StatusOffset);
    out.revisionId = data[RevisionOffset];
    out.progIf = data[ProgIfOffset];
    out.subClass = data[SubClassOffset];
    out.classCode = data[ClassOffset];
    out.cacheLineSize = data[CacheLineOffset];
    out.headerType = data[HeaderTypeOffset];
    if ((out.headerType & 0x7F) == 0) {
        out.subsystemVendorId = word(data, SubsystemVendorOffset);
        out.subsystemId = word(data, SubsystemIdOffset);
    }

    // Status bit 4: a capability list starts at the pointer (CardBus bridges keep it at 14h).
    if ((out.status & 0x10) == 0) return true;
    const std::size_t pointerOffset =
        (out.headerType & 0x7F) == 2 ? std::size_t{0x14} : std::size_t{CapabilityPointerOffset};
    std::size_t p = data[pointerOffset] & 0xFC;
    for (int n = 0; n < kMaxCapabilities && p >= StandardHeaderSize && p + 2 <= size; ++n) {
        const std::uint8_t id = data[p];
        if (id == 0xFF) break;  // all ones: a function that does not answer
        out.capabilities.push_back(id);
        if (id == CapPCIExpress && p + kPcieLinkCapabilities + 4 <= size)
            out.pcieMaxLinkSpeed = data[p + kPcieLinkCapabilities] & 0x0F;
        p = data[p + 1] & 0xFC;
    }
    return true;
}

std::string configPath(int bus, int device, int function) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/bus/pci/%02x/%02x.%x", bus & 0xFF, device & 0x1F,
                  function & 0x07);
    return path;
}

bool readPCIConfig(int bus, int device, int function, PCIConfigHeader& out, std::string& error) {
    const std::string path = VRK::sys::mapPath(configPath(bus, device, function));
    std::vector<std::uint8_t> bytes;
    if (!VRK::sys::readFileBounded(path, kConfigSpace, bytes, error)) {
        out = PCIConfigHeader();
        return false;
    }
    if (!parsePCIConfig(bytes.data(), bytes.size(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace pci
}  // namespace VRK
