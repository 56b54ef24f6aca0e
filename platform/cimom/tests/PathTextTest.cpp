#include <gtest/gtest.h>

#include "PathText.h"

using namespace vrkcimom;

TEST(PathText, ParsesKeysOfEveryKindAndPrintsThemBack) {
    std::string text =
        "root/interop:CIM_IndicationSubscription."
        "Filter=\"root/interop:CIM_IndicationFilter.Name=\\\"vrk\\\",SystemName=\\\"a\\\\\\\\b\\\"\","
        "Count=42,Delta=-3,On=true,Text=\"say \\\"hi\\\"\",Id=\"QZX:VRK_PCIDevice:0000:01:02.3\"";
    PathSpec p = parsePath(text);
    EXPECT_EQ(p.ns, "root/interop");
    EXPECT_EQ(p.cls, "CIM_IndicationSubscription");
    ASSERT_EQ(p.keys.size(), 6u);
    ASSERT_EQ(p.keys[0].kind, KeySpec::Kind::Reference);
    EXPECT_EQ(p.keys[0].ref->cls, "CIM_IndicationFilter");
    EXPECT_EQ(p.keys[0].ref->keys[1].text, "a\\b");
    EXPECT_EQ(p.keys[1].kind, KeySpec::Kind::Unsigned);
    EXPECT_EQ(p.keys[2].kind, KeySpec::Kind::Signed);
    EXPECT_EQ(p.keys[3].kind, KeySpec::Kind::Boolean);
    EXPECT_EQ(p.keys[4].text, "say \"hi\"");
    // A text that is not a whole path with keys stays a string.
    EXPECT_EQ(p.keys[5].kind, KeySpec::Kind::String);
    EXPECT_EQ(formatPath(p), text);
    EXPECT_EQ(formatPath(parsePath("root/qzx:VRK_AutoStart")), "root/qzx:VRK_AutoStart");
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
        {"root/qzx:A.Name=\"x\"Tag=\"1\"", "expected , between keys"},
        {"root/qzx:A.Name=\"x\",Name=\"y\"", "key Name given twice"},
        {"root/qzx:A B", "unexpected"},
        {"root/q zx:A", "bad character in namespace"},
    };
    for (const Case& c : cases) {
        try {
            parsePath(c.text);
            ADD_FAILURE() << c.text;
        } catch (const PathError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.text << ": " << e.what();
        }
    }
}
