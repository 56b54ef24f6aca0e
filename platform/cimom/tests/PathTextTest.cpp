#include <gtest/gtest.h>

#include <algorithm>

#include "PathText.h"

using namespace vrkcimom;

TEST(PathText, ParsesKeysOfEveryKindAndPrintsThemBack) {
    std::string text =
        "root/interop:CIM_IndicationSubscription.Filter=\"root/interop:CIM_IndicationFilter.Name=\\\"vrk\\\",SystemName=\\\"a\\\\\\\\b\\\"\",Count=42,Delta=-3,On=true,Text=\"say \\\"hi\\\"\",Id=\"QZX:VRK_PCIDevice:0000:01:02.3\",Ratio=0.5,Tiny=-2.5e-300";
    PathSpec p = parsePath(text);
    EXPECT_EQ(p.ns, "root/interop");
    EXPECT_EQ(p.cls, "CIM_IndicationSubscription");
    ASSERT_EQ(p.keys.size(), 8u);
    ASSERT_EQ(p.keys[0].kind, KeySpec::Kind::Reference);
    EXPECT_EQ(p.keys[0].ref->cls, "CIM_IndicationFilter");
    EXPECT_EQ(p.keys[0].ref->keys[1].text, "a\\b");
    EXPECT_EQ(p.keys[1].kind, KeySpec::Kind::Unsigned);
    EXPECT_EQ(p.keys[2].kind, KeySpec::Kind::Signed);
    EXPECT_EQ(p.keys[3].kind, KeySpec::Kind::Boolean);
    EXPECT_EQ(p.keys[4].text, "say \"hi\"");
    // A text that is not a whole path with keys stays a string.
    EXPECT_EQ(p.keys[5].kind, KeySpec::Kind::String);
    EXPECT_EQ(p.keys[6].kind, KeySpec::Kind::Real);
    EXPECT_EQ(p.keys[7].kind, KeySpec::Kind::Real);
    EXPECT_EQ(formatPath(p), text);
    EXPECT_EQ(formatPath(parsePath("root/qzx:VRK_AutoStart")), "root/qzx:VRK_AutoStart");
}

TEST(PathText, KeepsTheHostOfAPathAndOfEachReference) {
    struct Case {
        const char* text;
        const char* host;     // of the path
        const char* refHost;  // of its first key, a reference
    } cases[] = {
        {"root/qzx:A.R=\"//srv-1.example/root/qzx:B.K=\\\"v.w:x\\\"\"", "", "srv-1.example"},
        {"//srv/root/qzx:A.R=\"root/qzx:B.K=1\",N=\"x\"", "srv", ""},
        {"root/qzx:A.R=\"//srv/root/qzx:B.S=\\\"//srv/root/qzx:C.K=2\\\"\"", "", "srv"},
        // A reference to an object whose path has no keys, as the host writes it.
        {"root/qzx:A.R=\"//srv/root/qzx:B\",N=\"x\"", "", "srv"},
    };
    for (const Case& c : cases) {
        PathSpec p = parsePath(c.text);
        EXPECT_EQ(p.host, c.host) << c.text;
        EXPECT_EQ(p.ns, "root/qzx") << c.text;
        ASSERT_EQ(p.keys.at(0).kind, KeySpec::Kind::Reference) << c.text;
        EXPECT_EQ(p.keys[0].ref->host, c.refHost) << c.text;
        EXPECT_EQ(p.keys[0].ref->cls, "B") << c.text;
        EXPECT_EQ(formatPath(p), c.text);
    }
    // Nested references keep their host as well.
    PathSpec nested = parsePath(cases[2].text);
    ASSERT_EQ(nested.keys[0].ref->keys.at(0).kind, KeySpec::Kind::Reference);
    EXPECT_EQ(nested.keys[0].ref->keys[0].ref->host, "srv");
    // A quoted text that only starts like a host stays a string, and so
    // does a key-less path without its host.
    EXPECT_EQ(parsePath("root/qzx:A.N=\"//share/dir\"").keys[0].kind, KeySpec::Kind::String);
    EXPECT_EQ(parsePath("root/qzx:A.N=\"root/qzx:B\"").keys[0].kind, KeySpec::Kind::String);
}

TEST(PathText, RefusesMalformedPathsWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"VRK_ComputerSystem", "expected NAMESPACE:CLASS"},
        {":VRK_ComputerSystem", "the namespace is empty"},
        {"root/qzx:", "expected a class name"},
        {"root/qzx:A.", "expected a key name"},
        {"root/qzx:A.Name", "expected = after key Name"},
        {"root/qzx:A.Name=\"x", "unterminated quoted value"},
        {"root/qzx:A.Name=x", "is not a number or boolean"},
        {"root/qzx:A.Ratio=1.5.2", "is not a number or boolean"},
        {"root/qzx:A.Ratio=1e999", "is not a number or boolean"},
        {"root/qzx:A.Ratio=nan", "is not a number or boolean"},
        {"root/qzx:A.Name=\"x\"Tag=\"1\"", "expected , between keys"},
        {"root/qzx:A.Name=\"x\",Name=\"y\"", "key Name given twice"},
        {"root/qzx:A B", "unexpected"},
        {"root/q zx:A", "bad character in namespace"},
        {"//srv", "expected //HOST/NAMESPACE:CLASS"},
        {"///root/qzx:A", "expected //HOST/NAMESPACE:CLASS"},
        {"//s rv/root/qzx:A", "bad character in host"},
        {"root/qzx:A.Name=\"a\tb\"", "control character in the value of key Name"},
        {"root/qzx:A.Name=\"a\x7f\"", "control character in the value of key Name"},
        {"root/qzx:A.Ref=\"root/qzx:B.Name=\\\"\x01\\\"\"", "control character in the value of key Ref"},
    };
    // A NUL is refused, not taken as the end of the value; the message shows it.
    try {
        parsePath(std::string("root/qzx:A.Name=\"a\0b\"", 21));
        ADD_FAILURE() << "NUL accepted";
    } catch (const PathError& e) {
        EXPECT_NE(std::string(e.what()).find("Name=\"a\\x00b\""), std::string::npos) << e.what();
    }
    for (const Case& c : cases) {
        try {
            parsePath(c.text);
            ADD_FAILURE() << c.text;
        } catch (const PathError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

// A reference key may name a path that holds a reference, and no deeper:
// each level escapes the one below again, so a text of a few kilobytes
// nests a dozen levels.  A deeper one is refused whole (not read as a
// string), naming the path cut.
TEST(PathText, RefusesReferencesNestedDeeperThanAnyClassNeeds) {
    auto nested = [](int levels, const std::string& last) {
        std::string text = "root/interop:CIM_IndicationFilter.Name=" + quoteValue(last);
        for (int i = 0; i < levels; ++i)
            text = "root/interop:CIM_IndicationSubscription.Filter=" + quoteValue(text) + ",Handler=\"h\"";
        return text;
    };
    PathSpec two = parsePath(nested(2, "f"));
    ASSERT_EQ(two.keys.at(0).kind, KeySpec::Kind::Reference);
    ASSERT_EQ(two.keys[0].ref->keys.at(0).kind, KeySpec::Kind::Reference);
    EXPECT_EQ(two.keys[0].ref->keys[0].ref->keys.at(0).text, "f");
    EXPECT_EQ(formatPath(two), nested(2, "f"));
    // At the deepest level a text that only looks like a path stays a string.
    PathSpec string = parsePath(nested(2, "root/qzx:C.K="));
    EXPECT_EQ(string.keys[0].ref->keys[0].ref->keys.at(0).kind, KeySpec::Kind::String);
    for (int levels : {3, 12}) {
        const std::string text = nested(levels, std::string(1000, 'f'));
        try {
            parsePath(text);
            ADD_FAILURE() << levels << " levels read";
        } catch (const PathError& e) {
            const std::string said = e.what();
            EXPECT_NE(said.find("its references nest deeper than 2 levels"), std::string::npos) << said;
            EXPECT_NE(said.find("... (" + std::to_string(text.size()) + " bytes)"), std::string::npos)
                << said;
            EXPECT_LT(said.size(), 500u);
        }
    }
}

TEST(PathText, QuotesValuesEscapingQuotesBackslashesAndControlBytes) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"\"", "\"\\\"\""},
        {"a\\b\"c", "\"a\\\\b\\\"c\""},
        {std::string("x\0y\x1f\x7f", 5), "\"x\\x00y\\x1f\\x7f\""},
        {"tail\\", "\"tail\\\\\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
        // Longer values are scanned eight bytes at a time: a byte to escape
        // at either end of a word, and in the short tail.
        {"0123456\"89abcde\\ghijklmnopq\"", "\"0123456\\\"89abcde\\\\ghijklmnopq\\\"\""},
        {"01234567\t9abcdef\x7fgh", "\"01234567\\x099abcdef\\x7fgh\""},
        {"plain text of some length, no escapes", "\"plain text of some length, no escapes\""},
        {"sixteen bytes...caf\xC3\xA9", "\"sixteen bytes...caf\xC3\xA9\""},
        {std::string("eight ..\0", 9), "\"eight ..\\x00\""},
        // Sixteen at a time: escapes at the first and last byte of a block,
        // a high byte in a whole block.
        {"0123456789abcde\"\x01"
         "123456789abcdef\\",
         "\"0123456789abcde\\\"\\x01123456789abcdef\\\\\""},
        {"0123456789abcdef0123456789abcd\xC3\xA9", "\"0123456789abcdef0123456789abcd\xC3\xA9\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteValue(c.in), c.out) << c.in;
        // Quoting in place after a prefix gives the same text.
        std::string inPlace = "prefix=" + c.in;
        quoteAppended(inPlace, 7);
        EXPECT_EQ(inPlace, "prefix=" + c.out) << c.in;
        // The ASCII-only form refuses a high byte and leaves the text alone.
        std::string ascii = "k=";
        const bool high = std::any_of(c.in.begin(), c.in.end(),
                                      [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
        EXPECT_EQ(appendQuotedAscii(ascii, c.in), !high) << c.in;
        EXPECT_EQ(ascii, high ? "k=" : "k=" + c.out) << c.in;
    }
}
