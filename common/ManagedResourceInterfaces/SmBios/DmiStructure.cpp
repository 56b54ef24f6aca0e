/*
 * Turns offsets in one structure's formatted bytes into integers and text. The readers go through
 * has() before they touch a byte, and the wider integers are put together from word(), so the byte
 * order is decided there alone. Text takes two steps, because the byte at the offset is only a
 * number into the string list.
 */
#include "DmiStructure.h"

namespace VRK {
namespace smbios {

DmiStructure::DmiStructure(std::vector<std::uint8_t> formatted, std::vector<std::string> strings, int major,
                           int minor)
    : _formatted(std::move(formatted)), _strings(std::move(strings)), _major(major), _minor(minor) {}

bool DmiStructure::versionAtLeast(int major, int minor) const {
    return _major > major || (_major == major && _minor >= minor);
}

bool DmiStructure::has(std::size_t offset, std::size_t width) const {
    // Compares width with what is left after offset, since offset + width could wrap around for a
    // huge offset.
    return offset <= _formatted.size() && width <= _formatted.size() - offset;
}

std::uint8_t DmiStructure::byte(std::size_t offset) const { return has(offset, 1) ? _formatted[offset] : 0; }

std::uint16_t DmiStructure::word(std::size_t offset) const {
    if (!has(offset, 2)) return 0;
    return static_cast<std::uint16_t>(_formatted[offset] | (_formatted[offset + 1] << 8));
}

std::uint32_t DmiStructure::dword(std::size_t offset) const {
    // The full width is checked first so that a half-present field is not returned in part: with 6
    // bytes, dword(4) gives 0.
    if (!has(offset, 4)) return 0;
    return static_cast<std::uint32_t>(word(offset)) | (static_cast<std::uint32_t>(word(offset + 2)) << 16);
}

std::uint64_t DmiStructure::qword(std::size_t offset) const {
    if (!has(offset, 8)) return 0;
    return static_cast<std::uint64_t>(dword(offset)) | (static_cast<std::uint64_t>(dword(offset + 4)) << 32);
}

std::string DmiStructure::stringNumber(std::size_t number) const {
    if (number == 0 || number > _strings.size()) return std::string();
    return _strings[number - 1];
}

std::string DmiStructure::string(std::size_t offset) const {
    if (!has(offset, 1)) return std::string();
    return stringNumber(_formatted[offset]);
}

std::string DmiStructure::trimmedString(std::size_t offset) const { return trim(string(offset)); }

std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    // Blank-only text has to leave here, because substr() throws when it starts at npos.
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace smbios
}  // namespace VRK
