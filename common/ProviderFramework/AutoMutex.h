// Scoped lock on a POSIX mutex: locked for the life of the object, unlocked
// again when the scope is left, also by an exception.  PosixMutex is such a
// mutex as a member: made with its owner and destroyed when the member goes,
// so the owner's member list gives the point of its teardown where it goes.
#pragma once

#include <pthread.h>

namespace VRK {

class PosixMutex {
public:
    PosixMutex() { pthread_mutex_init(&_mutex, nullptr); }
    ~PosixMutex() { pthread_mutex_destroy(&_mutex); }
    PosixMutex(const PosixMutex&) = delete;
    PosixMutex& operator=(const PosixMutex&) = delete;

    pthread_mutex_t* native() { return &_mutex; }

private:
    pthread_mutex_t _mutex;
};

class AutoMutex {
public:
    explicit AutoMutex(pthread_mutex_t* mutex) : _mutex(mutex) { pthread_mutex_lock(_mutex); }
    explicit AutoMutex(pthread_mutex_t& mutex) : AutoMutex(&mutex) {}
    explicit AutoMutex(PosixMutex* mutex) : AutoMutex(mutex->native()) {}
    explicit AutoMutex(PosixMutex& mutex) : AutoMutex(mutex.native()) {}
    ~AutoMutex() { pthread_mutex_unlock(_mutex); }
    AutoMutex(const AutoMutex&) = delete;
    AutoMutex& operator=(const AutoMutex&) = delete;

private:
    pthread_mutex_t* _mutex;
};

}  // namespace VRK
