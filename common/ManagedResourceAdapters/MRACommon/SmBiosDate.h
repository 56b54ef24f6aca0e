// Dates as SMBIOS carries them ("mm/dd/yyyy"; "mm/dd/yy" means 19yy, as the
// SMBIOS standard says), shared by the computer-system and ROM firmware
// data libraries.
#pragma once

#include <cctype>
#include <string>

namespace VRK {

struct SmBiosDate {
    std::string year, month, day;  // digits as written; year always four digits or more
};

// False when the text is not three "/"-separated groups of digits.
inline bool parseSmBiosDate(const std::string& text, SmBiosDate& out) {
    std::size_t a = text.find('/');
    std::size_t b = a == std::string::npos ? a : text.find('/', a + 1);
    if (b == std::string::npos) return false;
    SmBiosDate d{text.substr(b + 1), text.substr(0, a), text.substr(a + 1, b - a - 1)};
    for (const std::string* part : {&d.year, &d.month, &d.day}) {
        if (part->empty() || part->size() > 4) return false;
        for (char c : *part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    if (d.year.size() == 2) d.year = "19" + d.year;
    out = d;
    return true;
}

}  // namespace VRK
