// Text from hardware, firmware and files is data: whatever its bytes, the
// host prints it.  One rule everywhere: a byte that is not part of valid
// UTF-8 is shown as U+FFFD.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vrkcimom {

// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8Text(const std::string& text);
// One JSON value as text; invalid UTF-8 in it is shown as U+FFFD.
std::string jsonText(const nlohmann::json& value);

// What a person gave (an argument, a path, a name), as a message shows it
// back: control bytes and bytes that are no part of valid UTF-8 written
// \xNN, so nothing reaches a terminal but text; past `limit` bytes the rest
// is cut and "... (N bytes)" tells the whole size.
inline constexpr std::size_t kShownTextLimit = 200;
std::string shownText(std::string_view text, std::size_t limit = kShownTextLimit);

}  // namespace vrkcimom
