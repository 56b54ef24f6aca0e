// Plug-in libraries opened ahead of the requests that will reach them, on
// a thread of its own, in the order they were queued.  Only the library is
// opened: no entry point is called, so nothing of a plug-in runs there but
// its libraries' constructors.  A request takes the handle when it first
// needs the library: at once when it is open, after the open when it is
// under way, and when the thread has not begun it, it becomes the next one
// the thread opens (the thread alone opens what it was given, one at a
// time: a request never waits behind an open nobody needs yet).
// The host makes none in an AddressSanitizer build (kLoaderThread in
// Host.cpp): the host's runs there are no test of it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vrkcimom {

// A library opened: its handle and the symbols asked for (null for one it
// lacks), or no handle and the loader's error text.
struct OpenedLibrary {
    void* handle = nullptr;
    std::string error;
    std::vector<void*> symbols;
};
// dlopen (now, local) and dlsym of each of `symbols`; the caller holds
// whatever lock orders the opens.
OpenedLibrary openLibrary(const std::string& path, const std::vector<const char*>& symbols);

class LibraryPreloader {
public:
    // `loadMutex` is the host's one-open-at-a-time lock, held around each
    // open here too; `symbols` are looked up in every library opened (on
    // this thread: the loader's own lock makes a look-up wait for any open
    // under way).
    LibraryPreloader(std::mutex& loadMutex, std::vector<const char*> symbols);
    ~LibraryPreloader();  // stop(), and closes what nobody took
    LibraryPreloader(const LibraryPreloader&) = delete;
    LibraryPreloader& operator=(const LibraryPreloader&) = delete;

    // Queues a library file (once; a later add of the same file, or any add
    // after complete(), is a no-op).  The thread starts with the object:
    // made before the files are known, it is ready by the time they are.
    void add(const std::string& path);

    // Nothing more is added: the thread ends once it has opened every file
    // queued, and what it opened is still taken as before.
    void complete();

    // What the thread's open of `path` gave (waiting for it).  Nothing when
    // the thread never had the file, already handed it out, or stopped
    // before opening it: the caller then opens it itself.
    std::optional<OpenedLibrary> take(const std::string& path);

    // Ends the thread: the queue is dropped, an open under way finishes.
    // Returns the handles opened and not taken (the caller closes or keeps
    // them); take() answers nothing from then on.  Idempotent.
    std::vector<void*> stop();

private:
    enum class State { Queued, Opening, Open, Gone };
    struct Entry {
        std::string path;
        State state = State::Queued;
        OpenedLibrary opened;
    };

    void run();

    std::mutex& loadMutex_;
    const std::vector<const char*> symbols_;
    std::mutex stopMutex_;  // one stop() joins the thread
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;  // in the order queued
    std::size_t next_ = 0;        // the first entry the thread has not begun
    bool stopping_ = false;
    bool complete_ = false;  // no file is added any more
    std::thread thread_;
};

}  // namespace vrkcimom
