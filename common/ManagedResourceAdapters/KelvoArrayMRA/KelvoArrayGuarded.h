// A value with a mutex of its own: the snapshots that the provider stores in
// a value object while other threads copy the object or read them.  Copying
// takes the source's value under the source's lock and gives the copy a fresh,
// unlocked mutex, so a reader sees the old or the new value, never a mix.
#pragma once

#include <mutex>
#include <utility>

namespace kelvoarray {

template <typename T>
class Guarded {
public:
    Guarded() = default;
    Guarded(const Guarded& other) : _value(other.get()) {}
    Guarded& operator=(const Guarded& other) {
        if (this != &other) set(other.get());
        return *this;
    }

    T get() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _value;
    }
    // The copy is made before the lock is taken; the swap is all it guards.
    void set(T value) {
        std::lock_guard<std::mutex> lock(_mutex);
        std::swap(_value, value);
    }

private:
    mutable std::mutex _mutex;
    T _value{};
};

}  // namespace kelvoarray
