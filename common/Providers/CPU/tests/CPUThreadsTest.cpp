// The worker's status post and its events while clients read the
// collection and the processors on other threads: the member lists are
// always complete and every event is sent once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "CPUSession.h"
#include "SimState.h"

using namespace cpuplugin;

// Two workers and two readers share one session, ten rounds each, so 20 worker passes overlap 20
// reads of the collection.
TEST(CPUThreads, WorkerRunsWhileClientsReadTheCollection) {
    CPUSession session("partitionable");
    vrksim::set(
        "bmc.rkl",
        vrksim::json::array({{{"class", 5}, {"code", 9}, {"locationKind", 1}, {"socket", 2}, {"slot", 1}}}));
    session.createFlagFile("/tmp/VRK.heartbeats");
    // This also starts the host, on the main thread and after the server was changed; the threads
    // then find it running.
    session.enableIndications();

    constexpr int rounds = 10;
    // Atomic because both readers may set it; it is checked once, after the join.
    std::atomic<bool> incomplete{false};
    std::vector<std::thread> threads;
    for (int worker = 0; worker < 2; ++worker)
        threads.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) session.performWork();
        });
    for (int reader = 0; reader < 2; ++reader)
        threads.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) {
                const auto collection = session.get(session.collectionPath());
                if (collection.text("GroupOperationalStatus") != "{5,2,5,2}") incomplete = true;
                if (collection.text("GroupStatusDescriptions") !=
                    "{Predicted failure,OK,Predicted failure,OK}")
                    incomplete = true;
                if (session.names("VRK_Processor").size() != 3) incomplete = true;
                // The result is dropped: the call adds an association request to the load.
                session.associatorNames(session.collectionPath(), "VRK_MemberOfProcessorCollection");
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_FALSE(incomplete);

    std::size_t predicted = 0, heartBeats = 0;
    for (const std::string& id : eventIds(session.indications())) {
        predicted += id == "3";
        heartBeats += id == "100";
    }
    // The failure is reported once although 20 passes see it.
    EXPECT_EQ(predicted, 1u);
    // Heartbeats, in contrast, come once per pass: 2 workers times 10 rounds make 20, and the
    // status posts below match that count.
    EXPECT_EQ(heartBeats, 2u * rounds);
    const auto posted = session.postedStatuses();
    ASSERT_EQ(posted.size(), 2u * rounds);
    for (const auto& p : posted) EXPECT_EQ(p, (std::pair<std::string, int>{"VRK_ProcessorCollection", 5}));
}
