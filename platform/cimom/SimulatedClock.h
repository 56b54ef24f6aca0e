// The clock of a simulated run (cimhost run --simulated-seconds): time
// moves only when a thread sleeps on it, straight to the end of the sleep,
// so the suite's ticks run as fast as their work allows.  The run lets time
// go up to a limit at a time; a sleep that would pass the limit waits there
// until the run moves the limit on, is interrupted, or the clock is
// released.  Several threads may sleep on it (the executive's ticks, a
// plug-in's poll thread that sleeps for minutes): a step of the run ends
// when every thread that sleeps on the clock waits past the limit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <map>
#include <thread>

#include "SystemInfo.h"

namespace vrkcimom {

class SimulatedClock : public VRK::sys::Clock {
public:
    // Starts at `startMicroseconds` (since 1970) with the limit there.
    explicit SimulatedClock(unsigned long long startMicroseconds);

    std::time_t now() override;
    unsigned long long nowMicroseconds() override;
    unsigned long long monotonicMicroseconds() override;
    void sleepFor(std::chrono::milliseconds duration) override;
    bool sleepUntil(unsigned long long deadline, VRK::sys::SleepInterrupt& interrupt) override;
    void wakeSleepers() override;

    // Moves the limit to `limit` and waits until time has got there: every
    // sleeper waits at the limit (a thread that has slept on the clock
    // counts as a sleeper until it has neither waited nor used the clock
    // for a quarter of a second), or no thread has used the clock for
    // `idle` of real time (time is then set to the limit).
    void runTo(unsigned long long limit, std::chrono::milliseconds idle);
    // From now on no sleep waits at the limit (for the end of a run).
    void release();

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    unsigned long long _now;
    unsigned long long _limit;
    // Whether every sleeper waits past the limit; forgets the sleepers that
    // have gone quiet.
    bool _allPastTheLimit();

    std::map<std::thread::id, unsigned long long> _waiting;  // deadlines of the sleepers waiting
    std::map<std::thread::id, std::chrono::steady_clock::time_point> _sleepers;  // last use of each
    bool _released = false;
    std::chrono::steady_clock::time_point _lastUse;
};

}  // namespace vrkcimom
