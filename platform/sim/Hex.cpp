/*
 * Converts between bytes and hexadecimal text: reading refuses the whole text at the first
 * character it cannot take, writing gives lower-case digits without prefix or separators.
 */
#include "Hex.h"

namespace vrksim {
namespace {
int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::vector<unsigned char>> fromHex(const std::string& text) {
    std::vector<unsigned char> out;
    int high = -1;
    std::size_t start = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0 ? 2 : 0;
    // The prefix counts only at the very start: " 0xff", with a blank before it, stops at the x
    // and gives none.
    for (char c : text.substr(start)) {
        if (c == ' ' || c == ':' || c == '\n' || c == '\t') continue;
        int n = nibble(c);
        if (n < 0) return std::nullopt;
        // Skipped characters leave a waiting high digit in place, so "f:f" gives the single byte
        // 0xFF.
        if (high < 0) {
            high = n;
        } else {
            out.push_back(static_cast<unsigned char>(high << 4 | n));
            high = -1;
        }
    }
    if (high >= 0) return std::nullopt;
    return out;
}

std::string toHex(const unsigned char* bytes, std::size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

}  // namespace vrksim
