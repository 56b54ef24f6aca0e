#include "PathText.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "TextBuffer.h"
#include "ThreadSlot.h"
#include "Utf8Text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vrkcimom {
namespace {

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <class Out>
void appendEscaped(Out& out, char c) {
    static const char hex[] = "0123456789abcdef";
    unsigned char u = static_cast<unsigned char>(c);
    out += "\\x";
    out += hex[u >> 4];
    out += hex[u & 0xf];
}

// A reference nested deeper than kReferenceNestingLimit: the path is
// refused whole (parsePath names it), never read as a string key.
struct NestedTooDeep : PathError {
    NestedTooDeep() : PathError("references nested too deep") {}
};

class Parser {
public:
    // `depth`: how many reference keys hold the path `text` is.
    Parser(const std::string& text, std::size_t depth) : s_(text), depth_(depth) {}

    PathSpec path() {
        PathSpec p;
        std::size_t start = 0;
        if (s_.compare(0, 2, "//") == 0) {
            std::size_t slash = s_.find('/', 2);
            if (slash == std::string::npos || slash == 2) fail("expected //HOST/NAMESPACE:CLASS");
            p.host = s_.substr(2, slash - 2);
            for (char c : p.host)
                if (!isNameChar(c) && c != '-' && c != '.')
                    fail("bad character in host \"" + shownText(p.host) + "\"");
            start = slash + 1;
        }
        std::size_t colon = s_.find(':', start);
        std::size_t dot = s_.find('.', start);
        if (colon == std::string::npos || (dot != std::string::npos && dot < colon))
            fail("expected NAMESPACE:CLASS");
        p.ns = s_.substr(start, colon - start);
        if (p.ns.empty()) fail("the namespace is empty");
        for (char c : p.ns)
            if (!isNameChar(c) && c != '/') fail("bad character in namespace \"" + shownText(p.ns) + "\"");
        pos_ = colon + 1;
        p.cls = name("class");
        if (pos_ == s_.size()) return p;
        if (s_[pos_] != '.')
            fail("unexpected \"" + shownText(std::string_view(s_).substr(pos_)) + "\" after the class name");
        ++pos_;
        for (;;) {
            KeySpec k;
            k.name = name("key");
            if (pos_ >= s_.size() || s_[pos_] != '=') fail("expected = after key " + shownText(k.name));
            ++pos_;
            value(k);
            for (const KeySpec& other : p.keys)
                if (other.name == k.name) fail("key " + shownText(k.name) + " given twice");
            p.keys.push_back(std::move(k));
            if (pos_ == s_.size()) break;
            if (s_[pos_] != ',') fail("expected , between keys");
            ++pos_;
        }
        return p;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw PathError("bad path \"" + shownText(s_) + "\": " + why);
    }

    std::string name(const char* what) {
        std::size_t start = pos_;
        while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
        if (pos_ == start) fail(std::string("expected a ") + what + " name");
        return s_.substr(start, pos_ - start);
    }

    void value(KeySpec& k) {
        if (pos_ < s_.size() && s_[pos_] == '"') {
            ++pos_;
            std::string v;
            for (;;) {
                if (pos_ >= s_.size()) fail("unterminated quoted value of key " + shownText(k.name));
                char c = s_[pos_++];
                if (c == '"') break;
                // A key is compared whole: a NUL would cut it, and a control
                // byte is no text a person types.  One the system printed
                // comes back as \xNN.
                if (isControl(c)) fail("control character in the value of key " + shownText(k.name));
                if (c == '\\') {
                    if (pos_ >= s_.size()) fail("unterminated quoted value of key " + shownText(k.name));
                    c = s_[pos_++];
                    int hi = c == 'x' && pos_ + 1 < s_.size() ? hexDigit(s_[pos_]) : -1;
                    int lo = hi >= 0 ? hexDigit(s_[pos_ + 1]) : -1;
                    if (lo >= 0) {
                        c = static_cast<char>(hi * 16 + lo);
                        pos_ += 2;
                        if (c == '\0') fail("NUL in the value of key " + shownText(k.name));
                    } else if (isControl(c)) {
                        fail("control character in the value of key " + shownText(k.name));
                    }
                }
                v += c;
            }
            k.kind = KeySpec::Kind::String;
            k.text = v;
            if (looksLikeReference(v)) {
                try {
                    k.ref = std::make_shared<PathSpec>(Parser(v, depth_ + 1).path());
                    k.kind = KeySpec::Kind::Reference;
                } catch (const NestedTooDeep&) {
                    throw;
                } catch (const PathError&) {
                    // Not a path after all: an ordinary string.
                }
                if (k.ref && depth_ + 1 > kReferenceNestingLimit) throw NestedTooDeep();
            }
            return;
        }
        std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',') ++pos_;
        std::string v = s_.substr(start, pos_ - start);
        k.text = v;
        if (v == "true" || v == "false") {
            k.kind = KeySpec::Kind::Boolean;
            return;
        }
        std::size_t i = (!v.empty() && v[0] == '-') ? 1 : 0;
        if (i == v.size()) fail("key " + shownText(k.name) + " has no value (quote text values)");
        bool integer = true;
        for (std::size_t j = i; j < v.size(); ++j)
            if (!std::isdigit(static_cast<unsigned char>(v[j]))) integer = false;
        if (integer) {
            k.kind = i ? KeySpec::Kind::Signed : KeySpec::Kind::Unsigned;
            return;
        }
        if (!isReal(v))
            fail("unquoted value \"" + shownText(v) + "\" of key " + shownText(k.name) +
                 " is not a number or boolean");
        k.kind = KeySpec::Kind::Real;
    }

    // A finite real in decimal: digits, a point, an exponent.
    static bool isReal(const std::string& v) {
        if (v.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        return *end == '\0' && std::isfinite(d);
    }

    // A whole path with keys, or one with its host and no keys: the host
    // writes every reference with its host, so a reference to a key-less
    // object (a log entry without a record id) reads back as one.  Without
    // the host, NAMESPACE:CLASS alone is too like many a string (an
    // InstanceID "QZX:VRK_RKLRecordLog:1").
    static bool looksLikeReference(const std::string& v) {
        const bool withHost = v.compare(0, 2, "//") == 0;
        std::size_t start = withHost ? v.find('/', 2) : 0;
        if (start == std::string::npos) return false;
        std::size_t colon = v.find(':', start);
        std::size_t dot = v.find('.', start);
        if (colon == std::string::npos) return false;
        if (dot == std::string::npos) return withHost;
        return colon < dot && v.find('=', dot) != std::string::npos;
    }

    const std::string& s_;
    const std::size_t depth_;
    std::size_t pos_ = 0;
};

}  // namespace

PathSpec parsePath(const std::string& text) {
    try {
        return Parser(text, 0).path();
    } catch (const NestedTooDeep&) {
        throw PathError(
            "bad path \"" + shownText(text) + "\": its references nest deeper than " +
            std::to_string(kReferenceNestingLimit) +
            " levels (a reference key whose path holds a reference is as deep as any class goes)");
    }
}

namespace {

// How a quoted value holds each byte: as it is, escaped (control bytes,
// '"' and '\\'), or, for the ASCII-only form, not at all (0x80 and above).
enum ByteKind : unsigned char { Plain, Special, High };

struct ByteKinds {
    ByteKind table[256] = {};
    ByteKinds() {
        for (int c = 0; c < 256; ++c)
            table[c] = isControl(static_cast<char>(c)) || c == '"' || c == '\\' ? Special
                       : c >= 0x80                                              ? High
                                                                                : Plain;
    }
};

const ByteKinds& byteKinds() {
    static const ByteKinds kinds;
    return kinds;
}

// The index of the first byte of `value` at or after `i` that is Special
// (with `asciiOnly`, Special or High), or its size.  Sixteen bytes are
// looked at at a time with SSE2 (every x86-64 processor); the byte loop
// finds the rest, and everything on a processor without it.
std::size_t nextToLookAt(std::string_view value, std::size_t i, bool asciiOnly) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), del = _mm_set1_epi8(0x7f),
                  lastControl = _mm_set1_epi8(0x1f);
    for (; i + 16 <= value.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data() + i));
        // A control byte is one that min(byte, 0x1f) leaves as it is.
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
            _mm_or_si128(_mm_cmpeq_epi8(v, del), _mm_cmpeq_epi8(_mm_min_epu8(v, lastControl), v)));
        unsigned flags = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (asciiOnly) flags |= static_cast<unsigned>(_mm_movemask_epi8(v));
        if (flags != 0) return i + static_cast<std::size_t>(__builtin_ctz(flags));
    }
#endif
    const ByteKinds& kinds = byteKinds();
    for (; i < value.size(); ++i) {
        const ByteKind kind = kinds.table[static_cast<unsigned char>(value[i])];
        if (kind == Special || (kind == High && asciiOnly)) return i;
    }
    return value.size();
}

// Appends the quoted value; with `asciiOnly`, stops at a byte of 0x80 or
// above and answers false (`out` then holds a part of the value).  Runs of
// plain characters are copied whole.
template <class Out>
bool appendQuotedRuns(Out& out, std::string_view value, bool asciiOnly) {
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = nextToLookAt(value, 0, asciiOnly); i < value.size();
         i = nextToLookAt(value, i + 1, asciiOnly)) {
        const char c = value[i];
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        out.append(value, plain, i - plain);
        plain = i + 1;
        if (isControl(c)) {
            appendEscaped(out, c);
        } else {
            out += '\\';
            out += c;
        }
    }
    out.append(value, plain, std::string_view::npos);
    out += '"';
    return true;
}

}  // namespace

template <class Out>
void appendQuoted(Out& out, std::string_view value) {
    appendQuotedRuns(out, value, false);
}

template <class Out>
bool appendQuotedAscii(Out& out, std::string_view value) {
    const std::size_t size = out.size();
    if (appendQuotedRuns(out, value, true)) return true;
    out.resize(size);
    return false;
}

template <class Out>
void quoteAppended(Out& out, std::size_t from) {
    // The tail moves aside into a buffer kept for the thread, and comes back
    // quoted: runs of plain characters are copied whole both ways.
    static VRK::sys::ThreadSlot<std::string> slot;
    std::string& tail = slot.get();
    tail.assign(out.data() + from, out.size() - from);
    out.resize(from);
    appendQuoted(out, tail);
}

template void appendQuoted(std::string&, std::string_view);
template void appendQuoted(TextBuffer&, std::string_view);
template bool appendQuotedAscii(std::string&, std::string_view);
template bool appendQuotedAscii(TextBuffer&, std::string_view);
template void quoteAppended(std::string&, std::size_t);
template void quoteAppended(TextBuffer&, std::size_t);

std::string quoteValue(const std::string& value) {
    std::string out;
    appendQuoted(out, value);
    return out;
}

std::string formatPath(const PathSpec& path) {
    std::string out = (path.host.empty() ? "" : "//" + path.host + "/") + path.ns + ":" + path.cls;
    for (std::size_t i = 0; i < path.keys.size(); ++i) {
        const KeySpec& k = path.keys[i];
        out += (i == 0 ? "." : ",");
        out += k.name + "=";
        switch (k.kind) {
            case KeySpec::Kind::String:
                out += quoteValue(k.text);
                break;
            case KeySpec::Kind::Reference:
                out += quoteValue(k.ref ? formatPath(*k.ref) : k.text);
                break;
            default:
                out += k.text;
                break;
        }
    }
    return out;
}

void fillReferenceHosts(PathSpec& spec, const std::string& host) {
    for (KeySpec& k : spec.keys) {
        if (k.kind != KeySpec::Kind::Reference || !k.ref) continue;
        if (k.ref->host.empty()) k.ref->host = host;
        fillReferenceHosts(*k.ref, host);
    }
}

}  // namespace vrkcimom
