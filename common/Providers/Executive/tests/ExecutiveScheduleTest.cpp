/*
 * Runs the executive's tick loop against scripted steps and checks on which ticks it discovers
 * workers, calls them, subscribes and checks the host name. FakeSteps answers the loop from the
 * shared ExecutiveTicks count and records the tick of each callback; a test runs the loop to its
 * end and then compares the records. The fixture installs a fast clock, so thousands of simulated
 * seconds need no real waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "ExecutiveSchedule.h"
#include "LogCapture.h"
#include "TestClocks.h"

namespace {

using VRK::ExecutiveWorker;

// The stagger is a head start on the interval: with interval 30 and stagger 16 the first call
// comes on the 14th count.
ExecutiveWorker worker(const std::string& name, int interval, int stagger) {
    ExecutiveWorker w;
    w.providerName = name;
    w.pollInterval = interval;
    w.tickCounter = stagger;
    return w;
}

// Steps that find `found` on tick `discoveryTick` and stop after `lastTick`.
struct FakeSteps : VRK::ExecutiveTickSteps {
    FakeSteps(VRK::ExecutiveTicks& t, std::vector<ExecutiveWorker> f, uint64_t discoveryTick,
              uint64_t lastTick)
        : ticks(t), found(std::move(f)), discoveryTick(discoveryTick), lastTick(lastTick) {}

    // Strictly greater, so lastTick still does its work and the run stops on the tick after it.
    bool stopRequested() override { return ticks.tickCount() > lastTick; }
    bool hasWorkers() override { return !workers.empty(); }
    bool findWorkers() override {
        discoveries.push_back(ticks.tickCount());
        if (failDiscovery) return false;
        // Copies the list, so each worker starts counting from its stagger on the discovery tick,
        // however late that is.
        if (ticks.tickCount() >= discoveryTick) workers = found;
        return true;
    }
    void autoSubscribe() override { subscriptions.push_back(ticks.tickCount()); }
    void checkHostName() override { hostChecks.push_back(ticks.tickCount()); }
    void runWorkers() override {
        // By reference, so the count kept in each worker lasts from tick to tick; a copy would
        // start from the stagger every time.
        for (auto& w : workers)
            if (VRK::scheduleWorker(w)) calls.push_back({ticks.tickCount(), w.providerName});
    }
    std::vector<uint64_t> callTicks(const std::string& name, std::size_t n) const {
        std::vector<uint64_t> out;
        for (auto& c : calls)
            if (c.second == name && out.size() < n) out.push_back(c.first);
        return out;
    }

    // A reference, because the loop advances this same object; a copy would never show a new tick.
    VRK::ExecutiveTicks& ticks;
    std::vector<ExecutiveWorker> found, workers;
    uint64_t discoveryTick, lastTick;
    bool failDiscovery = false;
    std::vector<uint64_t> discoveries, subscriptions, hostChecks;
    std::vector<std::pair<uint64_t, std::string>> calls;
};

class ExecutiveScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { VRK::sys::setClock(&clock_); }
    // clock_ is destroyed after TearDown, so the global pointer to it has to be cleared first.
    void TearDown() override { VRK::sys::setClock(nullptr); }
    vrktest::FastClock clock_;
    Logger logger_{"VRKExecutive"};
};

}  // namespace

TEST_F(ExecutiveScheduleTest, FirstAndLaterCallsFollowIntervalAndStagger) {
    struct Case {
        int interval, stagger;
        std::vector<uint64_t> ticks;
    };
    // The first call comes on tick interval minus stagger, but not before tick 1: 30 - 16 = 14,
    // while 30 with 36 gives 1. Surplus stagger is not carried over, as the next call is still on
    // 31, and interval 0 acts like 1.
    const std::vector<Case> cases = {
        {30, 0, {30, 60, 90}}, {30, 16, {14, 44, 74}}, {30, 29, {1, 31, 61}},
        {30, 30, {1, 31, 61}}, {10, 34, {1, 11, 21}},  {40, 0, {40, 80, 120}},
        {1, 0, {1, 2, 3}},     {0, 0, {1, 2, 3}},      {30, 36, {1, 31, 61}},
    };
    std::vector<ExecutiveWorker> found;
    for (std::size_t i = 0; i < cases.size(); ++i)
        found.push_back(worker("w" + std::to_string(i), cases[i].interval, cases[i].stagger));
    VRK::ExecutiveTicks ticks;
    FakeSteps steps(ticks, found, 1, 130);
    EXPECT_EQ(VRK::runExecutiveTicks(steps, ticks, logger_), VRK::ExecutiveEnd::Stopped);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(steps.callTicks("w" + std::to_string(i), 3), cases[i].ticks)
            << "interval " << cases[i].interval << ", stagger " << cases[i].stagger;
    EXPECT_EQ(clock_.sleeps(), 131u);  // one 1000 ms sleep per tick, the stopping tick included
}

TEST_F(ExecutiveScheduleTest, DiscoveryRepeatsUntilFoundAndCountsFromThatTick) {
    VRK::ExecutiveTicks ticks;
    // Tick 5 finds the workers and is already their first count, so the 14 counts left by 30 - 16
    // end on tick 18.
    FakeSteps steps(ticks, {worker("a", 30, 16), worker("b", 30, 16)}, 5, 100);
    VRK::runExecutiveTicks(steps, ticks, logger_);
    EXPECT_EQ(steps.discoveries, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(steps.callTicks("a", 3), (std::vector<uint64_t>{18, 48, 78}));
    // Same tick: list order.
    ASSERT_GE(steps.calls.size(), 2u);
    EXPECT_EQ(steps.calls[0], (std::pair<uint64_t, std::string>{18, "a"}));
    EXPECT_EQ(steps.calls[1], (std::pair<uint64_t, std::string>{18, "b"}));
}

TEST_F(ExecutiveScheduleTest, SubscriptionOnceOnTick30AndHostChecksOnTheirCadence) {
    VRK::ExecutiveTicks ticks;
    FakeSteps steps(ticks, {}, 1000000, 2100);  // nothing is ever found
    VRK::runExecutiveTicks(steps, ticks, logger_);
    EXPECT_EQ(steps.subscriptions, (std::vector<uint64_t>{30}));
    EXPECT_EQ(steps.discoveries.size(), 2100u);
    std::vector<uint64_t> expected;
    // Checks come every 31 ticks up to tick 1200, the last on 38 * 31 = 1178. After that the
    // spacing is 301: 1479, 1780, 2081.
    for (uint64_t t = 31; t <= 1200; t += 31) expected.push_back(t);
    EXPECT_EQ(expected.back(), 1178u);
    for (uint64_t t = 1479; t <= 2100; t += 301) expected.push_back(t);
    EXPECT_EQ(steps.hostChecks, expected);
}

TEST_F(ExecutiveScheduleTest, TickCountHoldsAtItsLimitAndHostChecksKeepTheirSpacing) {
    VRK::ExecutiveTicks ticks;
    ticks.setForTest(VRK::ExecutiveTicks::kTickLimit - 2, 0);
    struct Steps : FakeSteps {
        using FakeSteps::FakeSteps;
        // Counts its own calls, since tickCount stops rising at the limit and comparing it with a
        // last tick could not end the run. 700 lies past the second check at 602 and short of a
        // third at 903.
        int n = 0;
        bool stopRequested() override { return ++n > 700; }
    } steps(ticks, {}, 1000000, 0);
    VRK::runExecutiveTicks(steps, ticks, logger_);
    EXPECT_EQ(ticks.tickCount(), VRK::ExecutiveTicks::kTickLimit);
    EXPECT_EQ(steps.hostChecks.size(), 2u);  // on the 301st and the 602nd tick
}

TEST_F(ExecutiveScheduleTest, DiscoveryFailureEndsTheThread) {
    LogCapture log;
    VRK::ExecutiveTicks ticks;
    FakeSteps steps(ticks, {}, 1, 100);
    steps.failDiscovery = true;
    EXPECT_EQ(VRK::runExecutiveTicks(steps, ticks, logger_), VRK::ExecutiveEnd::DiscoveryFailed);
    // The tick is counted before discovery runs, so a failure on the first tick leaves 1, not 0.
    EXPECT_EQ(ticks.tickCount(), 1u);
    EXPECT_TRUE(log.contains("_findWorkers::failed with an error"));
}

// Ticks keep to whole seconds from the start while their work takes time;
// a tick whose work overran the next deadline is followed at once, and one
// that overran a whole tick drops the ticks it missed.
TEST_F(ExecutiveScheduleTest, TicksKeepTheirPeriodAgainstDeadlines) {
    struct TimedSteps : FakeSteps {
        TimedSteps(VRK::ExecutiveTicks& t, vrktest::FastClock& c) : FakeSteps(t, {}, 1000000, 8), clock(c) {}
        void runWorkers() override {
            at.push_back(clock.nowMicroseconds() - start);
            unsigned long long work = 400000;            // 0.4 s every tick
            if (ticks.tickCount() == 3) work = 1400000;  // past tick 4's deadline
            if (ticks.tickCount() == 5) work = 2500000;  // past tick 6's and 7's
            clock.advanceMicroseconds(work);
        }
        vrktest::FastClock& clock;
        // Must stay declared after clock, because its initializer reads through that reference.
        unsigned long long start = clock.nowMicroseconds();
        std::vector<unsigned long long> at;
    };
    VRK::ExecutiveTicks ticks;
    TimedSteps steps(ticks, clock_);
    VRK::runExecutiveTicks(steps, ticks, logger_);
    // Tick 3 ends at 3.0 + 1.4 = 4.4 s, so tick 4 follows at once and tick 5 is back on 5.0. Tick
    // 5 ends at 7.5, past two deadlines; one tick follows at once and the period restarts from
    // there with 8.5 and 9.5.
    EXPECT_EQ(steps.at, (std::vector<unsigned long long>{1000000, 2000000, 3000000, 4400000, 5000000, 7500000,
                                                         8500000, 9500000}));
}

// An interrupted sleep ends the run at once, without counting a tick.
TEST_F(ExecutiveScheduleTest, AnInterruptionEndsTheSleepAndTheRun) {
    VRK::sys::setClock(nullptr);  // the real clock: a tick would take a second
    VRK::ExecutiveTicks ticks;
    struct Steps : FakeSteps {
        using FakeSteps::FakeSteps;
        std::atomic<bool> stop{false};
        bool stopRequested() override { return stop.load(); }
    } steps(ticks, {}, 1000000, 0);
    VRK::sys::SleepInterrupt wake;
    steps.stop.store(true);
    // The interrupt comes before the loop goes to sleep, so it has to be remembered, not just wake
    // a sleeper that is already waiting.
    wake.interrupt();
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(VRK::runExecutiveTicks(steps, ticks, logger_, wake), VRK::ExecutiveEnd::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_EQ(ticks.tickCount(), 0u);
}
