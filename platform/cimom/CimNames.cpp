#include "CimNames.h"

#include <cstdint>
#include <cstring>

namespace vrkcimom {
namespace {

// The "C" locale's tolower, inline: names are compared byte by byte.
inline int fold(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}

// The length of the run of equal bytes both start with, found eight bytes
// at a time: names in one table share long prefixes ("VRK_KA...") and
// mostly their case, so the folding below sees few bytes.
std::size_t equalPrefix(const char* a, const char* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) break;
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

}  // namespace

std::string lowerName(const std::string& name) {
    std::string out;
    appendLowerName(out, name);
    return out;
}

void appendLowerName(std::string& out, std::string_view name) {
    const std::size_t at = out.size();
    out.append(name);
    for (std::size_t i = at; i < out.size(); ++i) out[i] = static_cast<char>(fold(out[i]));
}

int compareNames(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = equalPrefix(a.data(), b.data(), n); i < n; ++i) {
        if (a[i] == b[i]) continue;
        int x = fold(a[i]), y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// Eight bytes at a time, each folded by setting its bit 5: a capital letter
// becomes its small one (a few other pairs of bytes meet as well, which
// costs no more than a rare extra comparison).
std::uint64_t foldedHash(std::string_view text, std::uint64_t h) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    constexpr std::uint64_t kFold = 0x2020202020202020ULL;
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        h = (h ^ (x | kFold)) * kMultiplier;
        h ^= h >> 32;
    }
    std::uint64_t x = 0;
    if (n != 0) std::memcpy(&x, p, n);  // an empty name may have no characters at all
    h = (h ^ (x | kFold) ^ (static_cast<std::uint64_t>(text.size()) << 56)) * kMultiplier;
    return h ^ (h >> 29);
}

}  // namespace

std::uint64_t nameHash(std::string_view ns, std::string_view cls) {
    return foldedHash(cls, foldedHash(ns, 14695981039346656037ULL));
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = equalPrefix(a.data(), b.data(), a.size()); i < a.size(); ++i)
        if (a[i] != b[i] && fold(a[i]) != fold(b[i])) return false;
    return true;
}

}  // namespace vrkcimom
