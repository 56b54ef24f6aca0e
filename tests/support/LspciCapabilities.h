// What "lspci -vv" prints about each PCI function's capabilities, turned
// into the capability codes the PCI data adapter publishes, for tests that
// compare the two.
#pragma once

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PCIMRAEnums.h"

namespace vrktest {

struct LspciFunction {
    int bus = 0, device = 0, function = 0;
    std::vector<PCICtrlCapabilityEnum> capabilities;  // sorted
    // False when lspci could not read the capability list (not root).
    bool readable = true;
};

inline std::vector<LspciFunction> parseLspciCapabilities(const std::string& out) {
    std::vector<LspciFunction> blocks;
    auto add = [](std::vector<PCICtrlCapabilityEnum>& v, PCICtrlCapabilityEnum c) {
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    };
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        unsigned b, d, f;
        if (!line.empty() && line[0] != '\t' && std::sscanf(line.c_str(), "%x:%x.%x", &b, &d, &f) == 3) {
            blocks.emplace_back();
            blocks.back().bus = static_cast<int>(b);
            blocks.back().device = static_cast<int>(d);
            blocks.back().function = static_cast<int>(f);
            continue;
        }
        if (blocks.empty()) continue;
        auto& e = blocks.back().capabilities;
        if (line.find("\tStatus: Cap") == 0) {
            if (line.find("66MHz+") != std::string::npos) add(e, PCI_CAP_66MHZ);
            if (line.find("UDF+") != std::string::npos) add(e, PCI_CAP_USER_DEFINABLE_FEATURES);
            if (line.find("FastB2B+") != std::string::npos) add(e, PCI_CAP_FAST_BACK_TO_BACK);
        }
        if (line.find("access denied") != std::string::npos) blocks.back().readable = false;
        if (line.find("\tCapabilities: [") != 0) {
            if (line.find("\t\tLnkCap:") == 0) {
                if (line.find("Speed 5GT/s") != std::string::npos) add(e, PCI_CAP_PCIE_GEN2);
                if (line.find("Speed 8GT/s") != std::string::npos ||
                    line.find("Speed 16GT/s") != std::string::npos ||
                    line.find("Speed 32GT/s") != std::string::npos)
                    add(e, PCI_CAP_PCIE_GEN3);
            }
            continue;
        }
        const std::string name = line.substr(line.find(']') + 2);
        if (name.rfind("Power Management", 0) == 0) add(e, PCI_CAP_POWER_MANAGEMENT);
        if (name.rfind("MSI:", 0) == 0 || name.rfind("MSI-X:", 0) == 0) add(e, PCI_CAP_MSI);
        if (name.rfind("Vital Product Data", 0) == 0) add(e, PCI_CAP_VPD);
        if (name.rfind("PCI-X", 0) == 0) add(e, PCI_CAP_PCIX);
        if (name.rfind("AGP", 0) == 0) add(e, PCI_CAP_AGP);
        if (name.rfind("Slot ID", 0) == 0) add(e, PCI_CAP_SLOT_ID);
        if (name.rfind("CompactPCI hot-swap", 0) == 0) add(e, PCI_CAP_HOT_SWAP);
        if (name.rfind("Express", 0) == 0) add(e, PCI_CAP_PCIE);
    }
    for (auto& b : blocks) std::sort(b.capabilities.begin(), b.capabilities.end());
    return blocks;
}

}  // namespace vrktest
