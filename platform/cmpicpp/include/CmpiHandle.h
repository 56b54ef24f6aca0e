// Shared ownership of one CMPI encapsulated object by the wrapper values.
//
// A handle is either owned (made through a factory or cloned: released when
// the last value holding it goes) or borrowed (an argument the object
// manager passed into a provider call, valid during that call only).
// Copying a value that borrows clones the object, so a kept copy never
// outlives its owner; changing a value that shares or borrows its object
// clones it first (copy on write).
#pragma once

#include <cmpift.h>

#include <memory>

namespace CmpiCpp {
namespace detail {

// Throws CmpiStatus for a non-OK status (defined in CmpiStatus.cpp).
void check(const CMPIStatus& st);
// Throws CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE) when a value has no object.
[[noreturn]] void throwNoHandle(const char* what);

template <class T>
class Handle {
public:
    Handle() = default;
    // Takes over an owned object.
    static Handle adopt(T* owned) {
        Handle h;
        if (owned) h._p.reset(owned, [](T* p) { p->ft->release(p); });
        h._owned = true;
        return h;
    }
    // Wraps an object owned by someone else (valid as long as that owner).
    static Handle borrow(const T* object) {
        Handle h;
        // An aliasing pointer with no owner: no allocation, nothing released.
        if (object) h._p = std::shared_ptr<T>(std::shared_ptr<T>(), const_cast<T*>(object));
        h._owned = false;
        return h;
    }
    // An owned copy of any object: a clone.
    static Handle cloneOf(const T* object) {
        if (!object) return Handle();
        CMPIStatus st = {CMPI_RC_OK, nullptr};
        T* copy = object->ft->clone(object, &st);
        check(st);
        if (!copy) throwNoHandle("clone");
        return adopt(copy);
    }
    Handle(const Handle& other) : _p(other._p), _owned(other._owned) {
        if (!_owned && _p) *this = cloneOf(_p.get());
    }
    Handle& operator=(const Handle& other) {
        if (this != &other) {
            if (!other._owned && other._p) {
                *this = cloneOf(other._p.get());
            } else {
                _p = other._p;
                _owned = other._owned;
            }
        }
        return *this;
    }
    Handle(Handle&&) noexcept = default;
    Handle& operator=(Handle&&) noexcept = default;

    T* get() const { return _p.get(); }
    explicit operator bool() const { return static_cast<bool>(_p); }
    // The object, or a thrown CmpiStatus when there is none.
    T* need(const char* what) const {
        if (!_p) throwNoHandle(what);
        return _p.get();
    }
    // The object, made private to this value first.
    T* mutableObject(const char* what) {
        need(what);
        if (!_owned || _p.use_count() > 1) *this = cloneOf(_p.get());
        return _p.get();
    }
    // Keeps the object alive while a datum read from it is in use.
    std::shared_ptr<const void> keepAlive() const { return _p; }

private:
    std::shared_ptr<T> _p;
    bool _owned = true;
};

}  // namespace detail
}  // namespace CmpiCpp
