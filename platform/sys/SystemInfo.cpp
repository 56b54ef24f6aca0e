#include "SystemInfo.h"

#include <sys/time.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <thread>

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
    static Overrides* o = new Overrides;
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
};

}  // namespace

std::string serverConf(const std::string& key, const std::string& fallback) {
    std::string r = root();
    if (r.empty()) return fallback;
    std::ifstream in(r + "/sim/server.conf");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (line.compare(0, eq, key) == 0 && eq == key.size()) return line.substr(eq + 1);
    }
    return fallback;
}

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
    // gethostname need not terminate a name that fills the buffer.
    char buf[256] = {0};
    if (::gethostname(buf, sizeof buf - 1) == 0) return serverConf("hostname", buf);
    std::string conf = serverConf("hostname");
    if (conf.empty()) return std::nullopt;
    return conf;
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

Clock& clock() {
    static RealClock real;
    std::lock_guard<std::mutex> lock(overrides().mutex);
    return overrides().clock ? *overrides().clock : real;
}

void setClock(Clock* c) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().clock = c;
}

}  // namespace sys
}  // namespace VRK
