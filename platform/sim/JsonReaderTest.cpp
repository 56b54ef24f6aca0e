// The document reader gives what the general JSON parser gives, to the type
// of every number, and the same error for text that is not JSON.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "JsonReader.h"

namespace {

using json = nlohmann::json;

// Equal values of equal types all the way down (json's own == takes 1 and
// 1u and 1.0 for one value).
::testing::AssertionResult sameDocument(const json& a, const json& b, const std::string& at = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << "at \"" << at << "\": " << a.type_name() << " " << a.dump()
                                             << " against " << b.type_name() << " " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << "at \"" << at << "\": member counts differ";
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt) {
            if (it.key() != jt.key())
                return ::testing::AssertionFailure()
                       << "at \"" << at << "\": " << it.key() << " against " << jt.key();
            auto r = sameDocument(it.value(), jt.value(), at + "/" + it.key());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << "at \"" << at << "\": lengths differ";
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto r = sameDocument(a[i], b[i], at + "/" + std::to_string(i));
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Bit for bit: -0.0 and 0.0 differ here.
        const double x = a.get<double>(), y = b.get<double>();
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return ::testing::AssertionFailure()
                   << "at \"" << at << "\": " << a.dump() << " against " << b.dump();
        return ::testing::AssertionSuccess();
    }
    if (a != b)
        return ::testing::AssertionFailure()
               << "at \"" << at << "\": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(JsonReader, ReadsWhatTheGeneralParserReads) {
    const char* const texts[] = {
        R"({})",
        R"([])",
        " \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" : { } , \"c\" : [ ] }\n",
        R"({"name": "Genvera", "empty": "", "nested": {"deeper": {"deepest": [[[]], [{}]]}}})",
        R"({"flags": [true, false, null], "t": true, "f": false, "n": null})",
        // Integers: unsigned unless signed, the widest that fit either way,
        // and those that overflow (read as decimals).
        R"([0, -0, 7, -7, 123456789012345678, -123456789012345678, 1234567890123456789,
            18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809,
            99999999999999999999999])",
        R"([1.5, -0.0, 0.25e2, 1E5, 1e-5, -2.5E+3, 3.141592653589793, 1e-320, 0.1])",
        // Escapes, those the reader decodes and "\u" forms it leaves to the parser.
        R"({"q": "a\"b\\c\/d\b\f\n\r\t", "u": "caf\u00e9 \ud83d\ude00", "mixed": "x\ty\u0041"})",
        R"({"key\twith\"escapes": 1, "k\u00e9y": 2})",
        R"(["\u0000\u001F\u007f\u0080\u07FF\u0800\uFFFF\uD800\uDC00\uDBFF\uDFFF", "\u0041\n\u00C9x"])",
        // Arrays in arrays, of every length up to past a growth step.
        R"([[1, [2, [3, 4, [5]]], [], [[]]], [6, 7, 8, 9, 10, 11, 12, 13, 14], {"a": [[{"b": [15]}]]}])",
        // UTF-8 text of two, three and four bytes.
        "{\"t\": \"\xC3\xA9 \xE2\x82\xAC \xED\x9F\xBF \xEF\xBF\xBD \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\"}",
        // A name given twice: the later value holds.
        R"({"a": 1, "b": 2, "a": {"x": 3}})",
        R"("top")",
        "42",
        "-1.25e1",
        // A byte order mark before the document.
        "\xEF\xBB\xBF{\"bom\": 1}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(sameDocument(vrksim::parseDocument(text), json::parse(text)));
    }
}

TEST(JsonReader, TextThatIsNotJsonGivesTheParsersError) {
    const char* const texts[] = {
        "",
        "   ",
        R"({"a": 1,})",
        R"([1, 2,])",
        R"({"a" 1})",
        R"({a: 1})",
        R"({"a": 01})",
        R"({"a": 1x})",
        R"({"a": -})",
        R"({"a": 1.})",
        R"({"a": 1e})",
        R"({"a": .5})",
        R"({"a": 1e400})",
        R"({"a": "unterminated)",
        "{\"a\": \"tab\there\"}",
        R"({"a": "\x"})",
        R"({"a": "\u12"})",
        R"({"a": "\u12g4"})",
        R"({"a": "\ud83d"})",  // a high surrogate alone
        R"({"a": "\ud83dx"})",
        R"({"a": "\ud83d\u0041"})",  // followed by no low one
        R"({"a": "\ude00"})",        // a low surrogate alone
        R"({"\ud800": 1})",
        "{\"a\": \"\xC0\x80\"}",      // overlong
        "{\"a\": \"\xED\xA0\x80\"}",  // a surrogate's code
        "{\"a\": \"\xF5\x80\x80\x80\"}",
        "{\"a\": \"\xE2\x82\"}",  // cut short
        R"({"a": tru})",
        R"({"a": nul})",
        R"({"a": 1} trailing)",
        R"({"a": 1}})",
        R"([[[)",
        "\xEF\xBB{}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string expected;
        try {
            const json taken = json::parse(text);
            ADD_FAILURE() << "the general parser takes it: " << taken.dump();
        } catch (const json::exception& e) {
            expected = e.what();
        }
        try {
            vrksim::parseDocument(text);
            ADD_FAILURE() << "read without an error";
        } catch (const json::exception& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST(JsonReader, DeepNestingIsReadAlike) {
    const std::string deep = std::string(1000, '[') + "1" + std::string(1000, ']');
    EXPECT_TRUE(sameDocument(vrksim::parseDocument(deep), json::parse(deep)));
}

TEST(JsonReader, EverySimulatedServerDocumentReadsAlike) {
    namespace fs = std::filesystem;
    int documents = 0;
    for (const auto& server : fs::directory_iterator(VRK_SOURCE_DIR "/sim/servers")) {
        for (const auto& file : fs::directory_iterator(server.path() / "sim")) {
            if (file.path().extension() != ".json") continue;
            SCOPED_TRACE(file.path().string());
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_TRUE(sameDocument(vrksim::parseDocument(text.str()), json::parse(text.str())));
            ++documents;
        }
    }
    EXPECT_GT(documents, 20);
}

}  // namespace
