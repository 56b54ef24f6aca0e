// Requests while worker passes run, under ThreadSanitizer: every request and
// pass holds the provider mutex, and the senders' up-calls (IP endpoints,
// delivery, PostStatus) never come back into this provider.  A client's
// subscription does not wait for a pass.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FCHBASession.h"
#include "FilterDuringAPass.h"
#include "Subscriptions.h"

using namespace fctest;

namespace {

using namespace std::chrono_literals;

std::size_t possibleDeadlocks(FCHBASession& s) {
    return s.host()
        .recorder()
        .records([](const vrkcimom::Record& r) { return r.op == "possible deadlock"; })
        .size();
}

TEST(FCHBAThreads, RequestsDuringPasses) {
    FCHBASession s("standard", SessionOptions{true, 10s});
    s.startProvider();
    s.enableIndications();
    const CmpiCpp::CmpiObjectPath member = s.memberPath("20000A524B1047A1", "10:00:0A:52:4B:10:47:A1");
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 12; ++i) {
            vrksim::set("fc.adapters.0.ports.0.state", i % 2 ? 6 : 2);
            EXPECT_EQ(0u, s.performWork());
        }
        done = true;
    });
    std::thread reader([&] {
        while (!done) {
            EXPECT_EQ(2u, s.enumerate("VRK_FCHBAFCPort").size());
            EXPECT_EQ(2u, s.enumerate("VRK_FCHBAFCPortStatistics").size());
            s.get(s.collectionPath());
            s.associatorNames(s.collectionPath());
        }
    });
    std::thread writer([&] {
        bool included = false;
        while (!done) {
            s.setIncluded(member, included);
            included = !included;
        }
    });
    worker.join();
    reader.join();
    writer.join();
    EXPECT_EQ(0u, possibleDeadlocks(s));
    EXPECT_GE(s.indications().size(), 6u) << "the port's changes were reported";
}

TEST(FCHBAThreads, SendersWithAndWithoutTheEthernetPlugin) {
    for (const bool endpoints : {true, false}) {
        SCOPED_TRACE(endpoints);
        FCHBASession s("partitionable", SessionOptions{endpoints, 10s});
        s.startProvider();
        s.enableIndications();
        EXPECT_EQ(0u, s.performWork());
        const std::vector<Properties> sent = s.indications();
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ("6", sent[0].at("EventID"));
        const auto addresses = sent[0].find("NetworkAddresses");
        if (endpoints) {
            ASSERT_NE(addresses, sent[0].end());
            EXPECT_NE(addresses->second.find("192.0.2.10"), std::string::npos);
        }
        EXPECT_EQ(0u, possibleDeadlocks(s));
        EXPECT_EQ(1u, s.postedStatuses().size());
    }
}

// A worker pass holds the provider mutex while it delivers its events; a
// client's subscription made meanwhile is activated at once.  The pass is
// held inside its delivery until the subscription returns (or, when the
// activation waits for the mutex, until a time-out lets the pass go).
TEST(FCHBAThreads, ActivatingAFilterDoesNotWaitForAWorkerPass) {
    FCHBASession s("partitionable");
    s.startProvider();
    s.enableIndications();
    // The partitionable server's first pass reports its link-down port.
    EXPECT_TRUE(vrktest::subscribedDuringAPass(
        s.host(), [&] { EXPECT_EQ(0u, s.performWork()); },
        [&] { vrktest::subscribe(s.host(), s.hostName(), "VRK_FCHBAFCPortIndication"); }))
        << "the subscription waited for the worker pass";
    EXPECT_EQ(1u, vrktest::filterActivations(s.host(), "VRKFCHBA"));
}

}  // namespace
