// The capability codes of a function, from its configuration header.
#pragma once

#include <vector>

#include "PCIConfig.h"
#include "PCIMRAEnums.h"

namespace VRK {
namespace pci {

// In code order: status bits 5, 6, 7 (66 MHz, user-definable features, fast
// back-to-back), then the capability list (PCI-X, power management, MSI or
// MSI-X, AGP, vital product data, slot identification, hot swap, PCI
// Express; Gen2 for a 5 GT/s link, Gen3 for 8 GT/s or more).
std::vector<PCICtrlCapabilityEnum> capabilitiesOf(const PCIConfigHeader& header);

}  // namespace pci
}  // namespace VRK
