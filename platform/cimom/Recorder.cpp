#include "Recorder.h"

#include <atomic>

#include "ThreadSlot.h"

namespace vrkcimom {

std::string threadName() {
    static std::atomic<int> next{1};
    static VRK::sys::ThreadSlot<std::string> slot;
    std::string& name = slot.get();
    if (name.empty()) name = "t" + std::to_string(next++);
    return name;
}

void Recorder::setCapacity(std::size_t capacity) {
    std::lock_guard<std::mutex> lock(mutex_);
    capacity_ = capacity;
    while (records_.size() > capacity_) {
        records_.pop_front();
        ++dropped_;
    }
}

std::size_t Recorder::capacity() const { return capacity_.load(); }

std::uint64_t Recorder::dropped() const { return dropped_.load(); }

std::uint64_t Recorder::add(Record r) {
    if (capacity_.load() == 0) {
        ++dropped_;
        return next_++;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::uint64_t seq = next_++;
    if (capacity_ == 0) {
        ++dropped_;
        return seq;
    }
    r.seq = seq;
    if (r.thread.empty()) r.thread = threadName();
    if (records_.size() >= capacity_) {
        records_.pop_front();
        ++dropped_;
    }
    records_.push_back(std::move(r));
    changed_.notify_all();
    return seq;
}

void Recorder::finish(std::uint64_t seq, int rc, const std::string& message, std::size_t count) {
    if (capacity_.load() == 0) return;  // nothing kept: the record is not there
    std::lock_guard<std::mutex> lock(mutex_);
    // Records are kept in sequence order; recent ones are at the back (a
    // record already dropped from the ring is not found).
    for (auto it = records_.rbegin(); it != records_.rend() && it->seq >= seq; ++it)
        if (it->seq == seq) {
            it->rc = rc;
            it->message = message;
            it->count = count;
            break;
        }
    changed_.notify_all();
}

std::vector<Record> Recorder::records(const std::function<bool(const Record&)>& match) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Record> out;
    for (const Record& r : records_)
        if (!match || match(r)) out.push_back(r);
    return out;
}

std::vector<Record> Recorder::byOp(const std::string& op) const {
    return records([&](const Record& r) { return r.op == op; });
}

std::size_t Recorder::count(const std::function<bool(const Record&)>& match) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const Record& r : records_)
        if (match(r)) ++n;
    return n;
}

bool Recorder::waitFor(const std::function<bool(const Record&)>& match,
                       std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    auto found = [&] {
        for (const Record& r : records_)
            if (match(r)) return true;
        return false;
    };
    return changed_.wait_for(lock, limit, found);
}

void Recorder::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
}

nlohmann::json Recorder::dump() const {
    std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::json out = nlohmann::json::array();
    for (const Record& r : records_) {
        out.push_back({{"seq", r.seq},
                       {"parent", r.parent},
                       {"depth", r.depth},
                       {"thread", r.thread},
                       {"kind", r.kind},
                       {"op", r.op},
                       {"plugin", r.plugin},
                       {"caller", r.caller},
                       {"context", r.context},
                       {"target", r.target},
                       {"path", r.path},
                       {"detail", r.detail},
                       {"rc", r.rc},
                       {"message", r.message},
                       {"count", r.count}});
    }
    return out;
}

}  // namespace vrkcimom
