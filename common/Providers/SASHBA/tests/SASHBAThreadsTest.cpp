// Worker passes while clients enumerate, get and follow associations of the
// SAS HBA classes on other threads: no race, every answer complete.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "CsmiSim.h"
#include "FilterDuringAPass.h"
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
    // The worker adds, hides and deletes a drive's objects while clients
    // read: the unassigned drive in bay 1 goes and comes back.
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            if (i % 3 == 0) {
                nlohmann::json doc = csmisim::description();
                doc["adapters"][0]["devices"][0]["present"] = i % 2 == 0;
                csmisim::storeDescription(doc);
            }
            s.performWork();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            s.enumerate("VRK_SASDiskDrive");
            s.associatorNames(system, "VRK_SASArraySystemDiskDrive");
            s.enumerate("VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity");
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i)
            if (s.enumerate("VRK_SASStorageVolume").size() != volumes) incomplete = true;
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            // With or without the drive in bay 1 (its disk drive, extent and
            // two carrier identities), never anything in between.
            const std::size_t n = s.associatorNames(system).size();
            if (n != parts && n != parts - 4) incomplete = true;
        }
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

// A worker pass holds the provider mutex while it delivers its events; a
// client's subscription made meanwhile is activated at once.  The pass is
// held inside its first delivery until the subscription returns (or, when
// the activation waits for the mutex, until a time-out lets the pass go).
TEST(SASHBAThreads, ActivatingAFilterDoesNotWaitForAWorkerPass) {
    SASHBASession s;
    s.names("VRK_SASArraySystem");
    s.enableIndications();
    // The standard server's first pass reports a drive and a box.
    EXPECT_TRUE(vrktest::subscribedDuringAPass(
        s.host(), [&] { s.performWork(); }, [&] { s.subscribe("VRK_SASIndication"); }))
        << "the subscription waited for the worker pass";
    EXPECT_EQ(vrktest::filterActivations(s.host(), "VRKSASHBA"), 1u);
}
