#include "FcHbaText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

bool kept(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x21 && b <= 0x7D;
}

}  // namespace

void cleanStr(char* text) { cleanStr(text, SIZE_MAX); }

void cleanStr(char* text, std::size_t size) {
    if (text == nullptr) return;
    std::size_t length = strnlen(text, size);
    if (length == 0) return;

    // Trailing cut: positions from the last down to 1; the first character
    // stays whatever it is.
    std::size_t last = length - 1;
    while (last >= 1 && !kept(text[last])) --last;
    length = last + 1;

    // Every blank that follows a blank of the text is dropped.
    std::size_t out = 0;
    char previous = '\0';
    for (std::size_t in = 0; in < length; ++in) {
        const char c = text[in];
        if (!(c == ' ' && in > 0 && previous == ' ')) text[out++] = c;
        previous = c;
    }
    if (out < size) text[out] = '\0';
}

namespace fchba {

std::string fieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

std::string wwnText(const uint8_t (&wwn)[8], const char* separator) {
    static const char digits[] = "0123456789ABCDEF";
    const std::size_t gap = std::strlen(separator);
    std::string out;
    out.reserve(16 + 7 * gap);
    for (int i = 0; i < 8; ++i) {
        if (i > 0) out.append(separator, gap);
        out.push_back(digits[wwn[i] >> 4]);
        out.push_back(digits[wwn[i] & 0x0F]);
    }
    return out;
}

}  // namespace fchba
