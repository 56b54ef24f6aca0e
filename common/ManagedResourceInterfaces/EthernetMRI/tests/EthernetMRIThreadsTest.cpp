// Native reads from two threads, each with an interface layer of its own:
// the driver-management globals are never used by both at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "EthernetMRI.h"
#include "TempServer.h"
#include "VmkMgmtControl.h"

namespace {

TEST(NativeReadsThreads, TwoThreadsNeverOverlapAHandle) {
    vrksim::TempServer copy(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
    vmkmgmtsim::resetHandleCounts();
    auto reader = [](const char* name) {
        Logger log(std::string("Test:") + name);
        EthernetMRI mri(log);
        ASSERT_EQ(0, mri.get_network_data());
        for (int i = 0; i < 20; ++i) {
            ASSERT_NE(nullptr, mri._get_eth_stats(name));
            ASSERT_NE(nullptr, mri._get_link_status(name));
        }
    };
    std::thread a(reader, "vmnic2"), b(reader, "vmnic4");
    a.join();
    b.join();
    const vmkmgmtsim::HandleCounts c = vmkmgmtsim::handleCounts();
    EXPECT_GT(c.opens, 80u);
    EXPECT_EQ(c.opens, c.closes);
    EXPECT_EQ(1u, c.maxOpen);
    EXPECT_TRUE(vrksim::calls("vmkmgmt.refused").empty());
}

}  // namespace
