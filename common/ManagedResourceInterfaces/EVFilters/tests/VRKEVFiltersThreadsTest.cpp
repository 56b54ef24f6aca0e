#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "SimState.h"
#include "TempServer.h"
#include "VRKEVFilters.h"

// Providers read and write their filters from request threads and workers at
// once, while others take and drop references on the shared handle.
TEST(EVFiltersThreads, ConcurrentReadersWritersAndReferences) {
    vrksim::TempServer server;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 40; ++i) {
                const VRK::EVFiltersGuard guard;
                std::vector<bool> flags;
                if (t % 2) {
                    EXPECT_EQ(VRK::VRKEVFilters::setPSEVFilter(std::vector<bool>(16, (i % 2) != 0)), 0);
                } else {
                    EXPECT_EQ(VRK::VRKEVFilters::getPSEVFilter(&flags), 0);
                    EXPECT_EQ(flags.size(), 16u);
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}
