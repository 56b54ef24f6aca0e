// Owned buffers of the snapshot pages and their raw records (internal): a
// fixed-size buffer that is null until first used, and a heap block from the
// command library (malloc) with the size that travels with it.  Copies are
// deep: a copy owns a buffer of its own, or none when the source has none.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "QzZorc.h"

namespace kelvoarray {

template <typename T>
class OwnedBuffer {
public:
    OwnedBuffer() = default;
    OwnedBuffer(const OwnedBuffer& other) : _p(other._p ? new T(*other._p) : nullptr) {}
    OwnedBuffer& operator=(const OwnedBuffer& other) {
        if (this == &other) return *this;
        if (!other._p)
            _p.reset();
        else if (_p)
            *_p = *other._p;
        else
            _p.reset(new T(*other._p));
        return *this;
    }

    // Allocates a zeroed buffer when there is none; false when memory runs out.
    bool ensure() {
        if (!_p) _p.reset(new (std::nothrow) T());
        return _p != nullptr;
    }
    void reset() { _p.reset(); }
    T* get() const { return _p.get(); }
    explicit operator bool() const { return _p != nullptr; }

private:
    std::unique_ptr<T> _p;
};

// A block the command library allocated with malloc, and its size.
class HeapBlock {
public:
    HeapBlock() = default;
    HeapBlock(const HeapBlock& other) { copyFrom(other); }
    HeapBlock& operator=(const HeapBlock& other) {
        if (this != &other) copyFrom(other);
        return *this;
    }
    ~HeapBlock() { std::free(_p); }

    void* get() const { return _p; }
    unsigned int size() const { return _size; }
    // Where the library puts a block it allocates (the old one is its to reuse or free).
    void** slot() { return &_p; }
    unsigned int* sizeSlot() { return &_size; }
    void reset() {
        std::free(_p);
        _p = nullptr;
        _size = 0;
    }
    // Takes over a malloc'd block.
    void adopt(void* p, unsigned int size) {
        std::free(_p);
        _p = p;
        _size = size;
    }
    // A byte of the block, 0 outside it.
    std::uint8_t byteAt(std::size_t at) const {
        return _p && at < _size ? static_cast<const std::uint8_t*>(_p)[at] : 0;
    }
    std::uint16_t u16At(std::size_t at) const {
        return _p && at + 2 <= _size ? zorc16_to_cpu(static_cast<const std::uint8_t*>(_p) + at) : 0;
    }
    std::uint32_t u32At(std::size_t at) const {
        return _p && at + 4 <= _size ? zorc32_to_cpu(static_cast<const std::uint8_t*>(_p) + at) : 0;
    }
    // False when memory runs out (this block is then unchanged).
    bool copyFrom(const HeapBlock& other) {
        if (!other._p) {
            reset();
            return true;
        }
        return zorc_copy_var_struct_pointer(&_p, &_size, other._p, other._size) == 0;
    }

private:
    void* _p = nullptr;
    unsigned int _size = 0;
};

// A reference to the page a raw record belongs to.  Copying a record does
// not copy it: a copy starts without a page and an assigned record keeps its
// own, so only the page that stores or hands out a record points it at
// itself.
template <typename Page>
class PageReference {
public:
    PageReference() = default;
    explicit PageReference(Page* page) : _page(page) {}
    PageReference(const PageReference&) {}
    PageReference& operator=(const PageReference&) { return *this; }
    PageReference& operator=(Page* page) {
        _page = page;
        return *this;
    }
    Page* get() const { return _page; }
    Page* operator->() const { return _page; }
    explicit operator bool() const { return _page != nullptr; }

private:
    Page* _page = nullptr;
};

// Up to `n` bytes of a fixed field as text, ending at the first zero byte.
inline std::string fieldText(const std::uint8_t* b, std::size_t n) {
    std::size_t len = 0;
    while (len < n && b[len] != 0) ++len;
    return std::string(reinterpret_cast<const char*>(b), len);
}

// Little-endian fields of a fixed buffer.
inline std::uint16_t le16(const std::uint8_t* b, std::size_t at) { return zorc16_to_cpu(b + at); }
inline std::uint32_t le32(const std::uint8_t* b, std::size_t at) { return zorc32_to_cpu(b + at); }
inline std::uint64_t le64(const std::uint8_t* b, std::size_t at) { return zorc64_to_cpu(b + at); }

}  // namespace kelvoarray
