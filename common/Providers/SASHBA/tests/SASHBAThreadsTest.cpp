// Worker passes while clients enumerate, get and follow associations of the
// SAS HBA classes on other threads: no race, every answer complete.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "SASHBASession.h"

using namespace sastest;

TEST(SASHBAThreads, WorkerPassesWhileClientsRead) {
    SASHBASession s;
    const std::size_t volumes = s.names("VRK_SASStorageVolume").size();
    ASSERT_GT(volumes, 0u);
    const CmpiCpp::CmpiObjectPath system = s.enumerate("VRK_SASArraySystem").at(0).path();
    const std::size_t parts = s.associatorNames(system).size();

    constexpr int rounds = 10;
    std::atomic<bool> incomplete{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) s.performWork();
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i)
            if (s.enumerate("VRK_SASStorageVolume").size() != volumes) incomplete = true;
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i)
            if (s.associatorNames(system).size() != parts) incomplete = true;
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            s.get(s.collectionPath());
            s.enumerate("VRK_SASPrimordialPool");
        }
    });
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(incomplete);
}
