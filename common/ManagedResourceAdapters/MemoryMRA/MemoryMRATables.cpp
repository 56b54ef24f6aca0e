/*
 * Turns raw hardware codes into the numbers and texts that memory objects report, and reads
 * numbers and words out of locator strings. The code tables are indexed directly behind range
 * checks that must change with the table lengths. The two status functions return entries whose
 * value and description lists run in parallel. korrowindLocator is a fixed-format use of scanText,
 * which keeps no state between calls.
 */
#include "MemoryMRATables.h"

#include <cctype>
#include <cstdlib>

namespace memmra {

// Codes 9 and 15 both give 8, a value moduleFormFactor accepts; codes 3 and 12 give the other
// accepted ones, 2 and 11. Entry 0 is never read, since the range check turns code 0 away.
unsigned short formFactor(unsigned code) {
    static const unsigned short table[16] = {1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 8};
    return code >= 1 && code <= 15 ? table[code] : 1;
}

// Codes 19 and 20 share the value 21, codes 21 to 23 give 0, and 24 to 26 map to themselves.
unsigned short memoryType(unsigned code) {
    static const unsigned short table[27] = {0,  1,  0,  2,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15,
                                             16, 17, 18, 19, 20, 21, 21, 0, 0,  0,  24, 25, 26};
    return code <= 26 ? table[code] : 0;
}

unsigned int accessTime(unsigned speedMHz) {
    if (speedMHz == 0) return 0;
    // Whole-number division: 400 gives 2, while 1333 gives 0 and is raised to 1, so that a nonzero
    // speed never yields the 0 kept for speed 0.
    const unsigned t = 1000 / speedMHz;
    return t ? t : 1;
}

StatusEntry boardStatus(unsigned health) {
    switch (health) {
        case 0:
        case 6:
        case 7:
        case 8:
        case 10:
        case 12:
            return {{2}, {"Memory board status: OK"}, 5};
        case 1:
        case 9:
        case 11:
        case 13:
            return {
                {3, 5},
                {"Memory board status: Degraded",
                 "Memory board status: Correctable error threshold for pre-failure warranty has been exceeded"},
                10};
        case 2:
        case 3:
            return {
                {3, 3}, {"Memory board status: Degraded", "Memory board status: Configuration error"}, 10};
        case 4:
        case 5:
            return {{6, 6}, {"Memory board status: Error", "Memory board status: Bus or power error"}, 20};
        default:
            return {{0}, {"Memory board status: Unknown"}, 0};
    }
}

// Codes 1, 3 and 4 lead with 2, so a reader that takes only the first value, as the OS memory
// build does with slot statuses, sees the same as for code 2. The detail is in the second entry.
StatusEntry moduleStatus(unsigned health) {
    switch (health) {
        case 2:
            return {{2}, {"Memory module status: OK"}, 5};
        case 1:
        case 3:
        case 4:
            return {{2, 15},
                    {"Memory module status: OK", "Memory module status: Memory present but not in use"},
                    5};
        case 9:
            return {
                {3, 5},
                {"Memory module status: Degraded",
                 "Memory module status: Correctable error threshold for pre-failure warranty has been exceeded"},
                10};
        case 0:
        case 5:
            return {
                {0, 0}, {"Memory module status: Unknown", "Memory module status: Memory not present"}, 10};
        case 6:
        case 7:
            return {{0, 0},
                    {"Memory module status: Unknown", "Memory module status: Bad memory configuration"},
                    10};
        default:
            return {{0}, {"Memory module status: Unknown"}, 0};
    }
}

const std::vector<unsigned short> kStatusOk = {2};
const std::vector<std::string> kBoardStatusOk = {"Memory board status: OK"};
const std::vector<std::string> kModuleStatusOk = {"Memory module status: OK"};

// "1/2/0/00A" gives {1, 2, 0, 10}. The parts are written only after all four conversions, so they
// keep their content on a mismatch; text after the fourth number is not looked at.
bool korrowindLocator(const std::string& text, long (&parts)[4]) {
    std::vector<long> numbers;
    std::vector<std::string> words;
    if (scanText(text, "%x/%x/%x/%03X", numbers, words) != 4) return false;
    for (int i = 0; i < 4; ++i) parts[i] = numbers[static_cast<std::size_t>(i)];
    return true;
}

bool isX86Machine(const std::string& machine) {
    return machine.compare(0, 6, "x86_64") == 0 || machine.compare(0, 4, "i386") == 0 ||
           machine.compare(0, 4, "i686") == 0;
}

int scanText(const std::string& text, const char* format, std::vector<long>& numbers,
             std::vector<std::string>& words) {
    numbers.clear();
    words.clear();
    std::size_t at = 0;
    int done = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    for (const char* f = format; *f; ++f) {
        if (std::isspace(static_cast<unsigned char>(*f))) {
            skipBlanks();
            continue;
        }
        if (*f != '%') {
            if (at >= text.size() || text[at] != *f) return done;
            ++at;
            continue;
        }
        ++f;
        unsigned width = 0;
        // The leading 0 of "%03X" is read as a digit too, giving width 3. f ends on the conversion
        // letter, which the loop's own ++f then steps over.
        while (std::isdigit(static_cast<unsigned char>(*f)))
            width = width * 10 + static_cast<unsigned>(*f++ - '0');
        const char conversion = *f;
        // A format ending in a bare % stops here, before the loop could step past the terminator.
        if (conversion == '\0') return done;
        skipBlanks();
        if (conversion == 's') {
            const unsigned limit = width ? width : 19;
            std::string word;
            while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) {
                if (word.size() == limit) return done;  // longer than the word may be
                word += text[at++];
            }
            if (word.empty()) return done;
            words.push_back(word);
            ++done;
            continue;
        }
        const bool hex = conversion == 'x' || conversion == 'X';
        if (!hex && conversion != 'd') return done;
        const unsigned limit = width ? width : ~0u;  // an explicit width ends the number there
        bool negative = false;
        unsigned used = 0;
        // The sign uses up one character of the width, so %3d reads "-123" as -12.
        if (!hex && at < text.size() && (text[at] == '-' || text[at] == '+')) {
            negative = text[at] == '-';
            ++at;
            ++used;
        }
        long value = 0;
        unsigned digits = 0;
        while (at < text.size() && used < limit) {
            const char c = text[at];
            int digit;
            if (std::isdigit(static_cast<unsigned char>(c)))
                digit = c - '0';
            else if (hex && std::isxdigit(static_cast<unsigned char>(c)))
                digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
            else
                break;
            // Hex numbers may have 8 digits and decimal ones 9, leading zeros included. One digit
            // more ends the reading without storing this number, though earlier results stay in
            // the vectors.
            if (digits == (hex ? 8u : 9u)) return done;  // past what the field holds
            value = value * (hex ? 16 : 10) + digit;
            ++digits;
            ++used;
            ++at;
        }
        if (digits == 0) return done;
        numbers.push_back(negative ? -value : value);
        ++done;
    }
    return done;
}

}  // namespace memmra
