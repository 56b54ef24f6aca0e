// One object for each thread that asks for it: made at that thread's first
// get() and destroyed when the thread ends.
//
// This is a thread_local that never waits for a library being opened.  The
// C library registers a thread_local object's destructor under the lock
// that a dlopen holds from start to end, and a library opened after a
// thread started gives that thread its thread-local storage, at its first
// use, under another such lock.  A request served on one thread would wait
// there for the whole open of a plug-in's libraries on another.  The
// thread's own key table takes neither lock.
//
// A slot is a static of its library.  An object is destroyed when its
// thread ends before the slot does; one whose thread outlives the slot (the
// main thread's, or any thread's when a plug-in's library is unloaded
// before that thread ends) stays until the process ends.
#pragma once

#include <pthread.h>

#include <system_error>

#include "LastingObject.h"

namespace VRK {
namespace sys {

template <class T>
class ThreadSlot {
public:
    ThreadSlot() {
        if (int rc = ::pthread_key_create(&key_, &destroy))
            throw std::system_error(rc, std::generic_category(), "pthread_key_create");
    }
    ~ThreadSlot() { ::pthread_key_delete(key_); }
    ThreadSlot(const ThreadSlot&) = delete;
    ThreadSlot& operator=(const ThreadSlot&) = delete;

    // This thread's object, made now if it has none.
    T& get() {
        if (T* held = find()) return *held;
        T* made = lasting(new T());
        if (int rc = ::pthread_setspecific(key_, made)) {
            delete made;
            throw std::system_error(rc, std::generic_category(), "pthread_setspecific");
        }
        return *made;
    }
    // This thread's object, or null when it has made none.
    T* find() const { return static_cast<T*>(::pthread_getspecific(key_)); }

private:
    static void destroy(void* object) { delete static_cast<T*>(object); }

    pthread_key_t key_;
};

}  // namespace sys
}  // namespace VRK
