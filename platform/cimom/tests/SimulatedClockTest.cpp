// The simulated clock with more than one sleeper: a thread that sleeps long
// (a plug-in's poll thread) must not end a step of the run before a
// ticking thread has ticked up to the step's limit.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SimulatedClock.h"

namespace {

const unsigned long long second = 1000000ULL;

TEST(SimulatedClock, AStepWaitsForTheTickerWhileALongSleeperWaitsPastIt) {
    vrkcimom::SimulatedClock clock(0);
    std::atomic<int> ticks{0};
    std::atomic<bool> stop{false}, started{false};
    VRK::sys::SleepInterrupt longSleep, tickSleep;
    std::thread sleeper([&] {
        while (!stop) clock.sleepUntil(clock.nowMicroseconds() + 120 * second, longSleep);
    });
    std::thread ticker([&] {
        clock.sleepUntil(0, tickSleep);
        started = true;
        while (!stop) {
            // Some work between ticks that takes real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (clock.sleepUntil(clock.nowMicroseconds() + second, tickSleep)) ++ticks;
        }
    });
    while (!started) std::this_thread::yield();
    clock.runTo(10 * second, std::chrono::milliseconds(5000));
    EXPECT_EQ(ticks.load(), 10);
    clock.runTo(30 * second, std::chrono::milliseconds(5000));
    EXPECT_EQ(ticks.load(), 30);
    stop = true;
    clock.release();
    sleeper.join();
    ticker.join();
}

}  // namespace
