// libFuzzer target: any bytes as a PCI configuration file and as the
// install directory's text files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "PCIConfig.h"
#include "PCIInstallFiles.h"
#include "PCISlotTable.h"

// Gives the same bytes to each parser in turn. Adding the results into `sum`, which the return
// value depends on, keeps the calls in use.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VRK::pci::PCIConfigHeader header;
    std::string error;
    std::size_t sum = 0;
    if (VRK::pci::parsePCIConfig(data, size, header, error)) sum += header.capabilities.size();
    // Built with an explicit size because the input has no terminator and may hold zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    sum += VRK::pci::parsePCIList(text).size() + VRK::pci::parseNICList(text).size();
    VRK::pci::PCINames names;
    names.parse(text);
    sum += names.vendorName(0x15B3).size();
    VRK::pci::PCIAddress address;
    sum += VRK::pci::parsePCIAddress(text, address);
    VRK::pci::PCISlot slot;
    sum += VRK::pci::parsePartitionableDesignation(text, slot);
    return sum == static_cast<std::size_t>(-1) ? 1 : 0;
}
