// The installer's shared-ownership pointer.  Every pointer, a null one too,
// owns or shares a count cell; the last one to let go deletes the object
// through its virtual destructor and frees the cell.  The count is a plain
// integer: the pointers to one object belong to one thread at a time.
#pragma once

#include <cstdint>

namespace Common {

template <typename T>
class SharedPtr {
public:
    explicit SharedPtr(T* object = nullptr) : _object(object), _count(nullptr) {
        try {
            _count = new std::uint32_t(1);
        } catch (...) {
            delete object;
            throw;
        }
    }
    SharedPtr(const SharedPtr& other) : _object(other._object), _count(other._count) { ++*_count; }
    SharedPtr& operator=(const SharedPtr& other) {
        if (other._count == _count) return *this;
        release();
        _object = other._object;
        _count = other._count;
        ++*_count;
        return *this;
    }
    ~SharedPtr() { release(); }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    // Pointers that share this one's object (tests and diagnostics).
    std::uint32_t useCount() const { return *_count; }

private:
    void release() {
        if (--*_count == 0) {
            delete _object;
            delete _count;
        }
    }

    T* _object;
    std::uint32_t* _count;
};

}  // namespace Common
