// Requests and modifications while worker passes run, under
// ThreadSanitizer.  The senders' look-up of the IP endpoints comes back
// into this plug-in during a pass; up-calls run on host threads with a
// watchdog, so a pass that held the provider mutex across it would be
// recorded as a possible deadlock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "EthernetSession.h"

using namespace ethtest;

namespace {

using namespace std::chrono_literals;

TEST(EthernetThreads, RequestsAndModificationsDuringPasses) {
    EthernetSession s("standard");
    s.setHandOffLimit(10s);
    s.startProvider();
    s.enableIndications();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) {
            vrksim::set("nics.interfaces.2.link", i % 2 != 0);
            EXPECT_EQ(0u, s.performWork());
        }
        done = true;
    });
    std::thread reader([&] {
        while (!done) {
            EXPECT_EQ(6u, s.enumerate("VRK_EthernetPort").size());
            EXPECT_EQ(6u, s.enumerate("VRK_EthernetStatistics").size());
            s.get(s.numbered("VRK_IPProtocolEndpoint", "Name", 1));
            s.get(s.collectionPath());
            s.associatorNames(s.collectionPath());
        }
    });
    std::thread writer([&] {
        bool included = false;
        while (!done) {
            s.setIncluded(s.memberPath(1), included);
            included = !included;
        }
    });
    worker.join();
    reader.join();
    writer.join();
    EXPECT_EQ(0u, s.possibleDeadlocks());
    EXPECT_GE(s.events().size(), 9u) << "every link change of vmnic2 was reported";
}

TEST(EthernetThreads, TwoPassesRunOneAfterTheOther) {
    EthernetSession s("standard");
    s.setHandOffLimit(10s);
    s.startProvider();
    s.enableIndications();
    vrksim::set("nics.interfaces.0.link", false);
    std::thread a([&] { EXPECT_EQ(0u, s.performWork()); });
    std::thread b([&] { EXPECT_EQ(0u, s.performWork()); });
    a.join();
    b.join();
    EXPECT_EQ(std::vector<std::string>{"2"}, s.events()) << "one pass saw the change, the other nothing";
    EXPECT_EQ(2u, s.postedStatuses().size());
    EXPECT_EQ(0u, s.possibleDeadlocks());
}

}  // namespace
