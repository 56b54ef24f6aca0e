#include <sys/stat.h>

#include <deque>
#include <mutex>

#include "CsmiState.h"
#include "JsonValues.h"
#include "SimState.h"

namespace csmisim {
namespace {

struct Cache {
    std::mutex mutex;
    std::string path;
    struct timespec mtime {};
    off_t size = -1;
    std::shared_ptr<const json> doc = std::make_shared<const json>(json::object());
};

Cache& cache() {
    static Cache c;
    return c;
}

struct Log {
    std::mutex mutex;
    std::deque<Request> requests;
    long opens = 0;
    long closes = 0;
};

Log& log() {
    static Log l;
    return l;
}

constexpr std::size_t kLogLimit = 16384;

}  // namespace

std::shared_ptr<const json> model() {
    Cache& c = cache();
    const std::string root = vrksim::root();
    const std::string path = root.empty() ? std::string() : root + "/sim/sas.json";
    struct stat st {};
    const bool present = !path.empty() && ::stat(path.c_str(), &st) == 0;
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!present) {
        if (c.size != -1 || c.path != path) {
            c.doc = std::make_shared<const json>(json::object());
            c.size = -1;
            c.path = path;
        }
        return c.doc;
    }
    if (c.path != path || c.size != st.st_size || c.mtime.tv_sec != st.st_mtim.tv_sec ||
        c.mtime.tv_nsec != st.st_mtim.tv_nsec) {
        c.doc = std::make_shared<const json>(vrksim::load("sas"));
        c.path = path;
        c.size = st.st_size;
        c.mtime = st.st_mtim;
    }
    return c.doc;
}

json description() { return *model(); }

void storeDescription(const json& doc) {
    vrksim::store("sas", doc);
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.size = -1;  // read afresh, even when the rename kept size and time stamp
    c.path.clear();
}

const json* findAdapter(const json& doc, int kind, std::uint32_t controller) {
    auto it = doc.find("adapters");
    if (it == doc.end() || !it->is_array()) return nullptr;
    for (const json& a : *it)
        if (a.is_object() && static_cast<int>(vrksim::number(a, "kind")) == kind &&
            vrksim::number(a, "controller") == controller)
            return &a;
    return nullptr;
}

int controlNodeKind(const std::string& path) {
    if (path == "/dev/mptctl_sas") return 0;
    if (path == "/dev/mpt2ctl") return 1;
    return -1;
}

void recordRequest(Request request) {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (l.requests.size() >= kLogLimit) l.requests.pop_front();
    l.requests.push_back(std::move(request));
}

void countOpen() {
    std::lock_guard<std::mutex> lock(log().mutex);
    ++log().opens;
}

void countClose() {
    std::lock_guard<std::mutex> lock(log().mutex);
    ++log().closes;
}

std::vector<Request> requests() {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    return {l.requests.begin(), l.requests.end()};
}

void clearRequests() {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.requests.clear();
    l.opens = 0;
    l.closes = 0;
}

long opens() {
    std::lock_guard<std::mutex> lock(log().mutex);
    return log().opens;
}

long closes() {
    std::lock_guard<std::mutex> lock(log().mutex);
    return log().closes;
}

}  // namespace csmisim
