// The value bytes of a trap binding as the management processor receives
// them, for comparing recorded traps byte for byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vrktest {

// An INTEGER value: the 32-bit word in host byte order.
inline std::vector<unsigned char> bytesOf(uint32_t word) {
    std::vector<unsigned char> bytes(4);
    std::memcpy(bytes.data(), &word, 4);
    return bytes;
}

// An OCTET STRING value of `length` bytes: the text, then zeros.
inline std::vector<unsigned char> textBytes(const std::string& text, std::size_t length) {
    std::vector<unsigned char> bytes(length, 0);
    if (length > 0) std::memcpy(bytes.data(), text.data(), std::min(text.size(), length));
    return bytes;
}

}  // namespace vrktest
