/*
 * Matches family text against a fixed list and parses integers separated by slashes.
 */
#include "PartitionablePlatform.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace VRK {
namespace smbios {

const std::array<const char*, 3> PartitionableProductIds = {"1EF7PID47110010", "1EF7PID47110011", "47110010"};

bool isPartitionableFamily(const std::string& family) {
    for (const char* id : PartitionableProductIds)
        if (family == id) return true;
    return false;
}

int scanSlashSeparated(const std::string& text, int* values, int count) {
    const char* p = text.c_str();
    int converted = 0;
    while (converted < count) {
        if (converted > 0) {
            // A slash is needed only between numbers, so "1/2" with count 3 stores two values and
            // stops at the terminator.
            if (*p != '/') break;
            ++p;
        }
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        const char* digits = p;
        if (*digits == '+' || *digits == '-') ++digits;
        if (!std::isdigit(static_cast<unsigned char>(*digits))) break;
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        // ERANGE catches an overflow of long, the two limits a long wider than int. For
        // "1/99999999999/1" the result is 1, and values[1] and values[2] stay unset.
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) break;
        values[converted++] = static_cast<int>(v);
        p = end;
    }
    return converted;
}

}  // namespace smbios
}  // namespace VRK
