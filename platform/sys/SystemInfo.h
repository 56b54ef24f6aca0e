// Seams for what the host system reports about itself: uname(2), the host
// name and the clock.  In the simulator build with a root in force, the file
// <root>/sim/server.conf ("key=value" lines: hostname, sysname, release,
// version, machine) answers before the real system; tests can also install
// overrides directly.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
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

// A value of <root>/sim/server.conf, or `fallback` when absent.
std::string serverConf(const std::string& key, const std::string& fallback = "");

// The clock.  Tests install a Clock whose time they advance themselves and
// whose sleeps return at once (or when the test says).
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t now() = 0;                                       // seconds since 1970
    virtual unsigned long long nowMicroseconds() = 0;                    // microseconds since 1970
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

Clock& clock();
// Installs a clock for the process; nullptr restores the real one.  The
// caller keeps ownership and must uninstall it before destroying it.
void setClock(Clock* clock);

inline std::time_t now() { return clock().now(); }
inline void sleepFor(std::chrono::milliseconds d) { clock().sleepFor(d); }

}  // namespace sys
}  // namespace VRK
