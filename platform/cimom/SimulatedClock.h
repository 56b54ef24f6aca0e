// The clock of a simulated run (cimhost run --simulated-seconds): time
// moves only when every thread that sleeps on it waits, straight to the
// earliest end of their sleeps, so the suite's ticks run as fast as their
// work allows and in the order their times give, however many threads
// sleep on it (the executive's ticks, a plug-in's poll thread that sleeps
// for minutes).  The run lets time go up to a limit at a time; sleeps
// that end past the limit wait there until the run moves the limit on,
// are interrupted, or the clock is released.  When the run's time is over
// the clock ends: time stays at the run's last second while the suite
// stops, so nothing of a later second runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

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
    // Waits as sleepUntil does, and ends as soon as a descriptor is ready;
    // while one of its descriptors is ready the waiting thread does not
    // count as waiting, so time does not move past what it has to read.
    int pollUntil(pollfd* fds, nfds_t count, unsigned long long deadline) override;
    void wakeSleepers() override;
    // A thread started with VRK::sys::startClockThread counts as a sleeper
    // from the moment it begins until it ends, however long it works
    // between two uses of the clock.
    void threadBegins() override;
    void threadEnds() override;

    // Moves the limit to `limit` and lets time go there: whenever every
    // sleeper waits and no thread is starting (VRK::sys::threadsStarting;
    // another thread that has slept on the clock counts as a sleeper until
    // it has neither waited nor used the clock for a quarter of a second),
    // time moves to the earliest end of their sleeps; the
    // step ends when that is past the limit, or when no thread has used the
    // clock for `idle` of real time (time is then set to the limit).
    void runTo(unsigned long long limit, std::chrono::milliseconds idle);
    // The run's time is over: from now on time does not move.  A sleep
    // that ends later waits until it is interrupted (the stop of the
    // thread that sleeps) or the clock is released, and a descriptor waiter
    // until one of its descriptors is ready; a sleep that nothing can
    // interrupt (sleepFor) ends at once.
    void end();
    // From now on no sleep waits, and time follows the sleeps (for what
    // still sleeps once the suite has stopped).
    void release();

private:
    // The earliest end of the sleeps when every sleeper waits; 0 while one
    // of them runs.  Forgets the sleepers that have gone quiet.
    unsigned long long _earliestWhenAllWait();
    // sleepUntil, and sleepFor with no interrupt.
    bool _sleepUntil(unsigned long long deadline, VRK::sys::SleepInterrupt* interrupt);

    std::mutex _mutex;
    std::condition_variable _changed;
    unsigned long long _now;
    unsigned long long _limit;
    std::map<std::thread::id, unsigned long long> _waiting;  // the end of each waiting sleep
    std::map<std::thread::id, std::chrono::steady_clock::time_point> _sleepers;  // last use of each
    std::set<std::thread::id> _begun;  // sleepers that began on this clock and have not ended
    std::map<std::thread::id, std::vector<pollfd>> _descriptors;  // what each descriptor waiter waits for
    bool _ended = false;
    bool _released = false;
    std::chrono::steady_clock::time_point _lastUse;
};

}  // namespace vrkcimom
