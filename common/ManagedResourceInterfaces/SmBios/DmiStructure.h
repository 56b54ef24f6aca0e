// A bounded view of one SMBIOS structure: its formatted area and its string
// set, copied out of the table.  Every accessor checks the offset against the
// structure's own length, so a decoder can ask for any field of the newest
// SMBIOS version and gets 0 (or an empty text) when an older or shorter
// structure does not carry it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VRK {
namespace smbios {

class DmiStructure {
public:
    // `formatted` holds the formatted area (its length is the structure's
    // length byte); `strings` the string set in order (string number 1 is
    // strings[0]).  `major`/`minor` are the table's SMBIOS version.
    DmiStructure(std::vector<std::uint8_t> formatted, std::vector<std::string> strings, int major, int minor);

    std::uint8_t type() const { return byte(0); }
    std::uint8_t length() const { return static_cast<std::uint8_t>(_formatted.size()); }
    std::uint16_t handle() const { return word(2); }
    int versionMajor() const { return _major; }
    int versionMinor() const { return _minor; }
    // True when the version is at least major.minor.
    bool versionAtLeast(int major, int minor) const;

    // True when the formatted area carries `width` bytes at `offset`.
    bool has(std::size_t offset, std::size_t width = 1) const;
    // Little-endian fields as SMBIOS stores them; 0 when not carried.
    std::uint8_t byte(std::size_t offset) const;
    std::uint16_t word(std::size_t offset) const;
    std::uint32_t dword(std::size_t offset) const;
    std::uint64_t qword(std::size_t offset) const;
    // The string whose number is the byte at `offset`; empty for number 0, a
    // number past the string set, or an offset the structure does not carry.
    std::string string(std::size_t offset) const;
    // The same with leading and trailing white space removed.
    std::string trimmedString(std::size_t offset) const;
    // The string of a given number (1-based); empty when there is none.
    std::string stringNumber(std::size_t number) const;

    const std::vector<std::uint8_t>& formatted() const { return _formatted; }
    const std::vector<std::string>& strings() const { return _strings; }

private:
    std::vector<std::uint8_t> _formatted;
    std::vector<std::string> _strings;
    int _major;
    int _minor;
};

// Leading and trailing blanks, tabs, CR and LF removed.
std::string trim(const std::string& text);

}  // namespace smbios
}  // namespace VRK
