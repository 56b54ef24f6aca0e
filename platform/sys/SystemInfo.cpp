#include "SystemInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "LastingObject.h"
#include "ServerConfWatch.h"
#include "SystemPaths.h"

namespace VRK {
namespace sys {
namespace {

struct Overrides {
    std::mutex mutex;
    std::function<std::optional<UnameInfo>()> uname;
    std::function<std::optional<std::string>()> hostName;
    Clock* clock = nullptr;
};

Overrides& overrides() {
    static Overrides* o = VRK::sys::lasting(new Overrides);
    return *o;
}

class RealClock : public Clock {
public:
    std::time_t now() override { return std::time(nullptr); }
    unsigned long long nowMicroseconds() override {
        struct timeval tv;
        gettimeofday(&tv, nullptr);
        return static_cast<unsigned long long>(tv.tv_sec) * 1000000ULL +
               static_cast<unsigned long long>(tv.tv_usec);
    }
    void sleepFor(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
    unsigned long long monotonicMicroseconds() override {
        return static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                   std::chrono::steady_clock::now().time_since_epoch())
                                                   .count());
    }
    bool sleepUntil(unsigned long long deadline, SleepInterrupt& interrupt) override {
        using namespace std::chrono;
        return interrupt.waitUntil(
            steady_clock::time_point(duration_cast<steady_clock::duration>(microseconds(deadline))));
    }
};

}  // namespace

namespace {

// server.conf as last read, with what identifies that version of the file:
// it is read again only when the root or the file changed.  The file is kept
// open, so that most checks are an fstat: a file changed in place shows new
// times or size, one replaced (renamed over) or removed no links.
struct ServerConfCache {
    std::mutex mutex;
    std::string path;
    int fd = -1;
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    struct timespec changed {};
    std::map<std::string, std::string> values;  // the first value of each key
    std::size_t loads = 0;
    // The watch's number when the file was last looked at, 0 for none.
    std::uint64_t watchedAt = 0;
};

std::atomic<ServerConfWatch> serverConfWatch{nullptr};

ServerConfCache& serverConfCache() {
    static ServerConfCache* c = VRK::sys::lasting(new ServerConfCache);
    return *c;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool sameVersion(const ServerConfCache& c, const struct stat& st) {
    return st.st_nlink > 0 && st.st_dev == c.device && st.st_ino == c.inode && st.st_size == c.size &&
           sameTime(st.st_mtim, c.modified) && sameTime(st.st_ctim, c.changed);
}

// `seen`: the watch's number, taken before the caller locked the cache (so
// what is read now is at least as new as what the number stands for).
// A number that moved since the last look stands for a change reported for
// the file: it is read afresh even when its size and times did not move (a
// rewrite within one tick of the file system's clock).  Without a number
// (0), the file's own times and size decide, and the last number is kept.
void refreshServerConf(ServerConfCache& c, const std::string& path, std::uint64_t seen) {
    const bool samePath = path == c.path;
    if (seen != 0 && samePath && seen == c.watchedAt) return;
    const bool reported = seen != 0 && samePath && c.watchedAt != 0;
    if (seen != 0 || !samePath) c.watchedAt = seen;
    struct stat st;
    if (!reported && samePath && c.fd >= 0 && ::fstat(c.fd, &st) == 0 && sameVersion(c, st)) return;
    if (c.fd >= 0) ::close(c.fd);
    c.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool present = c.fd >= 0 && ::fstat(c.fd, &st) == 0;
    if (path == c.path && !present && !c.present) return;  // still absent
    c.path = path;
    c.present = present;
    c.values.clear();
    if (!present) return;
    c.device = st.st_dev;
    c.inode = st.st_ino;
    c.size = st.st_size;
    c.modified = st.st_mtim;
    c.changed = st.st_ctim;
    ++c.loads;
    std::string text;
    char chunk[4096];
    ssize_t n;
    off_t at = 0;
    while ((n = ::pread(c.fd, chunk, sizeof chunk, at)) > 0) {
        text.append(chunk, static_cast<std::size_t>(n));
        at += n;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        c.values.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
}

}  // namespace

namespace {

// The value of `key` in server.conf, or nothing when it has none.
std::optional<std::string> serverConfValue(const std::string& key) {
    std::string r = root();
    if (r.empty()) return std::nullopt;
    const std::string path = r + "/sim/server.conf";
    const ServerConfWatch watch = serverConfWatch.load(std::memory_order_acquire);
    const std::uint64_t seen = watch ? watch(path) : 0;
    ServerConfCache& c = serverConfCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    refreshServerConf(c, path, seen);
    auto it = c.values.find(key);
    if (it == c.values.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::string serverConf(const std::string& key, const std::string& fallback) {
    return serverConfValue(key).value_or(fallback);
}

std::size_t serverConfLoads() {
    ServerConfCache& c = serverConfCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.loads;
}

void setServerConfWatch(ServerConfWatch watch) { serverConfWatch.store(watch, std::memory_order_release); }

std::optional<UnameInfo> tryGetUname() {
    {
        Overrides& o = overrides();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.uname) return o.uname();
    }
    struct utsname u;
    UnameInfo info;
    bool ok = ::uname(&u) == 0;
    if (ok) {
        info.sysname = u.sysname;
        info.nodename = u.nodename;
        info.release = u.release;
        info.version = u.version;
        info.machine = u.machine;
    }
    if (!ok && serverConf("machine").empty()) return std::nullopt;
    info.sysname = serverConf("sysname", info.sysname);
    info.nodename = serverConf("hostname", info.nodename);
    info.release = serverConf("release", info.release);
    info.version = serverConf("version", info.version);
    info.machine = serverConf("machine", info.machine);
    return info;
}

UnameInfo getUname() { return tryGetUname().value_or(UnameInfo{}); }

std::optional<std::string> tryGetHostName() {
    {
        Overrides& o = overrides();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.hostName) return o.hostName();
    }
    // server.conf's name answers before the system's, which is then not
    // asked at all: one check of the file instead of two system calls.
    std::optional<std::string> conf = serverConfValue("hostname");
    if (conf) {
        if (!conf->empty()) return conf;
        // An empty name in the file stands when the system call works.
        char probe[256] = {0};
        if (::gethostname(probe, sizeof probe - 1) == 0) return conf;
        return std::nullopt;
    }
    // gethostname need not terminate a name that fills the buffer.
    char buf[256] = {0};
    if (::gethostname(buf, sizeof buf - 1) == 0) return std::string(buf);
    return std::nullopt;
}

std::string getHostName() { return tryGetHostName().value_or(std::string()); }

void setUnameOverride(std::function<std::optional<UnameInfo>()> fn) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().uname = std::move(fn);
}

void setHostNameOverride(std::function<std::optional<std::string>()> fn) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().hostName = std::move(fn);
}

void SleepInterrupt::interrupt() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _interrupted = true;
    }
    _changed.notify_all();
    clock().wakeSleepers();
}

void SleepInterrupt::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _interrupted = false;
}

bool SleepInterrupt::interrupted() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _interrupted;
}

bool SleepInterrupt::waitUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait_until(lock, until, [&] { return _interrupted; });
    return !_interrupted;
}

Clock& clock() {
    static RealClock real;
    std::lock_guard<std::mutex> lock(overrides().mutex);
    return overrides().clock ? *overrides().clock : real;
}

void setClock(Clock* c) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().clock = c;
}

namespace {

std::atomic<std::size_t> starting{0};

struct ClockThreadStart {
    void* (*body)(void*);
    void* arg;
};

void* runClockThread(void* start) {
    const ClockThreadStart s = *static_cast<ClockThreadStart*>(start);
    delete static_cast<ClockThreadStart*>(start);
    // Known to the clock before it stops counting as starting: a clock that
    // sees no thread starting finds this one among its own.
    clock().threadBegins();
    --starting;
    void* result = s.body(s.arg);
    clock().threadEnds();
    return result;
}

}  // namespace

int startClockThread(pthread_t* thread, void* (*body)(void*), void* arg) {
    ++starting;
    auto* start = new ClockThreadStart{body, arg};
    int rc = pthread_create(thread, nullptr, &runClockThread, start);
    if (rc != 0) {
        delete start;
        --starting;
    }
    return rc;
}

std::size_t threadsStarting() { return starting.load(); }

}  // namespace sys
}  // namespace VRK
