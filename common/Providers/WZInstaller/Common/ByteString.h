// The installer's byte string: NUL-terminated bytes with value semantics and
// storage shared between copies.
//
// A string holds three heap cells: the length cell (bytes + 1, the NUL
// counted), the count cell (how many strings share the storage) and the
// bytes.  Copies share all three; every modification first detaches, so a
// copy never sees a change made through another.  The count is a plain
// integer: a string and its copies belong to one thread at a time.
//
// Positions and sizes are 32-bit; npos (all bits set) means "not found" as a
// result and "as far as the text goes" as a count.
#pragma once

#include <cstdint>

namespace Common {

template <typename T>
class List;

class ByteString {
public:
    static constexpr std::uint32_t npos = 0xFFFFFFFFu;

    ByteString();
    // Exactly one byte, `c` (a NUL byte gives a one-byte string holding NUL).
    explicit ByteString(char c);
    // `n` bytes of `s`, then NUL; npos takes as many as strlen counts.
    ByteString(const char* s, std::uint32_t n = npos);
    // The same from s + p.
    ByteString(const char* s, std::uint32_t p, std::uint32_t n);
    ByteString(const ByteString& other);
    ~ByteString();

    ByteString& operator=(const ByteString& other);
    ByteString& operator=(const char* s);
    // The one-character text {c, NUL}: a NUL byte gives the empty string.
    ByteString& operator=(char c);

    // Replaces the content; bytes inside this string's own storage are fine.
    void assign(const char* s, std::uint32_t n = npos);
    void clear();

    std::uint32_t size() const { return *_length - 1; }
    bool isEmpty() const { return size() == 0; }
    const char* data() const { return _bytes; }
    const char& operator[](std::uint32_t i) const { return _bytes[i]; }
    // A writable byte; a shared string is detached first so its copies keep
    // their content.
    char& operator[](std::uint32_t i);

    ByteString& append(const ByteString& other);
    ByteString& append(const char* s);
    ByteString& operator+=(const ByteString& other) { return append(other); }
    ByteString& operator+=(const char* s) { return append(s); }

    // `n` bytes from `p`; npos: up to the first NUL after `p`.  Both ends are
    // kept within the string.
    ByteString substring(std::uint32_t p, std::uint32_t n = npos) const;

    std::uint32_t find(const char* needle, std::uint32_t len, std::uint32_t start) const;
    std::uint32_t find(const char* needle, std::uint32_t start = 0) const;
    std::uint32_t find(const ByteString& needle, std::uint32_t start = 0) const;
    std::uint32_t find(char c, std::uint32_t start = 0) const;
    std::uint32_t rfind(const char* needle, std::uint32_t len, std::uint32_t start) const;
    std::uint32_t rfind(const char* needle, std::uint32_t start = npos) const;
    std::uint32_t rfind(const ByteString& needle, std::uint32_t start = npos) const;
    std::uint32_t rfind(char c, std::uint32_t start = npos) const;

    // The `n` bytes at `p` replaced by `r`; NUL bytes inside stay.
    ByteString& replace(std::uint32_t p, std::uint32_t n, const ByteString& r);
    ByteString& replace(std::uint32_t p, std::uint32_t n, const char* r);
    // Every occurrence of `a` replaced by `b`, scanning once from the start:
    // text that a replacement produced is not examined again, so "//" by "/"
    // turns three slashes into two.  An empty needle changes nothing.
    ByteString& replaceAll(const ByteString& a, const ByteString& b);
    ByteString replaced(const ByteString& a, const ByteString& b) const;

    // Copies without white space (tab, LF, CR, space) at both ends, at the
    // start, or at the end.
    ByteString trim() const;
    ByteString trimLeft() const;
    ByteString trimRight() const;

    // The pieces between separators; every separator yields one piece more
    // ("/" gives two empty pieces).  The last piece ends at the first NUL.
    List<ByteString> split(const ByteString& separator) const;

    bool operator==(const ByteString& other) const;
    bool operator==(const char* s) const;
    bool operator!=(const ByteString& other) const { return !(*this == other.data()); }
    bool operator!=(const char* s) const { return !(*this == s); }
    bool operator<(const ByteString& other) const;
    bool operator<(const char* s) const;

private:
    // Gives up this string's share and takes a fresh count cell of 1 (or
    // keeps its own when it was the only holder), then installs `bytes` of
    // `size` bytes (NUL-terminated, allocated with new[]) as the content.
    void install(char* bytes, std::uint32_t size);
    void release();

    std::uint32_t* _length;
    std::uint32_t* _count;
    char* _bytes;
};

ByteString operator+(const ByteString& a, const char* b);
ByteString operator+(const char* a, const ByteString& b);
ByteString operator+(const ByteString& a, const ByteString& b);

}  // namespace Common
