#include "CmpiName.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace CmpiCpp {

namespace {

inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool CmpiName::equal(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // most names are spelled alike
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Eight characters at a time, each with bit 0x20 set: that maps every
// upper-case ASCII letter onto its lower-case one, so names equal() finds
// alike hash alike (a few other characters meet too, which equal() tells
// apart).  The length seeds the hash, so the zero bytes that pad the last
// word do not make names of different lengths meet.
std::size_t CmpiName::hash(const std::string& name) {
    constexpr std::uint64_t fold = 0x2020202020202020ull;
    constexpr std::uint64_t mix = 0x9E3779B97F4A7C15ull;
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t h = 14695981039346656037ull ^ (static_cast<std::uint64_t>(n) * mix);
    while (n >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ (word | fold)) * mix;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    std::uint64_t last = 0;
    std::memcpy(&last, p, n);
    h = (h ^ (last | fold)) * mix;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

bool CmpiName::less(const std::string& a, const std::string& b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(lower(a[i]));
        const unsigned char y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

}  // namespace CmpiCpp
