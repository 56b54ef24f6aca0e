#include "SimState.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include "SystemPaths.h"

namespace vrksim {
namespace {

struct Cached {
    struct timespec mtime {};
    off_t size = -1;
    json doc;
};

struct State {
    std::mutex mutex;
    std::map<std::string, Cached> cache;   // by file path
    std::map<std::string, Fault> faults;
    std::map<std::string, int> faultCalls;
    std::vector<Call> calls;
    std::map<std::string, long> balances;
};

State& state() {
    static State* s = new State;
    return *s;
}

std::string ifacePath(const std::string& iface) { return root() + "/sim/" + iface + ".json"; }

json loadLocked(State& s, const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        s.cache.erase(path);
        return json::object();
    }
    auto it = s.cache.find(path);
    if (it != s.cache.end() && it->second.size == st.st_size &&
        it->second.mtime.tv_sec == st.st_mtim.tv_sec && it->second.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return it->second.doc;
    std::ifstream in(path);
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error("simulated server file " + path + " is not valid JSON: " + e.what());
    }
    Cached c;
    c.mtime = st.st_mtim;
    c.size = st.st_size;
    c.doc = doc;
    s.cache[path] = c;
    return doc;
}

void writeAtomically(const std::string& path, const std::string& text) {
    std::string dir = path.substr(0, path.rfind('/'));
    ::mkdir(dir.c_str(), 0755);
    std::string tmp = path + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + tmp);
        out << text;
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("cannot replace " + path);
    }
}

// A key is whole words between dots; a NUL or control byte in it is
// refused rather than cut.
std::vector<std::string> splitKey(const std::string& key) {
    if (key.empty()) throw std::invalid_argument("empty simulator key");
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            throw std::invalid_argument("simulator key holds a control character");
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty()) throw std::invalid_argument("simulator key \"" + key + "\" has an empty part");
        if (part.size() > 9 && part.find_first_not_of("0123456789") == std::string::npos)
            throw std::out_of_range("index " + part + " in \"" + key + "\" is out of range");
        parts.push_back(part);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts[0] == "server" && parts.size() < 2)
        throw std::invalid_argument("server keys name one setting (server.NAME)");
    return parts;
}

bool isIndex(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}


// server.conf is plain "key=value" text so the lowest seams can read it.
std::string serverConfPath() { return root() + "/sim/server.conf"; }

std::vector<std::pair<std::string, std::string>> readServerConf() {
    std::vector<std::pair<std::string, std::string>> entries;
    std::ifstream in(serverConfPath());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) {
            entries.emplace_back(line, std::string("\x01"));  // kept as is
            continue;
        }
        entries.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return entries;
}

}  // namespace

std::string root() { return VRK::sys::root(); }

json load(const std::string& iface) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return loadLocked(s, ifacePath(iface));
}

void store(const std::string& iface, const json& doc) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    writeAtomically(ifacePath(iface), doc.dump(2) + "\n");
    s.cache.erase(ifacePath(iface));
}

std::optional<json> get(const std::string& key) {
    std::vector<std::string> parts = splitKey(key);
    if (parts[0] == "server") {
        std::string k = key.substr(7);
        for (auto& e : readServerConf())
            if (e.second != "\x01" && e.first == k) return json(e.second);
        return std::nullopt;
    }
    json doc = load(parts[0]);
    const json* at = &doc;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (at->is_object()) {
            auto it = at->find(parts[i]);
            if (it == at->end()) return std::nullopt;
            at = &*it;
        } else if (at->is_array() && isIndex(parts[i])) {
            std::size_t idx = std::stoul(parts[i]);
            if (idx >= at->size()) return std::nullopt;
            at = &(*at)[idx];
        } else {
            return std::nullopt;
        }
    }
    return *at;
}

void set(const std::string& key, const json& value) {
    std::vector<std::string> parts = splitKey(key);
    if (parts[0] == "server") {
        std::string k = key.substr(7);
        std::string v = value.is_string() ? value.get<std::string>() : value.dump();
        // server.conf holds one setting per line.
        if (k.find('=') != std::string::npos || v.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            throw std::invalid_argument("a server setting's name holds no \"=\" and its value no line break");
        auto entries = readServerConf();
        bool found = false;
        for (auto& e : entries)
            if (e.second != "\x01" && e.first == k) {
                e.second = v;
                found = true;
            }
        if (!found) entries.emplace_back(k, v);
        std::string text;
        for (auto& e : entries) text += e.second == "\x01" ? e.first + "\n" : e.first + "=" + e.second + "\n";
        std::lock_guard<std::mutex> lock(state().mutex);
        writeAtomically(serverConfPath(), text);
        return;
    }
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    json doc = loadLocked(s, ifacePath(parts[0]));
    json* at = &doc;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (at->is_array() && isIndex(parts[i])) {
            std::size_t idx = std::stoul(parts[i]);
            if (idx >= at->size()) throw std::out_of_range("index " + parts[i] + " beyond array in " + key);
            at = &(*at)[idx];
        } else {
            if (!at->is_object()) *at = json::object();
            at = &(*at)[parts[i]];
        }
    }
    *at = value;
    writeAtomically(ifacePath(parts[0]), doc.dump(2) + "\n");
    s.cache.erase(ifacePath(parts[0]));
}

json parseValue(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception&) {
        return json(text);
    }
}

void setFault(const std::string& point, const Fault& fault) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().faults[point] = fault;
    state().faultCalls[point] = 0;
}

void clearFault(const std::string& point) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().faults.erase(point);
}

void clearFaults() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().faults.clear();
    state().faultCalls.clear();
}

std::optional<Fault> checkFault(const std::string& point) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int call = ++s.faultCalls[point];
    auto it = s.faults.find(point);
    Fault f;
    if (it != s.faults.end()) {
        f = it->second;
    } else {
        // Faults listed in the server's own files.
        json doc = loadLocked(s, ifacePath("faults"));
        auto j = doc.find(point);
        if (j == doc.end() || !j->is_object()) return std::nullopt;
        f.rc = j->value("rc", -1);
        f.err = j->value("errno", 0);
        f.n = j->value("n", 0);
        std::string mode = j->value("mode", "always");
        f.mode = mode == "once" ? Fault::Mode::Once
                 : mode == "nth" ? Fault::Mode::Nth
                 : mode == "after" ? Fault::Mode::After
                                   : Fault::Mode::Always;
        if (j->contains("data")) f.data = (*j)["data"];
    }
    switch (f.mode) {
        case Fault::Mode::Always: return f;
        case Fault::Mode::Once:
            if (it != s.faults.end()) {
                s.faults.erase(it);  // set by a test: fires on the next call only
                return f;
            }
            return call == 1 ? std::optional<Fault>(f) : std::nullopt;
        case Fault::Mode::Nth: return call == f.n ? std::optional<Fault>(f) : std::nullopt;
        case Fault::Mode::After: return call > f.n ? std::optional<Fault>(f) : std::nullopt;
    }
    return std::nullopt;
}

void record(const std::string& function, const std::string& args, const std::vector<unsigned char>& bytes) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().calls.push_back(Call{function, args, bytes});
}

std::vector<Call> calls(const std::string& function) {
    std::lock_guard<std::mutex> lock(state().mutex);
    if (function.empty()) return state().calls;
    std::vector<Call> out;
    for (const Call& c : state().calls)
        if (c.function == function) out.push_back(c);
    return out;
}

std::size_t callCount(const std::string& function) { return calls(function).size(); }

void clearCalls() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().calls.clear();
}

void countOpen(const std::string& resource) {
    std::lock_guard<std::mutex> lock(state().mutex);
    ++state().balances[resource];
}

void countClose(const std::string& resource) {
    std::lock_guard<std::mutex> lock(state().mutex);
    --state().balances[resource];
}

long balance(const std::string& resource) {
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().balances.find(resource);
    return it == state().balances.end() ? 0 : it->second;
}

}  // namespace vrksim
