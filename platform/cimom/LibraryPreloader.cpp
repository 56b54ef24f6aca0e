#include "LibraryPreloader.h"

#include <dlfcn.h>

#include <algorithm>

namespace vrkcimom {

OpenedLibrary openLibrary(const std::string& path, const std::vector<const char*>& symbols) {
    OpenedLibrary out;
    out.handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!out.handle) {
        const char* e = ::dlerror();
        out.error = e ? e : "unknown error";
        return out;
    }
    for (const char* name : symbols) out.symbols.push_back(::dlsym(out.handle, name));
    return out;
}

LibraryPreloader::LibraryPreloader(std::mutex& loadMutex, std::vector<const char*> symbols)
    : loadMutex_(loadMutex), symbols_(std::move(symbols)), thread_([this] { run(); }) {}

LibraryPreloader::~LibraryPreloader() {
    for (void* h : stop()) ::dlclose(h);
}

void LibraryPreloader::add(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ || complete_) return;
    if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; })) return;
    entries_.emplace_back();
    entries_.back().path = path;
    changed_.notify_all();
}

void LibraryPreloader::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || complete_ || next_ < entries_.size(); });
        if (stopping_ || next_ == entries_.size()) return;
        // Only entries not begun move (take()) and entries are appended:
        // the index of this one stays valid, a reference would not.
        const std::size_t i = next_++;
        entries_[i].state = State::Opening;
        const std::string path = entries_[i].path;
        lock.unlock();
        OpenedLibrary opened;
        {
            std::lock_guard<std::mutex> loading(loadMutex_);
            opened = openLibrary(path, symbols_);
        }
        lock.lock();
        entries_[i].state = State::Open;
        entries_[i].opened = std::move(opened);
        changed_.notify_all();
    }
}

std::optional<OpenedLibrary> LibraryPreloader::take(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto find = [&] {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
    };
    auto it = find();
    if (it == entries_.end() || it->state == State::Gone) return std::nullopt;
    if (it->state == State::Queued) {
        // Needed now: the next one the thread opens.  (Only entries not yet
        // begun move; the one the thread opens keeps its place.)
        const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(next_);
        std::rotate(at, it, it + 1);
    }
    changed_.wait(lock, [&] {
        it = find();
        return it->state == State::Open || it->state == State::Gone;
    });
    if (it->state == State::Gone) return std::nullopt;  // stopped before it began: the caller opens it
    it->state = State::Gone;
    OpenedLibrary out = std::move(it->opened);
    it->opened = OpenedLibrary{};
    return out;
}

void LibraryPreloader::complete() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        complete_ = true;
    }
    changed_.notify_all();
}

std::vector<void*> LibraryPreloader::stop() {
    std::lock_guard<std::mutex> once(stopMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::vector<void*> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Entry& e : entries_) {
            if (e.state == State::Open && e.opened.handle) left.push_back(e.opened.handle);
            e.opened = OpenedLibrary{};
            e.state = State::Gone;
        }
    }
    changed_.notify_all();  // a request waiting for one not begun opens it itself
    return left;
}

}  // namespace vrkcimom
