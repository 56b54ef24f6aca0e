// This machine's PCI functions as the plug-in publishes them, against
// lspci: a working copy whose PCI list names this machine's functions and
// whose PCI tree is a copy of this machine's /proc/bus/pci.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "LspciCapabilities.h"
#include "PCISession.h"
#include "RunProgram.h"

using namespace pcitest;

namespace {

namespace fs = std::filesystem;

// "Slot", "Class", "Vendor", ... of each function of "lspci -n -vmm -D",
// by address.
std::map<std::string, std::map<std::string, std::string>> machineReadable(const std::string& out) {
    // Collects "Key:\tvalue" lines under the address of the latest "Slot" line. Fields that come
    // before the first slot are dropped, and the Slot line itself creates the entry, so a function
    // without other fields still counts.
    std::map<std::string, std::map<std::string, std::string>> functions;
    std::istringstream in(out);
    std::string line, slot;
    while (std::getline(in, line)) {
        // The blank line between two records has no ":\t" and is skipped. "Vendor:\t8086" gives
        // the key "Vendor" and the value "8086", which starts two characters after the colon.
        const auto tab = line.find(":\t");
        if (tab == std::string::npos) continue;
        const std::string key = line.substr(0, tab), value = line.substr(tab + 2);
        if (key == "Slot") slot = value;
        if (!slot.empty()) functions[slot][key] = value;
    }
    return functions;
}

unsigned hex(const std::string& text) { return static_cast<unsigned>(std::stoul(text, nullptr, 16)); }

}  // namespace

TEST(PCIProviderLspci, ThisMachineAgreesWithLspci) {
    if (!fs::exists("/proc/bus/pci/devices")) GTEST_SKIP() << "this machine has no PCI bus in /proc/bus/pci";
    if (!vrktest::haveProgram("lspci")) GTEST_SKIP() << "lspci (pciutils) is not installed";
    // -D prints the domain even when it is 0, which the four-part address scan below depends on;
    // -s "0000:" keeps both lspci runs to domain 0.
    const auto listed = vrktest::runProgram({"lspci", "-n", "-vmm", "-D", "-s", "0000:"});
    ASSERT_EQ(listed.status, 0) << listed.out;
    const auto functions = machineReadable(listed.out);
    if (functions.empty()) GTEST_SKIP() << "lspci lists no PCI function";

    PCISession s;
    const fs::path tree = fs::path(s.root()) / "proc/bus/pci";
    // The built-in server's own tree has to go first, or its functions would stay mixed with this
    // machine's.
    fs::remove_all(tree);
    fs::copy("/proc/bus/pci", tree, fs::copy_options::recursive);
    std::ofstream list(fs::path(s.root()) / "opt/qze/qze-vrk/pcilist.txt", std::ios::trunc);
    for (const auto& [address, fields] : functions) list << address << "\n   Address: " << address << "\n\n";
    list.close();

    std::map<std::string, CimObject> published;
    for (CimObject& d : s.enumerate("VRK_PCIDevice")) {
        // The key is taken before the object is moved from. A DeviceID published twice is kept
        // once by emplace.
        const std::string id = d.text("DeviceID");
        published.emplace(id, std::move(d));
    }
    ASSERT_EQ(published.size(), functions.size());
    for (const auto& [address, f] : functions) {
        SCOPED_TRACE(address);
        unsigned seg, bus, dev, fn;
        ASSERT_EQ(std::sscanf(address.c_str(), "%x:%x:%x.%x", &seg, &bus, &dev, &fn), 4);
        char id[64];
        // Bus is hexadecimal but device is decimal in the DeviceID: address 0000:3a:1f.2 becomes
        // "QZX:VRK_PCIDevice:0000:3a:31.2".
        std::snprintf(id, sizeof id, "QZX:VRK_PCIDevice:%04x:%02x:%02d.%d", seg, bus, dev, fn);
        const auto found = published.find(id);
        ASSERT_NE(found, published.end()) << id;
        const CimObject& d = found->second;
        EXPECT_EQ(d.text("VendorID"), std::to_string(hex(f.at("Vendor"))));
        EXPECT_EQ(d.text("PCIDeviceID"), std::to_string(hex(f.at("Device"))));
        // lspci gives class and subclass as one number: "0604" is published as ClassCode 6 and
        // SubClassCode 4.
        EXPECT_EQ(d.text("ClassCode"), std::to_string(hex(f.at("Class")) >> 8));
        EXPECT_EQ(d.text("SubClassCode"), std::to_string(hex(f.at("Class")) & 0xFF));
        // A record without a "Rev" line is taken as revision 0.
        EXPECT_EQ(d.text("RevisionID"), std::to_string(f.count("Rev") ? hex(f.at("Rev")) : 0));
        if (f.count("SVendor")) {
            EXPECT_EQ(d.text("SubsystemVendorID"), std::to_string(hex(f.at("SVendor"))));
            EXPECT_EQ(d.text("SubsystemID"), std::to_string(hex(f.at("SDevice"))));
        }
    }

    const auto verbose = vrktest::runProgram({"lspci", "-vv", "-s", "0000:"});
    ASSERT_EQ(verbose.status, 0) << verbose.out;
    int compared = 0;
    for (const vrktest::LspciFunction& f : vrktest::parseLspciCapabilities(verbose.out)) {
        // A function whose capabilities lspci could not read gives nothing to compare with.
        if (!f.readable) continue;
        char id[64];
        std::snprintf(id, sizeof id, "QZX:VRK_PCIDevice:0000:%02x:%02d.%d", f.bus, f.device, f.function);
        SCOPED_TRACE(id);
        const auto found = published.find(id);
        ASSERT_NE(found, published.end());
        // Capabilities 1, 5 and 16 are expected as "{1,5,16}"; an empty list is expected as an
        // absent property, not as "{}".
        std::string want = "{";
        for (std::size_t i = 0; i < f.capabilities.size(); ++i)
            want += (i ? "," : "") + std::to_string(f.capabilities[i]);
        want += "}";
        EXPECT_EQ(found->second.text("Capabilities"), f.capabilities.empty() ? "<absent>" : want);
        ++compared;
    }
    // The identity checks above have already run by now; the skip only reports that no capability
    // list was compared.
    if (compared == 0) GTEST_SKIP() << "lspci could read no capability list (not root?)";
}
