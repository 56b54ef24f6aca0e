#include "SimState.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "BuiltinServers.h"
#include "DocumentText.h"
#include "DocumentsAhead.h"
#include "FileRead.h"
#include "JsonReader.h"
#include "LastingObject.h"
#include "Logger.h"
#include "ServerConfWatch.h"
#include "SystemPaths.h"

namespace vrksim {
namespace {

struct Cached {
    struct timespec mtime {};
    off_t size = -1;
    std::shared_ptr<const json> doc;          // shared with the readers of one version
    std::shared_ptr<const std::string> text;  // what `doc` was parsed from, for a writer's splice
    std::string error;                        // set when the file is not valid JSON
    // Read (or found absent) while the kernel watched the file's directory,
    // and no change of the file reported since: used again without a stat.
    bool current = false;
    // The line for `error` is not written yet (a document read ahead is
    // reported at its first use).
    bool unreported = false;
};

// The kernel's reports of changes in the server's sim/ directory.  Every
// stand-in reads its document at each call, and a stat of the file per
// call was most of what those reads cost; with the directory watched, a
// document is read again only after its file changed (or the watch was
// lost).  A change another process made is reported before its write or
// rename returns, so it is still seen at the next call.
struct Watch {
    int fd = -1;      // non-blocking inotify descriptor, -1 when the kernel gives none
    int wd = -1;      // the watch of `dir`, -1 when none is in force
    std::string dir;  // the directory watched
    bool tried = false;
};

// The documents' mutex, which knows whether the calling thread holds it
// (either way): the seams' check of server.conf (serverConfVersion) may be
// asked by code that runs under it.  A read that finds its document current
// shares it with the other readers; whatever changes the cache, the watch
// or a file holds it alone, and first the writers' own lock, which a fork
// holds across: no change is half made in the child.
class StateMutex {
public:
    void lock() {
        _writers.lock();
        _mutex.lock();
        t_held = true;
    }
    bool try_lock() {
        if (!_writers.try_lock()) return false;
        if (!_mutex.try_lock()) {
            _writers.unlock();
            return false;
        }
        t_held = true;
        return true;
    }
    void unlock() {
        t_held = false;
        _mutex.unlock();
        _writers.unlock();
    }
    void lock_shared() {
        _mutex.lock_shared();
        t_held = true;
    }
    void unlock_shared() {
        t_held = false;
        _mutex.unlock_shared();
    }
    static bool heldHere() { return t_held; }

    void lockForFork() { _writers.lock(); }
    void unlockInParent() { _writers.unlock(); }
    // In the child, whose only thread changes nothing while it reads: the
    // readers' lock is made anew, free of the parent's other threads (gone
    // in the child) that were reading.
    void unlockInChild() {
        new (&_mutex) std::shared_mutex;
        _writers.unlock();
    }

private:
    std::mutex _writers;
    std::shared_mutex _mutex;
    static thread_local bool t_held;  // one state per process
};

thread_local bool StateMutex::t_held = false;

struct State {
    StateMutex mutex;                               // the documents: cache, watch, changes
    std::unordered_map<std::string, Cached> cache;  // by file path
    Watch watch;
    // Counts what may change a document in force: a change reported, a
    // watch dropped, a document written here.  Written under `mutex`; read
    // by the fault checks under theirs.
    std::atomic<std::uint64_t> changes{0};
    // The same for server.conf alone: a change reported for it, a watch
    // dropped, the file written here.
    std::uint64_t serverConfChanges = 0;

    // The fault points, apart from the documents: every stand-in call asks
    // one, on whichever thread it runs.  Their lock is taken before `mutex`
    // where both are.
    struct FaultPoints {
        std::mutex mutex;
        std::map<std::string, Fault> faults;         // set through this interface
        std::unordered_map<std::string, int> calls;  // the calls counted
    };
    FaultPoints faultPoints;

    std::mutex callMutex;    // the calls kept and the balances
    std::deque<Call> calls;  // the latest callLimit
    // Read without the lock by record(): a process that keeps no calls
    // (cimhost) takes no lock for them.
    std::atomic<std::size_t> callLimit{100000};
    std::map<std::string, long> balances;

    // The root last asked whether it is a built-in server, and the answer
    // (the server's name, "" for none); under `mutex`.
    std::string checkedRoot = "\x01";
    std::string builtinName;
};

// A child made by fork() without exec would share the kernel's queue of
// change reports with its parent, and each would take reports the other
// needs: the child starts a watch of its own at its first read.  The state's
// mutexes are held across the fork, so the child's copies are not locked
// forever by a thread that does not exist there.
void lockForFork();
void unlockAfterFork();
void childAfterFork();

State& state() {
    static State* s = [] {
        State* made = VRK::sys::lasting(new State);
        ::pthread_atfork(&lockForFork, &unlockAfterFork, &childAfterFork);
        return made;
    }();
    return *s;
}

void lockForFork() {
    State& s = state();
    s.faultPoints.mutex.lock();
    s.mutex.lockForFork();
    s.callMutex.lock();
}

void unlockAfterFork() {
    State& s = state();
    s.callMutex.unlock();
    s.mutex.unlockInParent();
    s.faultPoints.mutex.unlock();
}

void childAfterFork() {
    State& s = state();
    if (s.watch.fd >= 0) ::close(s.watch.fd);
    s.watch = Watch();
    s.cache.clear();
    ++s.changes;
    ++s.serverConfChanges;
    s.callMutex.unlock();
    s.mutex.unlockInChild();
    s.faultPoints.mutex.unlock();
}

std::atomic<std::uint64_t> requestsBegun{0};
thread_local std::uint64_t t_request = 0;  // the request this thread serves, 0 outside any
// The request for which this thread took the kernel's reports (or found
// them taken by a new watch), 0 for none.
thread_local std::uint64_t t_reportsTakenFor = 0;

// Whether this thread's request took the kernel's reports already (a read
// outside any request always takes them).
bool reportsTakenThisRequest() { return t_request != 0 && t_reportsTakenFor == t_request; }

std::string ifacePath(const std::string& iface) {
    std::string path = root();
    path.reserve(path.size() + iface.size() + 10);
    path += "/sim/";
    path += iface;
    path += ".json";
    return path;
}

// What is wrong with a file that does not parse: the file and the position
// (the parser's text up to where it would quote the file's own bytes).
std::string parseErrorText(const std::string& path, const json::exception& e) {
    std::string what = e.what();
    std::size_t quote = what.find("; last read");
    if (quote != std::string::npos) what.resize(quote);
    return "simulated server file " + path + " is not valid JSON: " + what;
}

// The document of one file, read again when it changed on disk.  A file
// that is not valid JSON is reported once (until it changes) and reads as
// an empty document, so what does not use it keeps working; `strict`
// throws instead, for whoever is about to change or show the file.
std::shared_ptr<const json> emptyDocument() {
    static const std::shared_ptr<const json> empty = std::make_shared<const json>(json::object());
    return empty;
}

void forgetCurrent(State& s) {
    ++s.changes;
    ++s.serverConfChanges;
    for (auto& entry : s.cache) entry.second.current = false;
}

void dropWatch(State& s) {
    if (s.watch.wd >= 0) ::inotify_rm_watch(s.watch.fd, s.watch.wd);
    s.watch.wd = -1;
    s.watch.dir.clear();
    forgetCurrent(s);
}

// The seams' settings file beside the documents (read by platform/sys).
constexpr char kServerConf[] = "server.conf";

// Takes the changes reported since the last call: a changed file's document
// is forgotten; a lost watch (the directory removed or moved, too
// many changes to report) makes none current.
void takeChanges(State& s) {
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(s.watch.fd, buffer, sizeof buffer);
        if (n <= 0) return;
        ++s.changes;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + e->len);
            if (e->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                if (e->mask & IN_Q_OVERFLOW) {
                    forgetCurrent(s);
                } else {
                    s.watch.wd = -1;  // the kernel ended the watch
                    s.watch.dir.clear();
                    forgetCurrent(s);
                }
                continue;
            }
            // The file is read afresh even when its size and time did not
            // move (a rewrite within one tick of the file system's clock).
            if (e->len == 0) continue;
            if (std::strcmp(e->name, kServerConf) == 0) ++s.serverConfChanges;
            s.cache.erase(s.watch.dir + "/" + e->name);
        }
    }
}

// At the process's end the watch is removed before the kernel closes its
// descriptor: a watch still in place when its descriptor closes holds the
// exiting process until the kernel has retired it, which takes 15 ms and
// more in one exit out of four (removed beforehand, it is retired while
// the process goes on).  A read after this checks its file as unwatched.
// Not when the state is in use (an exit from under its lock, or beside a
// reader): the kernel then ends the watch as before.
void endWatchAtExit() {
    State& s = state();
    std::unique_lock<StateMutex> lock(s.mutex, std::try_to_lock);
    if (lock.owns_lock() && s.watch.wd >= 0) dropWatch(s);
}

// Whether the directory of `path` is watched (and its reported changes
// taken), starting the watch when it is not.
bool watched(State& s, const std::string& path) {
    if (!s.watch.tried) {
        s.watch.tried = true;
        s.watch.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // Once per process (a forked child's watch is its own, and so is
        // the handler's state() there).
        static const bool atExit = std::atexit(&endWatchAtExit) == 0;
        (void)atExit;
    }
    if (s.watch.fd < 0) return false;
    const std::string dir = path.substr(0, path.rfind('/'));
    // Within one request the reports are taken once, by its first read.
    // What another thread takes meanwhile is no less current: a document it
    // finds changed is read again by whoever reads it next.
    if (s.watch.wd >= 0 && !reportsTakenThisRequest()) {
        takeChanges(s);
        t_reportsTakenFor = t_request;
    }
    if (s.watch.wd >= 0 && s.watch.dir == dir) return true;
    dropWatch(s);
    constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                  IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    s.watch.wd = ::inotify_add_watch(s.watch.fd, dir.c_str(), kChanges);
    if (s.watch.wd < 0) return false;
    s.watch.dir = dir;
    t_reportsTakenFor = t_request;  // a new watch has nothing to report yet
    return true;
}

// Whether a read on this thread may take what the cache holds for a file
// of the directory of `path` as current without taking the kernel's
// reports: the directory is watched, and the reports are taken (by this
// request's first read) or none is waiting (which, for a request, takes
// them: there is nothing to take).  Holders of the shared lock may ask:
// only a holder of the lock alone takes reports, so none is taken while
// this looks.
bool currentWithoutTaking(const State& s, const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (s.watch.wd < 0 || slash == std::string::npos || std::string_view(path.data(), slash) != s.watch.dir)
        return false;
    if (reportsTakenThisRequest()) return true;
    struct pollfd waiting {
        s.watch.fd, POLLIN, 0
    };
    if (::poll(&waiting, 1, 0) != 0) return false;
    t_reportsTakenFor = t_request;
    return true;
}

// The whole text of a file (`size`: what its stat gave, the usual length);
// an unreadable file reads as empty text, which is no valid document.
std::string fileText(const std::string& path, off_t size) {
    std::string text;
    VRK::sys::readWholeText(path, text, size);
    return text;
}

// The document of a file as `st` found it; one that does not parse
// reads as empty and is reported at its first use (reportOnce).
Cached parsedFile(const std::string& path, const struct stat& st) {
    Cached c;
    c.mtime = st.st_mtim;
    c.size = st.st_size;
    try {
        auto text = std::make_shared<const std::string>(fileText(path, st.st_size));
        c.doc = std::make_shared<const json>(parseDocument(*text));
        c.text = std::move(text);
    } catch (const json::exception& e) {
        c.doc = emptyDocument();
        c.error = parseErrorText(path, e);
        c.unreported = true;
    }
    return c;
}

void reportOnce(Cached& c) {
    if (!c.unreported) return;
    c.unreported = false;
    Logger("vrksim").error("%s", c.error.c_str());
}

std::shared_ptr<const json> loadLocked(State& s, const std::string& path, bool strict = false) {
    const bool watching = watched(s, path);
    if (watching) {
        auto it = s.cache.find(path);
        if (it != s.cache.end() && it->second.current && it->second.doc) {
            reportOnce(it->second);
            if (strict && !it->second.error.empty()) throw std::runtime_error(it->second.error);
            return it->second.doc;
        }
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        s.cache.erase(path);
        if (watching) {
            // Absent until the directory reports the file.
            Cached absent;
            absent.doc = emptyDocument();
            absent.current = true;
            s.cache.emplace(path, std::move(absent));
        }
        return emptyDocument();
    }
    auto it = s.cache.find(path);
    if (it == s.cache.end() || !it->second.doc || it->second.size != st.st_size ||
        it->second.mtime.tv_sec != st.st_mtim.tv_sec || it->second.mtime.tv_nsec != st.st_mtim.tv_nsec) {
        it = s.cache.insert_or_assign(path, parsedFile(path, st)).first;
    }
    it->second.current = watching;
    reportOnce(it->second);
    if (strict && !it->second.error.empty()) throw std::runtime_error(it->second.error);
    return it->second.doc;
}

// The document of one file as loadLocked() gives it.  One the cache holds
// as current is taken under the shared lock, beside the other readers;
// any other read takes the lock alone.
std::shared_ptr<const json> readDocument(State& s, const std::string& path, bool strict = false) {
    {
        std::shared_lock<StateMutex> lock(s.mutex);
        if (currentWithoutTaking(s, path)) {
            auto it = s.cache.find(path);
            // (One whose error is still to be told goes the other way.)
            if (it != s.cache.end() && it->second.current && it->second.doc && !it->second.unreported) {
                if (strict && !it->second.error.empty()) throw std::runtime_error(it->second.error);
                return it->second.doc;
            }
        }
    }
    std::lock_guard<StateMutex> lock(s.mutex);
    return loadLocked(s, path, strict);
}

// A built-in server stays as shipped, whoever runs on it (a program given
// VRK_ROOT, a test): its files are never written.  Asked under the
// state's mutex, once per root.
void refuseBuiltinRoot(State& s) {
    const std::string dir = root();
    if (dir != s.checkedRoot) {
        s.builtinName = dir.empty() ? "" : builtinServerOf(dir);
        s.checkedRoot = dir;
    }
    if (!s.builtinName.empty())
        throw std::runtime_error(dir + " is the built-in server \"" + s.builtinName +
                                 "\", which is never written (make a working copy with: cimhost init DIR " +
                                 s.builtinName + ")");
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

// Held by every writer of a document.  The state's mutex keeps out this
// process's other threads; a lock of the sim/ directory keeps out other
// processes (a "sim set" beside a running suite).  A document read to be
// changed is so written back before another writer reads it.
class WriteLock {
public:
    explicit WriteLock(State& s) : _lock(s.mutex) {
        const std::string dir = root() + "/sim";
        _fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (_fd >= 0)
            while (::flock(_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~WriteLock() {
        if (_fd >= 0) ::close(_fd);  // and with it the directory's lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    std::unique_lock<StateMutex> _lock;
    int _fd = -1;
};

// Writes a document that changed; one that reads as the file holds it
// already is left as it is (nothing rewrites a file it did not change).
// The file keeps the text of whatever did not change (DocumentText.h).
// Text that is not valid UTF-8 (a device reported it) is stored with
// U+FFFD in place of the bad bytes.
// The file as it stands comes from the cache, which a writer has mostly
// just read it into: parsing it again for every write cost more than the
// write.  A file absent or not valid JSON is written whole.
void writeDocumentLocked(State& s, const std::string& iface, const json& doc) {
    const std::string path = ifacePath(iface);
    loadLocked(s, path);
    const auto it = s.cache.find(path);
    const Cached* was =
        it != s.cache.end() && it->second.text && it->second.error.empty() ? &it->second : nullptr;
    if (was && *was->doc == doc) return;
    refuseBuiltinRoot(s);
    writeAtomically(path, was ? changedDocumentText(*was->text, *was->doc, doc) : newDocumentText(doc));
    s.cache.erase(path);
    ++s.changes;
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
std::string serverConfPath() { return root() + "/sim/" + kServerConf; }

// Lines that are neither a setting, a comment nor blank are kept as they
// are (the seams skip them) and reported once, until the file changes.
std::vector<std::pair<std::string, std::string>> readServerConf() {
    std::vector<std::pair<std::string, std::string>> entries;
    const std::string path = serverConfPath();
    std::ifstream in(path);
    std::string line;
    std::vector<int> bad;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos || eq == 0 ||
            line.find('\0') != std::string::npos) {
            if (!line.empty() && line[0] != '#') bad.push_back(number);
            entries.emplace_back(line, std::string("\x01"));  // kept as is
            continue;
        }
        entries.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    struct stat st;
    if (bad.empty() || ::stat(path.c_str(), &st) != 0) return entries;
    State& s = state();
    std::lock_guard<StateMutex> lock(s.mutex);
    Cached& seen = s.cache[path];
    if (seen.size == st.st_size && seen.mtime.tv_sec == st.st_mtim.tv_sec &&
        seen.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return entries;
    seen.size = st.st_size;
    seen.mtime = st.st_mtim;
    std::string lines;
    for (int n : bad) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
    Logger("vrksim").error("simulated server file %s: line %s is not a NAME=value setting; ignored",
                           path.c_str(), lines.c_str());
    return entries;
}

// The seams' check of server.conf, answered from the watch of its
// directory: the number of changes that may have reached the file (plus
// one, so never 0), taken as a document read takes them (once per
// request).  0 when the directory is not watched, or when the caller
// already holds the state's lock (code running under it asks for the host
// name): the caller then checks the file itself.
std::uint64_t serverConfVersion(const std::string& path) {
    if (StateMutex::heldHere()) return 0;
    State& s = state();
    {
        std::shared_lock<StateMutex> lock(s.mutex);
        if (currentWithoutTaking(s, path)) return s.serverConfChanges + 1;
    }
    std::lock_guard<StateMutex> lock(s.mutex);
    return watched(s, path) ? s.serverConfChanges + 1 : 0;
}

// The seams use the watch while this library is loaded.
struct ServerConfWatchInstall {
    ServerConfWatchInstall() { VRK::sys::setServerConfWatch(&serverConfVersion); }
    ~ServerConfWatchInstall() { VRK::sys::setServerConfWatch(nullptr); }
} serverConfWatchInstall;

}  // namespace

std::string root() { return VRK::sys::root(); }

RequestSnapshot::RequestSnapshot() : _outermost(t_request == 0) {
    if (_outermost) t_request = ++requestsBegun;
}

RequestSnapshot::~RequestSnapshot() {
    if (_outermost) t_request = 0;
}

namespace {

// The documents of the server's sim/ directory, in name order.
std::vector<std::string> documentFiles(const std::string& dir) {
    std::vector<std::string> files;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (struct dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0)
                files.push_back(dir + "/" + name);
        }
        ::closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The reading ahead: the directory is watched first, the files read and
// parsed without the state's lock, and what was read kept only when no
// change of any document was reported meanwhile (nor one made here).  A
// file already kept is left to loadLocked().
void readDocumentsAhead() {
    const std::string dir = root() + "/sim";
    State& s = state();
    std::uint64_t changesBefore;
    {
        std::lock_guard<StateMutex> lock(s.mutex);
        watched(s, dir + "/");
        changesBefore = s.changes;
    }
    std::vector<std::pair<std::string, Cached>> read;
    for (std::string& f : documentFiles(dir)) {
        struct stat st;
        if (::stat(f.c_str(), &st) != 0) continue;
        Cached c = parsedFile(f, st);
        read.emplace_back(std::move(f), std::move(c));
    }
    std::lock_guard<StateMutex> lock(s.mutex);
    const bool watching = watched(s, dir + "/");
    if (s.changes != changesBefore) return;
    for (auto& [path, c] : read) {
        // Unwatched, a kept document is checked against its file's size
        // and time at its first read, as any other.
        c.current = watching;
        s.cache.emplace(std::move(path), std::move(c));
    }
}

}  // namespace

DocumentsAhead::DocumentsAhead() {
    try {
        _done = std::async(std::launch::async, [] {
            try {
                readDocumentsAhead();
            } catch (const std::exception&) {
                // checkFiles() reads what was not read here, and says why it cannot
            }
        });
    } catch (const std::system_error&) {
        // no thread: checkFiles() reads everything
    }
}

DocumentsAhead::~DocumentsAhead() { finish(); }

void DocumentsAhead::finish() {
    if (_done.valid()) _done.get();
}

void checkFiles() {
    const std::vector<std::string> files = documentFiles(root() + "/sim");
    {
        State& s = state();
        std::lock_guard<StateMutex> lock(s.mutex);
        for (const std::string& f : files) loadLocked(s, f);
    }
    readServerConf();
}

json load(const std::string& iface) { return *readDocument(state(), ifacePath(iface)); }

std::shared_ptr<const json> view(const std::string& iface) { return readDocument(state(), ifacePath(iface)); }

void store(const std::string& iface, const json& doc) {
    State& s = state();
    WriteLock lock(s);
    writeDocumentLocked(s, iface, doc);
}

void update(const std::string& iface, const std::function<bool(json&)>& change) {
    State& s = state();
    WriteLock lock(s);
    json doc = *loadLocked(s, ifacePath(iface), true);
    if (change(doc)) writeDocumentLocked(s, iface, doc);
}

std::optional<json> get(const std::string& key, bool strict) {
    std::vector<std::string> parts = splitKey(key);
    if (parts[0] == "server") {
        std::string k = key.substr(7);
        for (auto& e : readServerConf())
            if (e.second != "\x01" && e.first == k) return json(e.second);
        return std::nullopt;
    }
    const std::shared_ptr<const json> doc = readDocument(state(), ifacePath(parts[0]), strict);
    const json* at = doc.get();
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
        std::string v = value.is_string() ? value.get<std::string>()
                                          : value.dump(-1, ' ', false, json::error_handler_t::replace);
        // server.conf holds one setting per line.
        if (k.find('=') != std::string::npos ||
            v.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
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
        State& s = state();
        std::lock_guard<StateMutex> lock(s.mutex);
        std::string current;
        if (VRK::sys::readWholeText(serverConfPath(), current) && current == text) return;
        refuseBuiltinRoot(s);
        writeAtomically(serverConfPath(), text);
        ++s.serverConfChanges;  // seen by the seams' next look, in this request too
        return;
    }
    State& s = state();
    WriteLock lock(s);
    // A file that does not parse is not replaced by a document made of the
    // one value.
    json doc = *loadLocked(s, ifacePath(parts[0]), true);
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
    writeDocumentLocked(s, parts[0], doc);
}

json parseValue(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception&) {
        return json(text);
    }
}

void setFault(const std::string& point, const Fault& fault) {
    State::FaultPoints& points = state().faultPoints;
    std::lock_guard<std::mutex> lock(points.mutex);
    points.faults[point] = fault;
    points.calls[point] = 0;
}

void clearFault(const std::string& point) {
    State::FaultPoints& points = state().faultPoints;
    std::lock_guard<std::mutex> lock(points.mutex);
    points.faults.erase(point);
}

void clearFaults() {
    State::FaultPoints& points = state().faultPoints;
    std::lock_guard<std::mutex> lock(points.mutex);
    points.faults.clear();
    points.calls.clear();
}

namespace {

// One fault point's call, under the fault points' lock; `fileFaults` is the
// server's faults.json, loaded by the caller.
std::optional<Fault> checkFaultLocked(State::FaultPoints& s, const std::string& point,
                                      const json& fileFaults) {
    int call = ++s.calls[point];
    auto it = s.faults.find(point);
    Fault f;
    if (it != s.faults.end()) {
        f = it->second;
    } else {
        // Faults listed in the server's own files.
        auto j = fileFaults.find(point);
        if (j == fileFaults.end() || !j->is_object()) return std::nullopt;
        try {
            f.rc = j->value("rc", -1);
            f.err = j->value("errno", 0);
            f.n = j->value("n", 0);
            std::string mode = j->value("mode", "always");
            f.mode = mode == "once"    ? Fault::Mode::Once
                     : mode == "nth"   ? Fault::Mode::Nth
                     : mode == "after" ? Fault::Mode::After
                                       : Fault::Mode::Always;
        } catch (const json::exception& e) {
            Logger("vrksim").error("fault %s in %s is not understood: %s", point.c_str(),
                                   ifacePath("faults").c_str(), e.what());
            return std::nullopt;
        }
        if (j->contains("data")) f.data = (*j)["data"];
    }
    switch (f.mode) {
        case Fault::Mode::Always:
            return f;
        case Fault::Mode::Once:
            if (it != s.faults.end()) {
                s.faults.erase(it);  // set by a test: fires on the next call only
                return f;
            }
            return call == 1 ? std::optional<Fault>(f) : std::nullopt;
        case Fault::Mode::Nth:
            return call == f.n ? std::optional<Fault>(f) : std::nullopt;
        case Fault::Mode::After:
            return call > f.n ? std::optional<Fault>(f) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Whether the fault file in force holds no fault (no file, or an empty
// object), as this thread's request `t_noFileFaultsFor` found it while
// `changes` stays at `t_noFileFaultsAt`: the fault points of one request
// (asked on every stand-in call) then read it once.
thread_local std::uint64_t t_noFileFaultsFor = 0;
thread_local std::uint64_t t_noFileFaultsAt = 0;

// The server's fault file in force; null when it holds no fault.
std::shared_ptr<const json> faultFile(State& s) {
    // Counted before the read: a change that lands meanwhile makes the next
    // check read again.
    const std::uint64_t at = s.changes.load();
    if (t_request != 0 && t_noFileFaultsFor == t_request && t_noFileFaultsAt == at) return nullptr;
    std::shared_ptr<const json> faults = readDocument(s, ifacePath("faults"));
    if (!faults->is_object() || !faults->empty()) return faults;
    t_noFileFaultsFor = t_request;
    t_noFileFaultsAt = at;
    return nullptr;
}

const json& noFaults() {
    static const json empty = json::object();
    return empty;
}

}  // namespace

std::optional<Fault> checkFault(const std::string& point) {
    State& s = state();
    const std::shared_ptr<const json> faults = faultFile(s);
    std::lock_guard<std::mutex> lock(s.faultPoints.mutex);
    return checkFaultLocked(s.faultPoints, point, faults ? *faults : noFaults());
}

std::vector<std::optional<Fault>> checkFaults(const std::vector<std::string>& points) {
    State& s = state();
    const std::shared_ptr<const json> faults = faultFile(s);
    std::vector<std::optional<Fault>> fired;
    fired.reserve(points.size());
    std::lock_guard<std::mutex> lock(s.faultPoints.mutex);
    for (const std::string& point : points)
        fired.push_back(checkFaultLocked(s.faultPoints, point, faults ? *faults : noFaults()));
    return fired;
}

void record(const std::string& function, const std::string& args, const std::vector<unsigned char>& bytes) {
    State& s = state();
    if (s.callLimit.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> lock(s.callMutex);
    keepCall(s.calls, Call{function, args, bytes}, s.callLimit.load());
}

std::size_t callLimit() { return state().callLimit.load(std::memory_order_relaxed); }

void setCallLimit(std::size_t limit) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.callMutex);
    s.callLimit = limit;
    while (s.calls.size() > s.callLimit) s.calls.pop_front();
}

std::vector<Call> calls(const std::string& function) {
    std::lock_guard<std::mutex> lock(state().callMutex);
    if (function.empty()) return std::vector<Call>(state().calls.begin(), state().calls.end());
    std::vector<Call> out;
    for (const Call& c : state().calls)
        if (c.function == function) out.push_back(c);
    return out;
}

std::size_t callCount(const std::string& function) { return calls(function).size(); }

void clearCalls() {
    std::lock_guard<std::mutex> lock(state().callMutex);
    state().calls.clear();
}

void countOpen(const std::string& resource) {
    std::lock_guard<std::mutex> lock(state().callMutex);
    ++state().balances[resource];
}

void countClose(const std::string& resource) {
    std::lock_guard<std::mutex> lock(state().callMutex);
    --state().balances[resource];
}

long balance(const std::string& resource) {
    std::lock_guard<std::mutex> lock(state().callMutex);
    auto it = state().balances.find(resource);
    return it == state().balances.end() ? 0 : it->second;
}

}  // namespace vrksim
