// Entry points called from many threads at once build one chain.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Host.h"
#include "SkeletonTestSupport.h"

// Eight threads ask for the instance table at once; all must get the same pointer, from one
// registry entry holding one reference per call.
TEST(ProviderSkeletonThreadsTest, ConcurrentEntryCallsShareOneProvider) {
    vrkcimom::Host host(skeletontest::fixtureHostConfig());
    skeletontest::FixturePlugin plugin("libVRKSkeletonFixture.so");
    constexpr int threads = 8;
    // Sized up front: each thread writes only its own element, so no lock is needed.
    std::vector<CMPIInstanceMI*> tables(threads, nullptr);
    std::vector<std::thread> callers;
    for (int i = 0; i < threads; ++i)
        callers.emplace_back([&, i] { tables[i] = plugin.instanceMI(host.broker(), "VRKSkeletonFixture"); });
    for (auto& caller : callers) caller.join();
    for (CMPIInstanceMI* table : tables) EXPECT_EQ(table, tables[0]);
    EXPECT_EQ(plugin.registrySize(), 1u);
    EXPECT_EQ(plugin.storedProvider()->getRefcount(), threads);
}
