#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "SimState.h"
#include "TempServer.h"
#include "VRKPhysloc.h"

// Several providers render locations while others start and stop the helper.
TEST(PhyslocThreads, ConcurrentTextsAndReferences) {
    vrksim::TempServer server(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([t] {
            physloc_t slot = {{0x85, 0xFF, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
            for (int i = 0; i < 25; ++i) {
                if (t % 3 == 0) {
                    VRK::VRKPhysloc::init(255);
                    VRK::VRKPhysloc::close(255);
                } else if (t % 3 == 1) {
                    EXPECT_EQ(VRK::VRKPhysloc::physlocToHWLocation(slot), "Slot=3");
                } else {
                    EXPECT_EQ(VRK::VRKPhysloc::physlocToUniqueID("VRK_PCIDevice", slot, 1),
                              "QZX:VRK_PCIDevice:3");
                    VRK::VRKPhysloc::getPhyslocFromPCITuple(pcidev_t{0, 4, 0, 0});
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}
