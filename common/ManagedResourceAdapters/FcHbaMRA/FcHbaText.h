// Texts of the HBA API's fixed-size fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Cleans a zero-terminated text in place: cuts the trailing characters
// outside 0x21..0x7D (control characters, blanks, "~", DEL, bytes from 0x80
// up; the first character is never cut), then folds every run of blanks
// into one.  The result is never longer than the text.
void cleanStr(char* text);
// The same for a field of `size` bytes whose text may fill it without a
// terminator; nothing beyond the field is read or written.
void cleanStr(char* text, std::size_t size);

namespace fchba {

// The text of a field of `size` bytes, ending at its terminator or at the
// end of the field.
std::string fieldText(const char* field, std::size_t size);
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    return fieldText(field, N);
}

// Eight bytes as upper-case hexadecimal pairs, joined by `separator` ("" or
// ":").
std::string wwnText(const uint8_t (&wwn)[8], const char* separator);

}  // namespace fchba
