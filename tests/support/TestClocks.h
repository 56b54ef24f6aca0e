// Clocks for driving the executive's one-second tick and the memory event
// thread's polls in tests and benchmarks.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "SystemInfo.h"

namespace vrktest {

// Sleeps return at once and move simulated time on by their length.
class FastClock : public VRK::sys::Clock {
public:
    explicit FastClock(std::time_t start = 1767225600)
        : _us(static_cast<unsigned long long>(start) * 1000000ULL) {}
    std::time_t now() override { return static_cast<std::time_t>(_us.load() / 1000000ULL); }
    unsigned long long nowMicroseconds() override { return _us.load(); }
    void sleepFor(std::chrono::milliseconds d) override {
        _us += static_cast<unsigned long long>(d.count()) * 1000ULL;
        ++_sleeps;
    }
    void advanceMicroseconds(unsigned long long us) { _us += us; }
    uint64_t sleeps() const { return _sleeps.load(); }

private:
    std::atomic<unsigned long long> _us;
    std::atomic<uint64_t> _sleeps{0};
};

// Sleeps wait until the test grants them; lets a test look at the state
// between two ticks.  release() lets every later sleep pass at once.
class SteppedClock : public VRK::sys::Clock {
public:
    std::time_t now() override { return static_cast<std::time_t>(_us.load() / 1000000ULL); }
    unsigned long long nowMicroseconds() override { return _us.load(); }
    void sleepFor(std::chrono::milliseconds d) override {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_waiting;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _granted > 0 || _released; });
        if (_granted > 0) --_granted;
        --_waiting;
        ++_passed;
        _us += static_cast<unsigned long long>(d.count()) * 1000ULL;
        _changed.notify_all();
    }
    // Lets n more sleeps pass, then waits until the sleeper is back in its
    // next sleep (the n ticks have run) or the time limit ends.
    bool tick(uint64_t n = 1, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(_mutex);
        uint64_t target = _passed + n;
        _granted += n;
        _changed.notify_all();
        return _changed.wait_for(lock, limit, [&] { return _passed >= target && _waiting > 0; });
    }
    // Waits until a sleeper has entered its sleep.
    bool waitSleeping(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _waiting > 0; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    uint64_t _granted = 0, _passed = 0;
    int _waiting = 0;
    bool _released = false;
    std::atomic<unsigned long long> _us{1767225600ULL * 1000000ULL};
};

// Short sleeps (SPD pauses, the initialisation poll) return at once; a wait
// through sleepUntil (the event thread between two polls) ends when the test
// calls poll(), or when it is interrupted.
class PollClock : public VRK::sys::Clock {
public:
    std::time_t now() override { return static_cast<std::time_t>(_us.load() / 1000000ULL); }
    unsigned long long nowMicroseconds() override { return _us.load(); }
    void sleepFor(std::chrono::milliseconds d) override {
        _us += static_cast<unsigned long long>(d.count()) * 1000ULL;
        ++_shortSleeps;
    }
    bool sleepUntil(unsigned long long deadline, VRK::sys::SleepInterrupt& interrupt) override {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_waiting;
        _lastWait = deadline - _us.load();
        _changed.notify_all();
        _changed.wait(lock, [&] { return _granted > 0 || _released || interrupt.interrupted(); });
        const bool interrupted = interrupt.interrupted();
        if (!interrupted && _granted > 0) {
            --_granted;
            if (deadline > _us.load()) _us = deadline;
        }
        --_waiting;
        ++_passed;
        _changed.notify_all();
        return !interrupted;
    }
    void wakeSleepers() override {
        std::lock_guard<std::mutex> lock(_mutex);
        _changed.notify_all();
    }
    // Waits until a thread waits in sleepUntil.
    bool waitWaiting(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _waiting > 0; });
    }
    // Ends one wait and waits until the thread is back in its next wait
    // (its poll has run).
    bool poll(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        if (!waitWaiting(limit)) return false;
        std::unique_lock<std::mutex> lock(_mutex);
        const uint64_t target = _passed + 1;
        ++_granted;
        _changed.notify_all();
        return _changed.wait_for(lock, limit, [&] { return _passed >= target && _waiting > 0; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    unsigned long long lastWaitMicroseconds() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lastWait;
    }
    uint64_t shortSleeps() const { return _shortSleeps.load(); }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    uint64_t _granted = 0, _passed = 0;
    int _waiting = 0;
    bool _released = false;
    unsigned long long _lastWait = 0;
    std::atomic<unsigned long long> _us{1767225600ULL * 1000000ULL};
    std::atomic<uint64_t> _shortSleeps{0};
};

}  // namespace vrktest
