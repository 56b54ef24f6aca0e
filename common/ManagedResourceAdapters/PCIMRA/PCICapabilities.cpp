#include "PCICapabilities.h"

#include <algorithm>

namespace VRK {
namespace pci {

std::vector<PCICtrlCapabilityEnum> capabilitiesOf(const PCIConfigHeader& h) {
    std::vector<PCICtrlCapabilityEnum> out;
    auto add = [&out](PCICtrlCapabilityEnum c) {
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    if (h.status & 0x20) add(PCI_CAP_66MHZ);
    if (h.status & 0x40) add(PCI_CAP_USER_DEFINABLE_FEATURES);
    if (h.status & 0x80) add(PCI_CAP_FAST_BACK_TO_BACK);
    for (std::uint8_t id : h.capabilities) {
        // clang-format off
        switch (id) {
            case CapPCIX: add(PCI_CAP_PCIX); break;
            case CapPowerManagement: add(PCI_CAP_POWER_MANAGEMENT); break;
            case CapMSI:
            case CapMSIX: add(PCI_CAP_MSI); break;
            case CapAGP: add(PCI_CAP_AGP); break;
            case CapVPD: add(PCI_CAP_VPD); break;
            case CapSlotId: add(PCI_CAP_SLOT_ID); break;
            case CapHotSwap: add(PCI_CAP_HOT_SWAP); break;
            case CapPCIExpress:
                add(PCI_CAP_PCIE);
                if (h.pcieMaxLinkSpeed == 2) add(PCI_CAP_PCIE_GEN2);
                if (h.pcieMaxLinkSpeed >= 3) add(PCI_CAP_PCIE_GEN3);
                break;
            default: break;
        }
        // clang-format on
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace pci
}  // namespace VRK
