/*
 * Reads loosely typed JSON values as unsigned 64-bit numbers, with the caller's fallback for
 * whatever cannot be read.
 */
#include "JsonValues.h"

namespace vrksim {

std::uint64_t number(const nlohmann::json& object, const char* key, std::uint64_t fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    return it == object.end() ? fallback : numberValue(*it, fallback);
}

std::uint64_t numberValue(const nlohmann::json& v, std::uint64_t fallback) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    // A negative integer wraps modulo 2^64: -1 becomes 0xFFFFFFFFFFFFFFFF.
    if (v.is_number_integer()) return static_cast<std::uint64_t>(v.get<std::int64_t>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        try {
            std::size_t used = 0;
            // Base 0 lets the prefix choose, so "0x10" is 16; "12ab" stops after two characters
            // and gives the fallback.
            std::uint64_t n = std::stoull(s, &used, 0);
            if (used == s.size() && !s.empty()) return n;
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

}  // namespace vrksim
