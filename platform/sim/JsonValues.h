// Reading the values of the simulated server's JSON documents the way every
// stand-in reads them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace vrksim {

// A number of a description: a JSON number, a boolean (1 or 0), or a text
// in decimal or with "0x" in hexadecimal; `fallback` when absent or
// unreadable.
std::uint64_t number(const nlohmann::json& object, const char* key, std::uint64_t fallback = 0);
// The same for a value itself (an element of an array).
std::uint64_t numberValue(const nlohmann::json& value, std::uint64_t fallback = 0);

}  // namespace vrksim
