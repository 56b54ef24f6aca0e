// Reading a simulated server's document from its text.
//
// Every document is read when the host starts and again whenever its file
// changes, so the reading is on every run's path.  A direct reader builds
// the document for the text the fixtures hold (objects, arrays, strings and
// their escapes, integers and decimal numbers); text it does not take on (a
// number too long for it, a surrogate without its other half, anything
// malformed) is read by the general JSON parser instead, which gives the
// same document, or the error with its position.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace vrksim {

// The document the text holds; throws nlohmann::json::exception for text
// that is not valid JSON, as nlohmann::json::parse does.
nlohmann::json parseDocument(std::string_view text);

}  // namespace vrksim
