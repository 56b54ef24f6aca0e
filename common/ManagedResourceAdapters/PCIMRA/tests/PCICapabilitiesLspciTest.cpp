// The capability codes derived from configuration headers agree with what
// lspci -vvv reads from the same headers: the reference server's fixture
// tree (through lspci's /proc reader) and this machine's own /proc/bus/pci.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LspciCapabilities.h"
#include "PCICapabilities.h"
#include "RunProgram.h"
#include "SystemPaths.h"

namespace {

void compare(const std::vector<std::string>& lspci, const std::string& root) {
    if (!vrktest::haveProgram("lspci")) GTEST_SKIP() << "lspci (pciutils) is not installed";
    const auto r = vrktest::runProgram(lspci);
    ASSERT_EQ(0, r.status) << r.out;
    const auto blocks = vrktest::parseLspciCapabilities(r.out);
    if (blocks.empty()) GTEST_SKIP() << "lspci lists no PCI function";
    VRK::sys::setRoot(root);
    int compared = 0;
    for (const vrktest::LspciFunction& b : blocks) {
        if (!b.readable) continue;  // lspci saw only the standard header
        SCOPED_TRACE(std::to_string(b.bus) + ":" + std::to_string(b.device) + "." +
                     std::to_string(b.function));
        VRK::pci::PCIConfigHeader h;
        std::string error;
        ASSERT_TRUE(VRK::pci::readPCIConfig(b.bus, b.device, b.function, h, error)) << error;
        EXPECT_EQ(b.capabilities, VRK::pci::capabilitiesOf(h));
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
