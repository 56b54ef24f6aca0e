#include "JsonReader.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace vrksim {
namespace {

using json = nlohmann::json;

// A document nested deeper than this is left to the general parser.
constexpr int kMaxDepth = 200;

// Builds a document in place from the text; every function answers false
// where the text is anything the direct reader does not take on (and the
// document is then thrown away).
class DirectReader {
public:
    explicit DirectReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool document(json& out) {
        skipBlanks();
        if (!value(out, 0)) return false;
        skipBlanks();
        return p_ == end_;
    }

private:
    const char* p_;
    const char* end_;
    std::string scratch_;        // a key with escapes, decoded
    std::vector<json> pending_;  // the elements of the arrays being read

    void skipBlanks() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool literal(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                out = json::value_t::string;
                return string(*out.get_ptr<json::string_t*>());
            }
            case 't':
                out = true;
                return literal("true", 4);
            case 'f':
                out = false;
                return literal("false", 5);
            case 'n':
                out = nullptr;
                return literal("null", 4);
            default:
                return number(out);
        }
    }

    // After the opening bracket: true when the closing one follows at once.
    bool emptyUpTo(char close) {
        ++p_;
        skipBlanks();
        if (p_ == end_ || *p_ != close) return false;
        ++p_;
        return true;
    }

    // After an element: a comma (`more`: another element follows) or the
    // closing bracket; false for anything else.
    bool nextAfterElement(char close, bool& more) {
        skipBlanks();
        if (p_ == end_) return false;
        more = *p_ == ',';
        if (!more && *p_ != close) return false;
        ++p_;
        if (more) skipBlanks();
        return true;
    }

    bool object(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        out = json::value_t::object;
        json::object_t& members = *out.get_ptr<json::object_t*>();
        if (emptyUpTo('}')) return true;
        for (bool more = true; more;) {
            if (p_ == end_ || *p_ != '"') return false;
            std::string_view key;
            if (!keyText(key)) return false;
            skipBlanks();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            skipBlanks();
            // A name given twice keeps the value given last.
            auto at = members.lower_bound(key);
            if (at == members.end() || at->first != key)
                at = members.emplace_hint(at, std::string(key), nullptr);
            if (!value(at->second, depth) || !nextAfterElement('}', more)) return false;
        }
        return true;
    }

    bool array(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        out = json::value_t::array;
        if (emptyUpTo(']')) return true;
        // The elements wait on the reader's stack, so that the array is
        // made once at its length.
        const std::size_t first = pending_.size();
        for (bool more = true; more;) {
            json element;
            if (!value(element, depth) || !nextAfterElement(']', more)) return false;
            pending_.push_back(std::move(element));
        }
        json::array_t& elements = *out.get_ptr<json::array_t*>();
        elements.reserve(pending_.size() - first);
        std::move(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end(),
                  std::back_inserter(elements));
        pending_.resize(first);
        return true;
    }

    // The length of the well-formed UTF-8 sequence at `s` (its first byte
    // 0x80 or above), 0 when it is none.
    static std::size_t utf8Length(const unsigned char* s, const unsigned char* end) {
        auto within = [&](std::size_t i, unsigned lo, unsigned hi) {
            return s + i < end && s[i] >= lo && s[i] <= hi;
        };
        const unsigned c = s[0];
        if (c >= 0xC2 && c <= 0xDF) return within(1, 0x80, 0xBF) ? 2 : 0;
        if (c == 0xE0) return within(1, 0xA0, 0xBF) && within(2, 0x80, 0xBF) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            return within(1, 0x80, 0xBF) && within(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return within(1, 0x80, 0x9F) && within(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return within(1, 0x90, 0xBF) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3)
            return within(1, 0x80, 0xBF) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4) return within(1, 0x80, 0x8F) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // The characters of a string from p_ (at its opening quote) up to the
    // first that is not plain text (a quote, a backslash, a control
    // character), false for a byte sequence that is not UTF-8.
    bool plainRun(const char*& q) {
        while (q != end_) {
            const unsigned char c = static_cast<unsigned char>(*q);
            if (c == '"' || c == '\\' || c < 0x20) return true;
            if (c < 0x80) {
                ++q;
                continue;
            }
            const std::size_t n = utf8Length(reinterpret_cast<const unsigned char*>(q),
                                             reinterpret_cast<const unsigned char*>(end_));
            if (n == 0) return false;
            q += n;
        }
        return true;
    }

    // The four hex digits of a "\u" escape at `q`.
    bool hexQuad(const char* q, unsigned& code) const {
        if (end_ - q < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = q[i];
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            code = code * 16 + digit;
        }
        return true;
    }

    // A "\u" escape at `q` (at its backslash), a surrogate pair as one
    // character, appended as UTF-8; `q` moves past it.  A surrogate without
    // its other half is left to the general parser, for its error.
    bool unicodeEscape(const char*& q, std::string& out) const {
        unsigned code;
        if (!hexQuad(q + 2, code)) return false;
        q += 6;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low;
            if (end_ - q < 2 || q[0] != '\\' || q[1] != 'u' || !hexQuad(q + 2, low) || low < 0xDC00 ||
                low > 0xDFFF)
                return false;
            q += 6;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    // The escapes, decoded into `out`.
    bool escapedRest(const char* q, std::string& out) {
        for (;;) {
            const char* run = q;
            if (!plainRun(q) || q == end_) return false;
            out.append(run, q);
            const char c = *q;
            if (c == '"') {
                p_ = q + 1;
                return true;
            }
            if (c != '\\' || q + 1 == end_) return false;
            // clang-format off
            switch (q[1]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u':
                    if (!unicodeEscape(q, out)) return false;
                    continue;
                default: return false;
            }
            // clang-format on
            q += 2;
        }
    }

    bool string(std::string& out) {
        const char* q = p_ + 1;
        if (!plainRun(q) || q == end_) return false;
        out.assign(p_ + 1, q);
        if (*q == '"') {
            p_ = q + 1;
            return true;
        }
        return escapedRest(q, out);
    }

    // A key without escapes is read in place.
    bool keyText(std::string_view& key) {
        const char* q = p_ + 1;
        if (!plainRun(q) || q == end_) return false;
        if (*q == '"') {
            key = std::string_view(p_ + 1, static_cast<std::size_t>(q - p_ - 1));
            p_ = q + 1;
            return true;
        }
        scratch_.assign(p_ + 1, q);
        if (!escapedRest(q, scratch_)) return false;
        key = scratch_;
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?  An integer is unsigned
    // unless it has a sign, as the general parser gives it; a decimal is
    // converted by strtod, as there.
    bool number(json& out) {
        const char* start = p_;
        const char* q = p_;
        const bool negative = q != end_ && *q == '-';
        if (negative) ++q;
        if (q == end_ || !isDigit(*q)) return false;
        const char* digits = q;
        if (*q == '0')
            ++q;
        else
            while (q != end_ && isDigit(*q)) ++q;
        const std::size_t intDigits = static_cast<std::size_t>(q - digits);
        bool decimal = false;
        if (q != end_ && *q == '.') {
            decimal = true;
            ++q;
            if (q == end_ || !isDigit(*q)) return false;
            while (q != end_ && isDigit(*q)) ++q;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            decimal = true;
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !isDigit(*q)) return false;
            while (q != end_ && isDigit(*q)) ++q;
        }
        if (q != end_ &&
            !(*q == ',' || *q == '}' || *q == ']' || *q == ' ' || *q == '\n' || *q == '\r' || *q == '\t'))
            return false;
        p_ = q;
        if (!decimal) {
            // Up to 18 digits fit either way; longer ones are the general
            // parser's (it turns what overflows into a decimal).
            if (intDigits > 18) return false;
            std::uint64_t magnitude = 0;
            for (const char* d = digits; d != q; ++d)
                magnitude = magnitude * 10 + static_cast<unsigned>(*d - '0');
            if (negative)
                out = -static_cast<std::int64_t>(magnitude);
            else
                out = magnitude;
            return true;
        }
        // strtod reads the decimal point of the locale in force.
        const std::lconv* conv = std::localeconv();
        if (!conv || !conv->decimal_point || std::strcmp(conv->decimal_point, ".") != 0) return false;
        const std::size_t n = static_cast<std::size_t>(q - start);
        char buffer[64];
        if (n >= sizeof buffer) return false;
        std::memcpy(buffer, start, n);
        buffer[n] = '\0';
        char* stop = nullptr;
        const double x = std::strtod(buffer, &stop);
        // A decimal beyond the range of a double is refused by the general parser.
        if (stop != buffer + n || !std::isfinite(x)) return false;
        out = x;
        return true;
    }
};

}  // namespace

json parseDocument(std::string_view text) {
    json doc;
    if (DirectReader(text).document(doc)) return doc;
    return json::parse(text.begin(), text.end());
}

}  // namespace vrksim
