// Sees the POSIX mutexes of one object as they are destroyed, so a test can
// tell where in the object's teardown its mutex goes (a member is destroyed
// where its declaration puts it, in the reverse of the member list).  The
// test program's pthread_mutex_destroy comes from MutexDestroyWatch.cpp: a
// program that links it sees every destroy of its own code and of the
// libraries and plug-ins it loads.
#pragma once

#include <cstddef>
#include <functional>

namespace vrktest {

class MutexDestroyWatch {
public:
    // While the watch lives, `seen` runs just before each POSIX mutex that
    // lies within [object, object + size) is destroyed.  One watch at a time.
    MutexDestroyWatch(const void* object, std::size_t size, std::function<void()> seen);
    ~MutexDestroyWatch();
    MutexDestroyWatch(const MutexDestroyWatch&) = delete;
    MutexDestroyWatch& operator=(const MutexDestroyWatch&) = delete;
};

}  // namespace vrktest
