#include "SimulatedClock.h"

#include <algorithm>

namespace vrkcimom {

namespace {
// How long a sleeper may work without using the clock and still count.
const std::chrono::milliseconds quietSleeper(250);
}  // namespace

SimulatedClock::SimulatedClock(unsigned long long startMicroseconds)
    : _now(startMicroseconds), _limit(startMicroseconds), _lastUse(std::chrono::steady_clock::now()) {}

unsigned long long SimulatedClock::nowMicroseconds() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lastUse = std::chrono::steady_clock::now();
    auto sleeper = _sleepers.find(std::this_thread::get_id());
    if (sleeper != _sleepers.end()) sleeper->second = _lastUse;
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
    const std::thread::id me = std::this_thread::get_id();
    _sleepers[me] = std::chrono::steady_clock::now();
    _waiting[me] = deadline;
    _changed.notify_all();
    while (deadline > _now && !_released && !interrupt.interrupted()) _changed.wait(lock);
    _waiting.erase(me);
    _lastUse = std::chrono::steady_clock::now();
    _sleepers[me] = _lastUse;
    _changed.notify_all();
    if (interrupt.interrupted()) return false;
    // Once released, sleeps end at once and time follows them.
    if (deadline > _now) _now = deadline;
    return true;
}

void SimulatedClock::wakeSleepers() {
    std::lock_guard<std::mutex> lock(_mutex);
    _changed.notify_all();
}

void SimulatedClock::threadBegins() {
    std::lock_guard<std::mutex> lock(_mutex);
    const std::thread::id me = std::this_thread::get_id();
    _lastUse = std::chrono::steady_clock::now();
    _sleepers[me] = _lastUse;
    _begun.insert(me);
    _changed.notify_all();
}

void SimulatedClock::threadEnds() {
    std::lock_guard<std::mutex> lock(_mutex);
    const std::thread::id me = std::this_thread::get_id();
    _sleepers.erase(me);
    _begun.erase(me);
    _lastUse = std::chrono::steady_clock::now();
    _changed.notify_all();
}

unsigned long long SimulatedClock::_earliestWhenAllWait() {
    // A thread that has not begun yet would read the time only after the move.
    if (VRK::sys::threadsStarting() > 0) return 0;
    const auto now = std::chrono::steady_clock::now();
    unsigned long long earliest = 0;
    for (auto it = _sleepers.begin(); it != _sleepers.end();) {
        auto waiting = _waiting.find(it->first);
        if (waiting != _waiting.end() && waiting->second > _now) {
            earliest = earliest == 0 ? waiting->second : std::min(earliest, waiting->second);
            ++it;
        } else if (waiting == _waiting.end() && !_begun.count(it->first) && now - it->second >= quietSleeper) {
            it = _sleepers.erase(it);
        } else {
            return 0;  // it runs, or its sleep is over and it has not woken yet
        }
    }
    return earliest;
}

void SimulatedClock::runTo(unsigned long long limit, std::chrono::milliseconds idle) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (limit > _limit) _limit = limit;
    for (;;) {
        const unsigned long long next = _earliestWhenAllWait();
        if (next != 0) {
            if (next > _limit) break;
            _now = next;
            _lastUse = std::chrono::steady_clock::now();
            _changed.notify_all();
            continue;
        }
        if (std::chrono::steady_clock::now() - _lastUse >= idle) break;
        _changed.wait_for(lock, std::chrono::milliseconds(20));
    }
    if (_now < _limit) _now = _limit;
    _changed.notify_all();
}

void SimulatedClock::release() {
    std::lock_guard<std::mutex> lock(_mutex);
    _released = true;
    _changed.notify_all();
}

}  // namespace vrkcimom
