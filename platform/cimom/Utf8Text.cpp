/*
 * Turns bytes of unknown quality into text that can be printed. sequenceAt judges the bytes at one
 * position; utf8Text and shownText walk a string with it, copying a valid sequence whole and
 * stepping one byte past a bad one. jsonText leaves the same replacement to the JSON library.
 */
#include "Utf8Text.h"

#include <algorithm>

namespace vrkcimom {
namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at `i`, or 0 when the bytes there are
// none (overlong forms, surrogates and values past U+10FFFF included).
std::size_t sequenceAt(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    std::size_t n;
    // lo and hi bound the second byte alone; later bytes may be 80 to BF. E0 80 80 is overlong:
    // its second byte 80 is below lo A0, so the answer is 0.
    unsigned char lo = 0x80, hi = 0xBF;
    // clang-format off
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b == 0xE0) n = 3, lo = 0xA0;
    else if (b == 0xED) n = 3, hi = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) n = 3;
    else if (b == 0xF0) n = 4, lo = 0x90;
    else if (b >= 0xF1 && b <= 0xF3) n = 4;
    else if (b == 0xF4) n = 4, hi = 0x8F;
    else return 0;
    // clang-format on
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string utf8Text(const std::string& text) {
    // Most texts are plain ASCII: they are their own answer.
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceAt(text, i);
        if (n == 0) {
            out += kReplacement;
            // Only one byte is skipped, so a good character after a broken sequence survives: E2
            // 82 41 becomes two U+FFFD and "A".
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

std::string shownText(std::string_view text, std::size_t limit) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = sequenceAt(text, i);
        // The limit counts input bytes, not the longer \xNN output, and never splits a character:
        // with limit 200, a three-byte one at offset 198 is left out.
        if (i + std::max<std::size_t>(n, 1) > limit) break;
        const auto b = static_cast<unsigned char>(text[i]);
        if (n == 0 || b < 0x20 || b == 0x7f) {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 0xf];
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string jsonText(const nlohmann::json& value) {
    // The default error handler would throw on invalid UTF-8; -1 keeps the output on one line.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vrkcimom
