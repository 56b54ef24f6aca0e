// Text from hardware, firmware and files is data: whatever its bytes, the
// host prints it.  One rule everywhere: a byte that is not part of valid
// UTF-8 is shown as U+FFFD.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vrkcimom {

// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8Text(const std::string& text);
// One JSON value as text; invalid UTF-8 in it is shown as U+FFFD.
std::string jsonText(const nlohmann::json& value);

}  // namespace vrkcimom
