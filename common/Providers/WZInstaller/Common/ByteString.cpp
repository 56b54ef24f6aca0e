#include "ByteString.h"

#include <cstring>

#include "List.h"

namespace Common {
namespace {

std::uint32_t textLength(const char* s) { return s ? static_cast<std::uint32_t>(std::strlen(s)) : 0; }

// A new NUL-terminated array holding `n` bytes of `s`.
char* copyOf(const char* s, std::uint32_t n) {
    char* bytes = new char[static_cast<std::size_t>(n) + 1];
    if (n) std::memcpy(bytes, s, n);
    bytes[n] = '\0';
    return bytes;
}

bool isWhite(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

ByteString::ByteString()
    : _length(new std::uint32_t(1)), _count(new std::uint32_t(1)), _bytes(copyOf("", 0)) {}

ByteString::ByteString(char c)
    : _length(new std::uint32_t(2)), _count(new std::uint32_t(1)), _bytes(copyOf(&c, 1)) {}

ByteString::ByteString(const char* s, std::uint32_t n) : ByteString() { assign(s, n); }

ByteString::ByteString(const char* s, std::uint32_t p, std::uint32_t n) : ByteString() { assign(s + p, n); }

ByteString::ByteString(const ByteString& other)
    : _length(other._length), _count(other._count), _bytes(other._bytes) {
    ++*_count;
}

ByteString::~ByteString() { release(); }

void ByteString::release() {
    if (--*_count == 0) {
        delete _length;
        delete _count;
        delete[] _bytes;
    }
}

ByteString& ByteString::operator=(const ByteString& other) {
    if (other._bytes == _bytes) return *this;
    release();
    _length = other._length;
    _count = other._count;
    _bytes = other._bytes;
    ++*_count;
    return *this;
}

ByteString& ByteString::operator=(const char* s) {
    assign(s, npos);
    return *this;
}

ByteString& ByteString::operator=(char c) {
    const char text[2] = {c, '\0'};
    assign(text, npos);
    return *this;
}

void ByteString::install(char* bytes, std::uint32_t size) {
    std::uint32_t* length = nullptr;
    std::uint32_t* count = nullptr;
    try {
        length = new std::uint32_t(size + 1);
        if (*_count > 1) count = new std::uint32_t(1);
    } catch (...) {
        delete length;
        delete[] bytes;
        throw;
    }
    if (count) {
        --*_count;
        _count = count;
    } else {
        delete _length;
        delete[] _bytes;
        *_count = 1;
    }
    _length = length;
    _bytes = bytes;
}

void ByteString::assign(const char* s, std::uint32_t n) {
    if (n == npos) n = textLength(s);
    // The copy is made before the old storage goes, so `s` may point into it.
    install(copyOf(s, n), n);
}

void ByteString::clear() { assign("", 0); }

char& ByteString::operator[](std::uint32_t i) {
    if (*_count > 1) install(copyOf(_bytes, size()), size());
    return _bytes[i];
}

ByteString& ByteString::append(const ByteString& other) {
    const std::uint32_t a = size(), b = other.size();
    char* bytes = new char[static_cast<std::size_t>(a) + b + 1];
    std::memcpy(bytes, _bytes, a);
    std::memcpy(bytes + a, other._bytes, b);
    bytes[a + b] = '\0';
    install(bytes, a + b);
    return *this;
}

ByteString& ByteString::append(const char* s) { return append(ByteString(s)); }

ByteString ByteString::substring(std::uint32_t p, std::uint32_t n) const {
    if (p > size()) p = size();
    const std::uint32_t available = size() - p;
    if (n == npos) n = static_cast<std::uint32_t>(::strnlen(_bytes + p, available));
    if (n > available) n = available;
    return ByteString(_bytes + p, n);
}

std::uint32_t ByteString::find(const char* needle, std::uint32_t len, std::uint32_t start) const {
    const std::uint32_t n = size();
    if (n < len) return npos;
    if (len == 0) return start <= n ? start : npos;
    for (std::uint64_t p = start; p < static_cast<std::uint64_t>(n) - len + 1; ++p)
        if (std::memcmp(_bytes + p, needle, len) == 0) return static_cast<std::uint32_t>(p);
    return npos;
}

std::uint32_t ByteString::find(const char* needle, std::uint32_t start) const {
    return find(needle, textLength(needle), start);
}

std::uint32_t ByteString::find(const ByteString& needle, std::uint32_t start) const {
    return find(needle._bytes, needle.size(), start);
}

std::uint32_t ByteString::find(char c, std::uint32_t start) const { return find(&c, 1, start); }

std::uint32_t ByteString::rfind(const char* needle, std::uint32_t len, std::uint32_t start) const {
    const std::uint32_t n = size();
    if (len > n) return npos;
    if (len == 0) needle = "";
    if (start == npos || start > n - 1) start = n == 0 ? 0 : n - 1;
    if (static_cast<std::uint64_t>(start) + len > n) start = n - len;
    for (std::uint64_t p = start + 1; p-- > 0;)
        if (std::memcmp(_bytes + p, needle, len) == 0) return static_cast<std::uint32_t>(p);
    return npos;
}

std::uint32_t ByteString::rfind(const char* needle, std::uint32_t start) const {
    return rfind(needle, textLength(needle), start);
}

std::uint32_t ByteString::rfind(const ByteString& needle, std::uint32_t start) const {
    return rfind(needle._bytes, needle.size(), start);
}

std::uint32_t ByteString::rfind(char c, std::uint32_t start) const { return rfind(&c, 1, start); }

ByteString& ByteString::replace(std::uint32_t p, std::uint32_t n, const ByteString& r) {
    const std::uint32_t total = size();
    if (p > total) p = total;
    if (n > total - p) n = total - p;
    const std::uint32_t length = total - n + r.size();
    char* bytes = new char[static_cast<std::size_t>(length) + 1]();
    std::memcpy(bytes, _bytes, p);
    std::memcpy(bytes + p, r._bytes, r.size());
    std::memcpy(bytes + p + r.size(), _bytes + p + n, total - p - n);
    install(bytes, length);
    return *this;
}

ByteString& ByteString::replace(std::uint32_t p, std::uint32_t n, const char* r) {
    return replace(p, n, ByteString(r));
}

ByteString& ByteString::replaceAll(const ByteString& a, const ByteString& b) {
    if (a.isEmpty()) return *this;
    // After a replacement the search goes on right behind the replaced
    // needle, which is where it would resume in the string being rewritten;
    // so the result is built in one pass.
    std::uint32_t p = find(a, 0);
    if (p == npos) return *this;
    std::uint64_t count = 0;
    for (std::uint32_t q = p; q != npos; q = find(a, q + a.size())) ++count;
    const std::uint64_t length = size() + count * b.size() - count * a.size();
    char* bytes = new char[length + 1];
    std::uint64_t out = 0;
    std::uint32_t from = 0;
    for (; p != npos; p = find(a, from)) {
        std::memcpy(bytes + out, _bytes + from, p - from);
        out += p - from;
        std::memcpy(bytes + out, b._bytes, b.size());
        out += b.size();
        from = p + a.size();
    }
    std::memcpy(bytes + out, _bytes + from, size() - from);
    out += size() - from;
    bytes[out] = '\0';
    install(bytes, static_cast<std::uint32_t>(out));
    return *this;
}

ByteString ByteString::replaced(const ByteString& a, const ByteString& b) const {
    ByteString copy(*this);
    copy.replaceAll(a, b);
    return copy;
}

ByteString ByteString::trim() const { return trimLeft().trimRight(); }

ByteString ByteString::trimLeft() const {
    std::uint32_t i = 0;
    while (i < size() && isWhite(_bytes[i])) ++i;
    return ByteString(_bytes + i, size() - i);
}

ByteString ByteString::trimRight() const {
    std::uint32_t j = size();
    while (j > 0 && isWhite(_bytes[j - 1])) --j;
    return ByteString(_bytes, j);
}

List<ByteString> ByteString::split(const ByteString& separator) const {
    List<ByteString> pieces;
    std::uint32_t start = 0;
    while (!separator.isEmpty()) {
        const std::uint32_t p = find(separator, start);
        if (p == npos) break;
        pieces.push_back(substring(start, p - start));
        start = p + separator.size();
    }
    pieces.push_back(substring(start, npos));
    return pieces;
}

bool ByteString::operator==(const ByteString& other) const {
    return size() == other.size() && std::memcmp(_bytes, other._bytes, size()) == 0;
}

bool ByteString::operator==(const char* s) const {
    if (!s) return isEmpty();
    return textLength(s) == size() && std::memcmp(_bytes, s, size()) == 0;
}

bool ByteString::operator<(const ByteString& other) const { return std::strcmp(_bytes, other._bytes) < 0; }

bool ByteString::operator<(const char* s) const { return std::strcmp(_bytes, s ? s : "") < 0; }

ByteString operator+(const ByteString& a, const char* b) {
    ByteString r;
    r.append(a);
    r.append(b);
    return r;
}

ByteString operator+(const char* a, const ByteString& b) {
    ByteString r;
    r.append(a);
    r.append(b);
    return r;
}

ByteString operator+(const ByteString& a, const ByteString& b) {
    ByteString r;
    r.append(a);
    r.append(b);
    return r;
}

}  // namespace Common
