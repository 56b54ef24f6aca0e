#include "CmpiName.h"

#include <cstddef>
#include <cstdint>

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

// FNV-1a over the name's characters in lower case.
std::size_t CmpiName::hash(const std::string& name) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(lower(c))) * 1099511628211ull;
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
