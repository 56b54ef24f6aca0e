// The simulated clock with more than one sleeper: a thread that sleeps long
// (a plug-in's poll thread) must not end a step of the run before a
// ticking thread has ticked up to the step's limit.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// The clock installed for the process for one test, with a long sleeper
// (a plug-in's poll thread) waiting on it, and threads started through
// VRK::sys::startClockThread as the suite starts its tick threads.
class ClockThreads : public ::testing::Test {
protected:
    void SetUp() override {
        VRK::sys::setClock(&clock);
        sleeper = std::thread([this] {
            while (!stop) clock.sleepUntil(clock.nowMicroseconds() + 120 * second, longSleep);
        });
    }
    void TearDown() override {
        stop = true;
        clock.release();
        sleeper.join();
        for (pthread_t t : started) pthread_join(t, nullptr);
        VRK::sys::setClock(nullptr);
    }
    void start(std::function<void()> body) {
        bodies.push_back(std::make_unique<std::function<void()>>(std::move(body)));
        pthread_t t;
        ASSERT_EQ(VRK::sys::startClockThread(&t, &ClockThreads::run, bodies.back().get()), 0);
        started.push_back(t);
    }
    static void* run(void* body) {
        (*static_cast<std::function<void()>*>(body))();
        return nullptr;
    }
    // Ticks once a simulated second until stopped; `work` runs between
    // ticks, on the real clock.
    void ticker(std::function<void(int)> work) {
        start([this, work] {
            while (!stop) {
                work(ticks.load());
                if (clock.sleepUntil(clock.nowMicroseconds() + second, tickSleep)) ++ticks;
            }
        });
    }

    vrkcimom::SimulatedClock clock{0};
    std::atomic<bool> stop{false};
    std::atomic<int> ticks{0};
    std::atomic<bool> ended{false};
    VRK::sys::SleepInterrupt longSleep, tickSleep;
    std::thread sleeper;
    std::vector<std::unique_ptr<std::function<void()>>> bodies;
    std::vector<pthread_t> started;
};

TEST_F(ClockThreads, TimeWaitsForAThreadThatHasNotBegunToSleep) {
    // Started just before the run, the ticker is slow to reach its first
    // sleep (attaching to the object manager); the long sleeper already waits.
    ticker([first = true](int) mutable {
        if (first) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        first = false;
    });
    clock.runTo(10 * second, std::chrono::milliseconds(5000));
    EXPECT_EQ(ticks.load(), 10);
}

TEST_F(ClockThreads, TimeWaitsForAStartedThreadThatWorksLongWithoutTheClock) {
    // One pass of the ticker's work takes longer than the clock forgives a
    // thread that has only slept on it, without reading the time.
    ticker([](int tick) {
        if (tick == 2) std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    clock.runTo(5 * second, std::chrono::milliseconds(5000));
    EXPECT_EQ(ticks.load(), 5);
}

TEST_F(ClockThreads, AThreadThatHasEndedHoldsTimeNoLonger) {
    start([this] {
        clock.sleepUntil(clock.nowMicroseconds() + second, tickSleep);
        ended = true;
    });
    const auto before = std::chrono::steady_clock::now();
    clock.runTo(10 * second, std::chrono::milliseconds(30000));
    EXPECT_TRUE(ended);
    EXPECT_EQ(clock.nowMicroseconds(), 10 * second);
    // Straight past the ended thread to the limit, not after the idle time.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

// Once the run has ended, time stays at its end while the suite stops: a
// tick due later never comes (its sleep ends only when its thread is told
// to stop), and a sleep that nothing interrupts ends at once.
TEST_F(ClockThreads, OnceTheRunHasEndedTimeStaysAndNoLaterTickRuns) {
    ticker([](int) {});
    clock.runTo(10 * second, std::chrono::milliseconds(5000));
    EXPECT_EQ(ticks.load(), 10);
    clock.end();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ticks.load(), 10);
    const auto before = std::chrono::steady_clock::now();
    clock.sleepFor(std::chrono::minutes(5));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_EQ(clock.nowMicroseconds(), 10 * second);
    stop = true;
    tickSleep.interrupt();
    for (pthread_t t : started) pthread_join(t, nullptr);
    started.clear();
    EXPECT_EQ(ticks.load(), 10);
    EXPECT_EQ(clock.nowMicroseconds(), 10 * second);
}

TEST_F(ClockThreads, ADescriptorWaiterWaitsOnTheClockAndHoldsTimeWhileItHasSomethingToRead) {
    // An event loop: it waits for its socket or for its 30-second period.
    // The ticker writes to it at second 5; the loop reads, then works for
    // a while without the clock: the time it sees is still second 5.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    std::vector<unsigned long long> reads, periods;
    std::mutex seen;
    start([&] {
        unsigned long long deadline = clock.monotonicMicroseconds() + 30 * second;
        while (!stop) {
            pollfd p{pair[0], POLLIN, 0};
            const int rc = VRK::sys::pollUntil(&p, 1, deadline);
            if (rc > 0) {
                char byte;
                if (::read(pair[0], &byte, 1) != 1) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                std::lock_guard<std::mutex> lock(seen);
                reads.push_back(clock.nowMicroseconds());
            } else if (rc == 0) {
                std::lock_guard<std::mutex> lock(seen);
                periods.push_back(clock.nowMicroseconds());
                deadline += 30 * second;
            }
        }
    });
    ticker([&, written = false](int tick) mutable {
        if (tick != 5 || written) return;
        written = true;
        (void)!::write(pair[1], "x", 1);
    });
    clock.runTo(65 * second, std::chrono::milliseconds(5000));
    EXPECT_EQ(ticks.load(), 65);
    {
        std::lock_guard<std::mutex> lock(seen);
        EXPECT_EQ(reads, (std::vector<unsigned long long>{5 * second}));
        EXPECT_EQ(periods, (std::vector<unsigned long long>{30 * second, 60 * second}));
    }
    // Released, its waits end at once.
    stop = true;
    clock.release();
    for (pthread_t t : started) pthread_join(t, nullptr);
    started.clear();
    ::close(pair[0]);
    ::close(pair[1]);
}

}  // namespace
