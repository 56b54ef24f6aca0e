// This machine's own /proc/bus/pci read by the configuration reader, checked
// against lspci -n: the same functions with the same vendor, device, class
// and revision.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "PCIConfig.h"
#include "RunProgram.h"
#include "SystemPaths.h"

namespace {

// Ordered by bus, then device, then function, so that std::set can keep the addresses unique.
struct Function {
    int bus, device, function;
    bool operator<(const Function& o) const {
        return std::tie(bus, device, function) < std::tie(o.bus, o.device, o.function);
    }
};

// Returns an empty set when the directory cannot be opened, which the test turns into a skip
// rather than a failure.
std::set<Function> functionsInProc() {
    std::set<Function> out;
    DIR* top = ::opendir("/proc/bus/pci");
    if (!top) return out;
    while (const dirent* b = ::readdir(top)) {
        unsigned bus;
        char rest;
        // Exactly one conversion means two hexadecimal digits with nothing after them. The entry
        // "devices" starts with the digits de, but the v then fills rest and the count becomes 2,
        // so it is passed over.
        if (std::sscanf(b->d_name, "%2x%c", &bus, &rest) != 1) continue;  // segment 0 only
        DIR* dir = ::opendir((std::string("/proc/bus/pci/") + b->d_name).c_str());
        if (!dir) continue;
        while (const dirent* f = ::readdir(dir)) {
            unsigned dev, fn;
            // The entries "." and ".." give no conversion and drop out here, while 1f.7 gives
            // device 31 and function 7.
            if (std::sscanf(f->d_name, "%2x.%1x", &dev, &fn) == 2)
                out.insert({static_cast<int>(bus), static_cast<int>(dev), static_cast<int>(fn)});
        }
        ::closedir(dir);
    }
    ::closedir(top);
    return out;
}

TEST(PCIRealMachine, ConfigurationHeadersAgreeWithLspci) {
    VRK::sys::setRoot("");
    const auto functions = functionsInProc();
    if (functions.empty()) GTEST_SKIP() << "this machine has no PCI bus in /proc/bus/pci";
    if (!vrktest::haveProgram("lspci")) GTEST_SKIP() << "lspci (pciutils) is not installed";
    const auto r = vrktest::runProgram({"lspci", "-n", "-D"});
    ASSERT_EQ(0, r.status) << r.out;

    std::istringstream in(r.out);
    std::string line;
    std::set<Function> seen;
    while (std::getline(in, line)) {
        // A line without a "(rev " part leaves rev at 0, the value then expected from the header.
        unsigned seg, bus, dev, fn, cls, vendor, device, rev = 0;
        // A line such as 0000:04:00.0 0200: 15b3:1007 fills all seven values. The class word
        // 0x0200 is split below into class 2 and subclass 0.
        if (std::sscanf(line.c_str(), "%x:%x:%x.%x %x: %x:%x", &seg, &bus, &dev, &fn, &cls, &vendor,
                        &device) != 7)
            continue;
        // The directory walk collected segment 0 only, so functions of other segments would spoil
        // the final count.
        if (seg != 0) continue;
        const auto p = line.find("(rev ");
        if (p != std::string::npos) std::sscanf(line.c_str() + p, "(rev %x)", &rev);
        SCOPED_TRACE(line);
        VRK::pci::PCIConfigHeader h;
        std::string error;
        ASSERT_TRUE(VRK::pci::readPCIConfig(static_cast<int>(bus), static_cast<int>(dev),
                                            static_cast<int>(fn), h, error))
            << error;
        EXPECT_EQ(vendor, h.vendorId);
        EXPECT_EQ(device, h.deviceId);
        EXPECT_EQ(cls >> 8, h.classCode);
        EXPECT_EQ(cls & 0xFF, h.subClass);
        EXPECT_EQ(rev, h.revisionId);
        seen.insert({static_cast<int>(bus), static_cast<int>(dev), static_cast<int>(fn)});
    }
    // The loop checks what lspci lists; equal counts also catch a function in /proc that lspci did
    // not report.
    EXPECT_EQ(functions.size(), seen.size());
}

}  // namespace
