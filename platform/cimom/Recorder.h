// What the host saw: plug-in loads, entry-point calls, requests into
// providers, up-calls, clean-ups, thread services, context reads, restart
// calls and repository changes.  Tests query it; `cimhost` keeps none.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vrkcimom {

struct Record {
    std::uint64_t seq = 0;
    std::uint64_t parent = 0;  // seq of the enclosing dispatch, 0 at top level
    int depth = 0;             // nesting of dispatches on the thread
    std::string thread;
    std::string kind;           // "load", "entry", "request", "upcall", "cleanup", "unload",
                                // "thread", "context", "restart", "repository", "filter"
    std::string op;             // "enumerateInstances", "attachThread", ...
    std::string plugin;         // library:provider called (or "host")
    std::string caller;         // plug-in whose context made an up-call
    std::uint64_t context = 0;  // record of the call (or prepareAttachThread) that made that context
    std::string target;         // "namespace:Class" (".method" for methods)
    std::string path;
    nlohmann::json detail;  // arguments, filter, user, ...
    int rc = 0;
    std::string message;
    std::size_t count = 0;  // objects returned
};

// The records are a ring of the latest `capacity` (older ones are
// dropped); with capacity 0 nothing is kept, though sequence numbers are
// still handed out.
class Recorder {
public:
    static constexpr std::size_t kDefaultCapacity = 50000;

    explicit Recorder(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
    void setCapacity(std::size_t capacity);
    std::size_t capacity() const;
    // False when nothing is kept: callers may then skip building records.
    bool keeping() const { return capacity() > 0; }
    // Records dropped from the ring so far.
    std::uint64_t dropped() const;

    // Adds a record and returns its sequence number.
    std::uint64_t add(Record r);
    // Completes a record begun with add (status and count are known later).
    void finish(std::uint64_t seq, int rc, const std::string& message, std::size_t count);

    std::vector<Record> records(const std::function<bool(const Record&)>& match = {}) const;
    std::vector<Record> byOp(const std::string& op) const;
    std::size_t count(const std::function<bool(const Record&)>& match) const;
    // Waits until `match` holds for some record, up to `limit`.
    bool waitFor(const std::function<bool(const Record&)>& match, std::chrono::milliseconds limit) const;
    void clear();
    nlohmann::json dump() const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Record> records_;
    // Set under the mutex; read without it by a recorder that keeps
    // nothing, whose every dispatch on every thread would otherwise take
    // the mutex three times.
    std::atomic<std::size_t> capacity_;
    std::atomic<std::uint64_t> next_{1};
    std::atomic<std::uint64_t> dropped_{0};
};

// A short name for the calling thread ("t1", "t2", ... in order of first use).
std::string threadName();

}  // namespace vrkcimom
