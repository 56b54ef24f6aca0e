// The capability codes derived from configuration headers agree with what
// lspci -vvv reads from the same headers: the reference server's fixture
// tree (through lspci's /proc reader) and this machine's own /proc/bus/pci.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PCICapabilities.h"
#include "RunProgram.h"
#include "SystemPaths.h"

namespace {

struct Block {
    int bus = 0, device = 0, function = 0;
    std::vector<PCICtrlCapabilityEnum> expected;
    bool readable = true;
};

void add(std::vector<PCICtrlCapabilityEnum>& v, PCICtrlCapabilityEnum c) {
    for (auto x : v)
        if (x == c) return;
    v.push_back(c);
}

// What lspci -vvv shows, turned into the adapter's codes.
std::vector<Block> parseLspci(const std::string& out) {
    std::vector<Block> blocks;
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
        auto& e = blocks.back().expected;
        if (line.find("\tStatus: Cap") == 0) {
            if (line.find("66MHz+") != std::string::npos) add(e, PCI_CAP_66MHZ);
            if (line.find("UDF+") != std::string::npos) add(e, PCI_CAP_USER_DEFINABLE_FEATURES);
            if (line.find("FastB2B+") != std::string::npos) add(e, PCI_CAP_FAST_BACK_TO_BACK);
        }
        if (line.find("access denied") != std::string::npos) blocks.back().readable = false;
        const auto cap = line.find("\tCapabilities: [");
        if (cap != 0) {
            if (line.find("\t\tLnkCap:") == 0) {
                if (line.find("Speed 5GT/s") != std::string::npos) add(e, PCI_CAP_PCIE_GEN2);
                if (line.find("Speed 8GT/s") != std::string::npos || line.find("Speed 16GT/s") != std::string::npos ||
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
    for (auto& b : blocks) std::sort(b.expected.begin(), b.expected.end());
    return blocks;
}

void compare(const std::vector<std::string>& lspci, const std::string& root) {
    if (!vrktest::haveProgram("lspci")) GTEST_SKIP() << "lspci (pciutils) is not installed";
    const auto r = vrktest::runProgram(lspci);
    ASSERT_EQ(0, r.status) << r.out;
    const auto blocks = parseLspci(r.out);
    if (blocks.empty()) GTEST_SKIP() << "lspci lists no PCI function";
    VRK::sys::setRoot(root);
    int compared = 0;
    for (const Block& b : blocks) {
        if (!b.readable) continue;  // lspci saw only the standard header
        SCOPED_TRACE(std::to_string(b.bus) + ":" + std::to_string(b.device) + "." + std::to_string(b.function));
        VRK::pci::PCIConfigHeader h;
        std::string error;
        ASSERT_TRUE(VRK::pci::readPCIConfig(b.bus, b.device, b.function, h, error)) << error;
        EXPECT_EQ(b.expected, VRK::pci::capabilitiesOf(h));
        ++compared;
    }
    VRK::sys::setRoot("");
    if (compared == 0) GTEST_SKIP() << "lspci could read no capability list (not root?)";
}

TEST(PCICapabilitiesLspci, StandardServerFixture) {
    const std::string root = std::string(VRK_SOURCE_DIR) + "/sim/servers/standard";
    compare({"lspci", "-A", "linux-proc", "-O", "proc.path=" + root + "/proc/bus/pci", "-vvv"}, root);
}

TEST(PCICapabilitiesLspci, ThisMachine) {
    compare({"lspci", "-vvv", "-s", "0000:"}, "");  // segment 0, as /proc/bus/pci/BB/DD.F holds it
}

}  // namespace
