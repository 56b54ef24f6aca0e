#include "PathText.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

void appendEscaped(std::string& out, char c) {
    static const char hex[] = "0123456789abcdef";
    unsigned char u = static_cast<unsigned char>(c);
    out += "\\x";
    out += hex[u >> 4];
    out += hex[u & 0xf];
}

// The text with control bytes written as \xNN, for messages.
std::string visibleText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (isControl(c)) appendEscaped(out, c);
        else out += c;
    }
    return out;
}

class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    PathSpec path() {
        PathSpec p;
        std::size_t start = 0;
        if (s_.compare(0, 2, "//") == 0) {
            std::size_t slash = s_.find('/', 2);
            if (slash == std::string::npos || slash == 2) fail("expected //HOST/NAMESPACE:CLASS");
            p.host = s_.substr(2, slash - 2);
            for (char c : p.host)
                if (!isNameChar(c) && c != '-' && c != '.') fail("bad character in host \"" + p.host + "\"");
            start = slash + 1;
        }
        std::size_t colon = s_.find(':', start);
        std::size_t dot = s_.find('.', start);
        if (colon == std::string::npos || (dot != std::string::npos && dot < colon))
            fail("expected NAMESPACE:CLASS");
        p.ns = s_.substr(start, colon - start);
        if (p.ns.empty()) fail("the namespace is empty");
        for (char c : p.ns)
            if (!isNameChar(c) && c != '/') fail("bad character in namespace \"" + p.ns + "\"");
        pos_ = colon + 1;
        p.cls = name("class");
        if (pos_ == s_.size()) return p;
        if (s_[pos_] != '.') fail("unexpected \"" + s_.substr(pos_) + "\" after the class name");
        ++pos_;
        for (;;) {
            KeySpec k;
            k.name = name("key");
            if (pos_ >= s_.size() || s_[pos_] != '=') fail("expected = after key " + k.name);
            ++pos_;
            value(k);
            for (const KeySpec& other : p.keys)
                if (other.name == k.name) fail("key " + k.name + " given twice");
            p.keys.push_back(std::move(k));
            if (pos_ == s_.size()) break;
            if (s_[pos_] != ',') fail("expected , between keys");
            ++pos_;
        }
        return p;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw PathError("bad path \"" + visibleText(s_) + "\": " + why);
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
                if (pos_ >= s_.size()) fail("unterminated quoted value of key " + k.name);
                char c = s_[pos_++];
                if (c == '"') break;
                // A key is compared whole: a NUL would cut it, and a control
                // byte is no text a person types.  One the system printed
                // comes back as \xNN.
                if (isControl(c)) fail("control character in the value of key " + k.name);
                if (c == '\\') {
                    if (pos_ >= s_.size()) fail("unterminated quoted value of key " + k.name);
                    c = s_[pos_++];
                    int hi = c == 'x' && pos_ + 1 < s_.size() ? hexDigit(s_[pos_]) : -1;
                    int lo = hi >= 0 ? hexDigit(s_[pos_ + 1]) : -1;
                    if (lo >= 0) {
                        c = static_cast<char>(hi * 16 + lo);
                        pos_ += 2;
                        if (c == '\0') fail("NUL in the value of key " + k.name);
                    } else if (isControl(c)) {
                        fail("control character in the value of key " + k.name);
                    }
                }
                v += c;
            }
            k.kind = KeySpec::Kind::String;
            k.text = v;
            if (looksLikeReference(v)) {
                try {
                    k.ref = std::make_shared<PathSpec>(parsePath(v));
                    k.kind = KeySpec::Kind::Reference;
                } catch (const PathError&) {
                    // Not a path after all: an ordinary string.
                }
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
        if (i == v.size()) fail("key " + k.name + " has no value (quote text values)");
        bool integer = true;
        for (std::size_t j = i; j < v.size(); ++j)
            if (!std::isdigit(static_cast<unsigned char>(v[j]))) integer = false;
        if (integer) {
            k.kind = i ? KeySpec::Kind::Signed : KeySpec::Kind::Unsigned;
            return;
        }
        if (!isReal(v)) fail("unquoted value \"" + v + "\" of key " + k.name + " is not a number or boolean");
        k.kind = KeySpec::Kind::Real;
    }

    // A finite real in decimal: digits, a point, an exponent.
    static bool isReal(const std::string& v) {
        if (v.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        return *end == '\0' && std::isfinite(d);
    }

    static bool looksLikeReference(const std::string& v) {
        std::size_t start = v.compare(0, 2, "//") == 0 ? v.find('/', 2) : 0;
        if (start == std::string::npos) return false;
        std::size_t colon = v.find(':', start);
        std::size_t dot = v.find('.', start);
        return colon != std::string::npos && dot != std::string::npos && colon < dot &&
               v.find('=', dot) != std::string::npos;
    }

    const std::string& s_;
    std::size_t pos_ = 0;
};

}  // namespace

PathSpec parsePath(const std::string& text) { return Parser(text).path(); }

namespace {

// How a quoted value holds each byte: as it is, escaped (control bytes,
// '"' and '\\'), or, for the ASCII-only form, not at all (0x80 and above).
enum ByteKind : unsigned char { Plain, Special, High };

struct ByteKinds {
    ByteKind table[256] = {};
    ByteKinds() {
        for (int c = 0; c < 256; ++c)
            table[c] = isControl(static_cast<char>(c)) || c == '"' || c == '\\' ? Special : c >= 0x80 ? High : Plain;
    }
};

const ByteKinds& byteKinds() {
    static const ByteKinds kinds;
    return kinds;
}

// Whether any of the eight bytes of `w` may need a look: a control byte,
// '"' or '\\' (and with `asciiOnly`, 0x80 and above).  Exact as a yes or
// no for the whole word.
bool wordNeedsLook(std::uint64_t w, bool asciiOnly) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto hasZero = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    const bool control = ((w - 0x20 * ones) & ~w & highs) != 0 || hasZero(w ^ (0x7f * ones));
    return control || hasZero(w ^ ('"' * ones)) || hasZero(w ^ ('\\' * ones)) || (asciiOnly && (w & highs) != 0);
}

// Appends the quoted value; with `asciiOnly`, stops at a byte of 0x80 or
// above and answers false (`out` then holds a part of the value).
bool appendQuotedRuns(std::string& out, std::string_view value, bool asciiOnly) {
    const ByteKinds& kinds = byteKinds();
    out += '"';
    // Runs of plain characters are copied whole; they are found eight bytes
    // at a time.
    std::size_t plain = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        if (i + 8 <= value.size()) {
            std::uint64_t w;
            std::memcpy(&w, value.data() + i, 8);
            if (!wordNeedsLook(w, asciiOnly)) {
                i += 8;
                continue;
            }
        }
        const std::size_t end = i + 8 < value.size() ? i + 8 : value.size();
        for (; i < end; ++i) {
            const char c = value[i];
            const ByteKind kind = kinds.table[static_cast<unsigned char>(c)];
            if (kind == Plain || (kind == High && !asciiOnly)) continue;
            if (kind == High) return false;
            out.append(value, plain, i - plain);
            plain = i + 1;
            if (isControl(c)) {
                appendEscaped(out, c);
            } else {
                out += '\\';
                out += c;
            }
        }
    }
    out.append(value.substr(plain));
    out += '"';
    return true;
}

}  // namespace

void appendQuoted(std::string& out, std::string_view value) { appendQuotedRuns(out, value, false); }

bool appendQuotedAscii(std::string& out, std::string_view value) {
    const std::size_t size = out.size();
    if (appendQuotedRuns(out, value, true)) return true;
    out.resize(size);
    return false;
}

void quoteAppended(std::string& out, std::size_t from) {
    // The tail moves aside into a buffer kept for the thread, and comes back
    // quoted: runs of plain characters are copied whole both ways.
    thread_local std::string tail;
    tail.assign(out, from, std::string::npos);
    out.resize(from);
    appendQuoted(out, tail);
}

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
        case KeySpec::Kind::String: out += quoteValue(k.text); break;
        case KeySpec::Kind::Reference: out += quoteValue(k.ref ? formatPath(*k.ref) : k.text); break;
        default: out += k.text; break;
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
