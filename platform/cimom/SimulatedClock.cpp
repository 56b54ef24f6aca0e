#include "SimulatedClock.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace vrkcimom {

namespace {
// How long a sleeper may work without using the clock and still count.
const std::chrono::milliseconds quietSleeper(250);
// How often a descriptor waiter looks at the time (real milliseconds); and
// once the clock is released or the run has ended, how long its waits
// last at most.
const int descriptorSlice = 2;
const int releasedDescriptorWait = 20;

// Whether one of the descriptors is ready now.
bool anyReady(const std::vector<pollfd>& fds) {
    std::vector<pollfd> copy = fds;
    return ::poll(copy.data(), copy.size(), 0) > 0;
}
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
    _sleepUntil(nowMicroseconds() + static_cast<unsigned long long>(duration.count()) * 1000ULL, nullptr);
}

bool SimulatedClock::sleepUntil(unsigned long long deadline, VRK::sys::SleepInterrupt& interrupt) {
    return _sleepUntil(deadline, &interrupt);
}

bool SimulatedClock::_sleepUntil(unsigned long long deadline, VRK::sys::SleepInterrupt* interrupt) {
    std::unique_lock<std::mutex> lock(_mutex);
    const std::thread::id me = std::this_thread::get_id();
    const auto interrupted = [interrupt] { return interrupt && interrupt->interrupted(); };
    _sleepers[me] = std::chrono::steady_clock::now();
    _waiting[me] = deadline;
    _changed.notify_all();
    // Once the run has ended, a sleep that nothing can interrupt would wait
    // for good: it ends at once, and time stays.
    while (deadline > _now && !_released && !interrupted() && !(_ended && !interrupt)) _changed.wait(lock);
    _waiting.erase(me);
    _lastUse = std::chrono::steady_clock::now();
    _sleepers[me] = _lastUse;
    _changed.notify_all();
    if (interrupted()) return false;
    // Once released, sleeps end at once and time follows them.
    if (deadline > _now && _released) _now = deadline;
    return true;
}

int SimulatedClock::pollUntil(pollfd* fds, nfds_t count, unsigned long long deadline) {
    std::unique_lock<std::mutex> lock(_mutex);
    const std::thread::id me = std::this_thread::get_id();
    _sleepers[me] = std::chrono::steady_clock::now();
    _waiting[me] = deadline;
    _descriptors[me].assign(fds, fds + count);
    _changed.notify_all();
    int rc, error;
    for (;;) {
        const bool due = deadline <= _now;
        const int wait = due ? 0 : _released || _ended ? releasedDescriptorWait : descriptorSlice;
        lock.unlock();
        rc = ::poll(fds, count, wait);
        error = errno;
        lock.lock();
        if (rc != 0 || due || _released) break;
    }
    _waiting.erase(me);
    _descriptors.erase(me);
    _lastUse = std::chrono::steady_clock::now();
    _sleepers[me] = _lastUse;
    _changed.notify_all();
    if (rc == 0 && deadline > _now && _released) _now = deadline;
    errno = error;
    return rc;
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
        auto descriptors = _descriptors.find(it->first);
        if (descriptors != _descriptors.end() && anyReady(descriptors->second)) return 0;  // it has to read
        if (waiting != _waiting.end() && waiting->second > _now) {
            earliest = earliest == 0 ? waiting->second : std::min(earliest, waiting->second);
            ++it;
        } else if (waiting == _waiting.end() && !_begun.count(it->first) &&
                   now - it->second >= quietSleeper) {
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

void SimulatedClock::end() {
    std::lock_guard<std::mutex> lock(_mutex);
    _ended = true;
    _changed.notify_all();
}

void SimulatedClock::release() {
    std::lock_guard<std::mutex> lock(_mutex);
    _released = true;
    _changed.notify_all();
}

}  // namespace vrkcimom
