// Owning handles for CMPI encapsulated objects the host keeps: a copy is a
// clone, destruction releases.
#pragma once

#include <cmpift.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace vrkcimom {

template <class T>
class Owned {
public:
    Owned() = default;
    // Takes over `p` (which the caller must own).
    explicit Owned(T* p) : p_(p) {}
    // Clones a borrowed object.
    static Owned cloneOf(const T* p) { return Owned(p ? p->ft->clone(p, nullptr) : nullptr); }
    Owned(const Owned& o) : p_(o.p_ ? o.p_->ft->clone(o.p_, nullptr) : nullptr) {}
    Owned(Owned&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Owned& operator=(Owned o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~Owned() {
        if (p_) p_->ft->release(p_);
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* release() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

using Instance = Owned<CMPIInstance>;
using Path = Owned<CMPIObjectPath>;
using Args = Owned<CMPIArgs>;

// A failed request: the CMPI return code and its message.
class HostError : public std::runtime_error {
public:
    HostError(CMPIrc rc, const std::string& message);
    CMPIrc rc() const { return rc_; }
    const std::string& message() const { return message_; }

private:
    CMPIrc rc_;
    std::string message_;
};

// "CMPI_RC_ERR_NOT_FOUND" for 6, and so on.
const char* rcName(CMPIrc rc);
// Text of a CMPIStatus message (may be null).
std::string statusText(const CMPIStatus& st);
// Text of a CMPIString, "" for null.
std::string str(const CMPIString* s);

}  // namespace vrkcimom
