// Seams for what the host system reports about itself: uname(2), the host
// name and the clock.  In the simulator build with a root in force, the file
// <root>/sim/server.conf ("key=value" lines: hostname, sysname, release,
// version, machine) answers before the real system; tests can also install
// overrides directly.
#pragma once

#include <poll.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace VRK {
namespace sys {

struct UnameInfo {
    std::string sysname;
    std::string nodename;
    std::string release;
    std::string version;
    std::string machine;
};

UnameInfo getUname();
std::string getHostName();
// The same, or nothing when the system call failed and server.conf does not
// answer either; for callers that must tell a failure from a value.
std::optional<UnameInfo> tryGetUname();
std::optional<std::string> tryGetHostName();

// Test overrides; an empty function restores the default source.  An
// override that returns nothing simulates the failing system call (a lambda
// returning a plain UnameInfo or string fits as well).
void setUnameOverride(std::function<std::optional<UnameInfo>()> fn);
void setHostNameOverride(std::function<std::optional<std::string>()> fn);

// A value of <root>/sim/server.conf, or `fallback` when absent.  The file
// is read once and again only when it (or the root) changes.
std::string serverConf(const std::string& key, const std::string& fallback = "");
// How many times server.conf has been read in this copy of the seams.
std::size_t serverConfLoads();

// Ends a sleep through the clock (Clock::sleepUntil) before its time: the
// thread that stops a ticking thread interrupts it, so the stop takes
// effect at once instead of at the next tick.  Once interrupted it stays so
// until cleared.
class SleepInterrupt {
public:
    void interrupt();
    void clear();
    bool interrupted() const;
    // Waits on the real clock until `until` or the interruption; false when
    // interrupted.
    bool waitUntil(std::chrono::steady_clock::time_point until);

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _interrupted = false;
};

// The clock.  Tests install a Clock whose time they advance themselves and
// whose sleeps return at once (or when the test says).
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t now() = 0;                     // seconds since 1970
    virtual unsigned long long nowMicroseconds() = 0;  // microseconds since 1970
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
    // A reading that never goes back (the time of day may be set back),
    // for deadlines; the time of day by default.
    virtual unsigned long long monotonicMicroseconds() { return nowMicroseconds(); }
    // Sleeps until monotonicMicroseconds() reaches `deadline` (at once when
    // it has) or `interrupt` is set; false when interrupted.  By default a
    // sleepFor of the time left.
    virtual bool sleepUntil(unsigned long long deadline, SleepInterrupt& interrupt) {
        if (interrupt.interrupted()) return false;
        const unsigned long long now = monotonicMicroseconds();
        if (deadline > now) sleepFor(std::chrono::milliseconds((deadline - now + 999) / 1000));
        return !interrupt.interrupted();
    }
    // Waits, as poll(2) does, until one of `fds` is ready or
    // monotonicMicroseconds() reaches `deadline`: poll's result (0 at the
    // deadline).  A thread that waits for a socket and for a period of its
    // own (an event loop) waits through here, so the period is measured on
    // the clock.  By default a poll(2) for the time left.
    virtual int pollUntil(pollfd* fds, nfds_t count, unsigned long long deadline) {
        const unsigned long long now = monotonicMicroseconds();
        const unsigned long long left = deadline > now ? (deadline - now + 999) / 1000 : 0;
        return ::poll(fds, count, static_cast<int>(left < 0x7FFFFFFF ? left : 0x7FFFFFFF));
    }
    // Called by SleepInterrupt::interrupt, for a clock whose sleeps wait on
    // something of their own.
    virtual void wakeSleepers() {}
    // Called by a thread started with startClockThread, on the clock
    // installed at the time: first thing as it begins, last thing as it ends.
    virtual void threadBegins() {}
    virtual void threadEnds() {}
};

Clock& clock();
// Installs a clock for the process; nullptr restores the real one.  The
// caller keeps ownership and must uninstall it before destroying it.
void setClock(Clock* clock);

// Starts a thread that sleeps on the clock (a tick or poll thread), as
// pthread_create does: `body(arg)` runs in the new thread, between the
// clock's threadBegins and threadEnds.  From the call until the thread has
// begun it is counted in threadsStarting(), so a clock whose time moves
// only when all its sleepers wait does not move past a thread that has not
// yet had the chance to sleep.
int startClockThread(pthread_t* thread, void* (*body)(void*), void* arg);
// Threads started with startClockThread that have not yet begun.
std::size_t threadsStarting();

inline std::time_t now() { return clock().now(); }
inline void sleepFor(std::chrono::milliseconds d) { clock().sleepFor(d); }
inline int pollUntil(pollfd* fds, nfds_t count, unsigned long long deadline) {
    return clock().pollUntil(fds, count, deadline);
}

}  // namespace sys
}  // namespace VRK
