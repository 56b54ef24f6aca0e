#include "MutexDestroyWatch.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace vrktest {
namespace {

std::mutex watchMutex;
std::atomic<bool> watching{false};
std::uintptr_t first = 0, end = 0;
std::function<void()> callback;
thread_local bool inCallback = false;

}  // namespace

MutexDestroyWatch::MutexDestroyWatch(const void* object, std::size_t size, std::function<void()> seen) {
    std::lock_guard<std::mutex> lock(watchMutex);
    first = reinterpret_cast<std::uintptr_t>(object);
    end = first + size;
    callback = std::move(seen);
    watching = true;
}

MutexDestroyWatch::~MutexDestroyWatch() {
    std::lock_guard<std::mutex> lock(watchMutex);
    watching = false;
    callback = nullptr;
}

}  // namespace vrktest

extern "C" int pthread_mutex_destroy(pthread_mutex_t* mutex) {
    using Destroy = int (*)(pthread_mutex_t*);
    static const Destroy real = reinterpret_cast<Destroy>(::dlsym(RTLD_NEXT, "pthread_mutex_destroy"));
    if (vrktest::watching && !vrktest::inCallback) {
        std::function<void()> seen;
        {
            std::lock_guard<std::mutex> lock(vrktest::watchMutex);
            const auto at = reinterpret_cast<std::uintptr_t>(mutex);
            if (vrktest::watching && at >= vrktest::first && at < vrktest::end) seen = vrktest::callback;
        }
        if (seen) {
            vrktest::inCallback = true;
            seen();
            vrktest::inCallback = false;
        }
    }
    return real(mutex);
}
