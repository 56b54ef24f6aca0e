// Scoped lock on a POSIX mutex: locked for the life of the object, unlocked
// again when the scope is left, also by an exception.
#pragma once

#include <pthread.h>

namespace VRK {

class AutoMutex {
public:
    explicit AutoMutex(pthread_mutex_t* mutex) : _mutex(mutex) { pthread_mutex_lock(_mutex); }
    explicit AutoMutex(pthread_mutex_t& mutex) : AutoMutex(&mutex) {}
    ~AutoMutex() { pthread_mutex_unlock(_mutex); }
    AutoMutex(const AutoMutex&) = delete;
    AutoMutex& operator=(const AutoMutex&) = delete;

private:
    pthread_mutex_t* _mutex;
};

}  // namespace VRK
