// Hexadecimal byte texts as the simulated server's JSON documents hold them
// ("ff01" is the two bytes 0xFF, 0x01).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vrksim {

// Bytes of a text of hexadecimal digit pairs, with or without a leading
// "0x" (blanks and colons ignored); none for any other character or an odd
// count.
std::optional<std::vector<unsigned char>> fromHex(const std::string& text);
std::string toHex(const unsigned char* bytes, std::size_t length);
inline std::string toHex(const std::vector<unsigned char>& bytes) {
    return toHex(bytes.data(), bytes.size());
}

}  // namespace vrksim
