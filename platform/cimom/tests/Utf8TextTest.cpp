#include <gtest/gtest.h>

#include "PathText.h"
#include "Utf8Text.h"

using vrkcimom::jsonText;
using vrkcimom::utf8Text;

TEST(Utf8Text, InvalidBytesBecomeTheReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain text", "plain text"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},  // 2, 3, 4 bytes
        {"Mk\xFF"
         "7",
         "Mk" + r + "7"},
        {"\x80", r},                          // a continuation byte alone
        {"\xC3", r},                          // cut at the end
        {"\xC3(", r + "("},                   // cut before another character
        {"\xC0\xAF", r + r},                  // overlong "/"
        {"\xE0\x80\xAF", r + r + r},          // overlong in three bytes
        {"\xED\xA0\x80", r + r + r},          // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", r + r + r + r + r},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8Text(c.in), c.out) << c.in;
}

// What a message shows of a given text: text only, and a cut that keeps
// whole characters and tells the size.
TEST(Utf8Text, ShownTextIsEscapedAndCut) {
    using vrkcimom::shownText;
    const struct {
        std::string in;
        std::size_t limit;
        std::string out;
    } cases[] = {
        {"plain caf\xC3\xA9", 200, "plain caf\xC3\xA9"},
        {"\x1b[31m\x07\x7f\t", 200, "\\x1b[31m\\x07\\x7f\\x09"},
        {std::string("a\0b", 3), 200, "a\\x00b"},
        {"Mk\xFF\xC3(\xED\xA0\x80", 200, "Mk\\xff\\xc3(\\xed\\xa0\\x80"},
        {"back\\slash \"quote\"", 200, "back\\slash \"quote\""},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef... (7 bytes)"},
        {"abcde\xC3\xA9", 6, "abcde... (7 bytes)"},  // a character is not split
        {std::string(120 * 1024, 'A'), 200, std::string(200, 'A') + "... (122880 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(shownText(c.in, c.limit), c.out) << c.in;
}

TEST(Utf8Text, JsonTextNeverFailsOnBadBytes) {
    nlohmann::json doc = {{"Model",
                           "Mk\xFF"
                           "7"},
                          {"List", {"ok", "\xC3"}}};
    EXPECT_EQ(jsonText(doc),
              "{\"List\":[\"ok\",\"\xEF\xBF\xBD\"],\"Model\":\"Mk\xEF\xBF\xBD"
              "7\"}");
}

// Control bytes in printed paths are written \xNN and read back as the byte.
TEST(Utf8Text, ControlBytesInPathTextRoundTrip) {
    vrkcimom::PathSpec spec;
    spec.ns = "root/qzx";
    spec.cls = "VRK_A";
    vrkcimom::KeySpec key;
    key.name = "Name";
    key.text = "tab\there\x1b[0m\x7f";
    spec.keys.push_back(key);
    const std::string text = vrkcimom::formatPath(spec);
    EXPECT_EQ(text, "root/qzx:VRK_A.Name=\"tab\\x09here\\x1b[0m\\x7f\"");
    EXPECT_EQ(vrkcimom::parsePath(text).keys.at(0).text, key.text);
    EXPECT_THROW(vrkcimom::parsePath("root/qzx:VRK_A.Name=\"a\\x00\""), vrkcimom::PathError);
}
