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
    std::function<UnameInfo()> uname;
    std::function<std::string()> hostName;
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

UnameInfo getUname() {
    {
        Overrides& o = overrides();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.uname) return o.uname();
    }
    struct utsname u;
    UnameInfo info;
    if (::uname(&u) == 0) {
        info.sysname = u.sysname;
        info.nodename = u.nodename;
        info.release = u.release;
        info.version = u.version;
        info.machine = u.machine;
    }
    info.sysname = serverConf("sysname", info.sysname);
    info.nodename = serverConf("hostname", info.nodename);
    info.release = serverConf("release", info.release);
    info.version = serverConf("version", info.version);
    info.machine = serverConf("machine", info.machine);
    return info;
}

std::string getHostName() {
    {
        Overrides& o = overrides();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.hostName) return o.hostName();
    }
    char buf[256] = {0};
    std::string real;
    if (::gethostname(buf, sizeof buf - 1) == 0) real = buf;
    return serverConf("hostname", real);
}

void setUnameOverride(std::function<UnameInfo()> fn) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().uname = std::move(fn);
}

void setHostNameOverride(std::function<std::string()> fn) {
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
