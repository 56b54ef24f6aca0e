// The text a changed document is written back as.
//
// The servers' documents are written by hand: objects of one line among
// others spread over many, members in the order a reader expects.  A
// change keeps that text: every value that did not change keeps its text
// byte for byte (its layout, its members' order, the spelling of its
// numbers), a changed value is written in the layout of the one it
// replaces, and a new member or element follows the layout of its
// neighbours.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vrksim {

// The text of `now`, made from `before`, the text of the document
// `was` (what `before` parses as).  Text the splicing cannot follow is
// written whole, as a new document is (two-blank indents).
std::string changedDocumentText(std::string_view before, const nlohmann::json& was,
                                const nlohmann::json& now);

// The text of a document written afresh: two-blank indents, a final line
// end; a byte that is not valid UTF-8 is written as U+FFFD.
std::string newDocumentText(const nlohmann::json& doc);

}  // namespace vrksim
