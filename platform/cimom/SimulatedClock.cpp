#include "SimulatedClock.h"

namespace vrkcimom {

SimulatedClock::SimulatedClock(unsigned long long startMicroseconds)
    : _now(startMicroseconds), _limit(startMicroseconds), _lastUse(std::chrono::steady_clock::now()) {}

unsigned long long SimulatedClock::nowMicroseconds() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lastUse = std::chrono::steady_clock::now();
    return _now;
}

std::time_t SimulatedClock::now() { return static_cast<std::time_t>(nowMicroseconds() / 1000000ULL); }

unsigned long long SimulatedClock::monotonicMicroseconds() { return nowMicroseconds(); }

void SimulatedClock::sleepFor(std::chrono::milliseconds duration) {
    VRK::sys::SleepInterrupt never;
    sleepUntil(nowMicroseconds() + static_cast<unsigned long long>(duration.count()) * 1000ULL, never);
}

bool SimulatedClock::sleepUntil(unsigned long long deadline, VRK::sys::SleepInterrupt& interrupt) {
    std::unique_lock<std::mutex> lock(_mutex);
    while (deadline > _limit && !_released && !interrupt.interrupted()) {
        auto mine = _waiting.insert(deadline);
        _changed.notify_all();
        _changed.wait(lock);
        _waiting.erase(mine);
    }
    _lastUse = std::chrono::steady_clock::now();
    if (interrupt.interrupted()) return false;
    if (deadline > _now) _now = deadline;
    _changed.notify_all();
    return true;
}

void SimulatedClock::wakeSleepers() {
    std::lock_guard<std::mutex> lock(_mutex);
    _changed.notify_all();
}

void SimulatedClock::runTo(unsigned long long limit, std::chrono::milliseconds idle) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (limit > _limit) _limit = limit;
    _changed.notify_all();
    for (;;) {
        // A sleeper that wants to go past the limit: time has got there.
        if (!_waiting.empty() && *_waiting.rbegin() > _limit) break;
        if (std::chrono::steady_clock::now() - _lastUse >= idle) break;
        _changed.wait_for(lock, std::chrono::milliseconds(20));
    }
    if (_now < _limit) _now = _limit;
}

void SimulatedClock::release() {
    std::lock_guard<std::mutex> lock(_mutex);
    _released = true;
    _changed.notify_all();
}

}  // namespace vrkcimom
