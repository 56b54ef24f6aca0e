#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ByteString.h"
#include "List.h"
#include "TestBytes.h"

using Common::ByteString;

using wztest::bytesOf;

namespace {

std::vector<std::string> piecesOf(const Common::List<ByteString>& list) {
    std::vector<std::string> out;
    for (Common::List<ByteString>::iterator i = list.begin(); i != list.end(); ++i)
        out.push_back(bytesOf(*i));
    return out;
}

}  // namespace

TEST(ByteString, CopiesNeverSeeEachOthersChanges) {
    struct Case {
        const char* what;
        std::function<void(ByteString&)> change;
    };
    const std::vector<Case> cases = {
        {"append", [](ByteString& s) { s.append("!"); }},
        {"+=", [](ByteString& s) { s += ByteString("?"); }},
        {"replace", [](ByteString& s) { s.replace(0, 1, "X"); }},
        {"replaceAll", [](ByteString& s) { s.replaceAll(ByteString("b"), ByteString("BB")); }},
        {"clear", [](ByteString& s) { s.clear(); }},
        {"assign", [](ByteString& s) { s.assign("other"); }},
        {"text =", [](ByteString& s) { s = "zz"; }},
        {"byte []", [](ByteString& s) { s[1] = 'Q'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy is changed ...
        ByteString original("abc");
        ByteString copy(original);
        c.change(copy);
        EXPECT_EQ("abc", bytesOf(original));
        EXPECT_NE("abc", bytesOf(copy));
        // ... and the original.
        ByteString copy2 = original;
        c.change(original);
        EXPECT_EQ("abc", bytesOf(copy2));
    }
    ByteString a("x");
    a = a;  // self-assignment keeps the content
    EXPECT_EQ("x", bytesOf(a));
}

TEST(ByteString, AssignFromItsOwnBytes) {
    ByteString s("hello world");
    s.assign(s.data() + 6);
    EXPECT_EQ("world", bytesOf(s));
    ByteString t("abc");
    t.append(t);
    EXPECT_EQ("abcabc", bytesOf(t));
}

TEST(ByteString, NulByteByConstructionAndByAssignment) {
    const ByteString constructed('\0');
    EXPECT_EQ(1u, constructed.size());
    EXPECT_EQ('\0', constructed[0]);
    ByteString assigned("abc");
    assigned = '\0';
    EXPECT_TRUE(assigned.isEmpty());
    assigned = 'q';
    EXPECT_EQ("q", bytesOf(assigned));
}

TEST(ByteString, EmbeddedNulBytes) {
    const ByteString a("ab\0cd", 5);
    EXPECT_EQ(5u, a.size());
    EXPECT_EQ('\0', a.data()[5]);
    EXPECT_TRUE(a == ByteString("ab\0cd", 5));
    EXPECT_FALSE(a == ByteString("ab\0ce", 5));
    EXPECT_FALSE(a == "ab");  // text comparison counts strlen of the text
    EXPECT_TRUE(ByteString("ab") == "ab");
    EXPECT_EQ(std::string("ab\0cd!", 6), bytesOf(ByteString(a).append("!")));
    EXPECT_EQ(std::string("aX\0cd", 5), bytesOf(ByteString(a).replace(1, 1, "X")));
    EXPECT_EQ("ab", bytesOf(a.substring(0)));                        // up to the first NUL
    EXPECT_EQ(std::string("ab\0c", 4), bytesOf(a.substring(0, 4)));  // explicit count keeps it
    // The last piece of a split stops at the NUL.
    EXPECT_EQ(std::vector<std::string>({"a", ""}), piecesOf(a.split(ByteString("b"))));
}

TEST(ByteString, FindAndRfind) {
    const ByteString s("a/b/c");
    struct Case {
        const char* what;
        std::uint32_t got, want;
    };
    const std::uint32_t npos = ByteString::npos;
    const Case cases[] = {
        {"find /", s.find("/"), 1},
        {"find / from 2", s.find("/", 2), 3},
        {"find / from 4", s.find("/", 4), npos},
        {"find beyond", s.find("/", 99), npos},
        {"find byte", s.find('c'), 4},
        {"find longer needle", ByteString("ab").find("abc"), npos},
        {"find empty at start", s.find("", 2), 2},
        {"rfind / from -1", s.rfind("/"), 3},
        {"rfind / from 2", s.rfind("/", 2), 1},
        {"rfind / from 0", s.rfind("/", 0), npos},
        {"rfind longer needle", ByteString("ab").rfind("abc"), npos},
        {"rfind needle at the end", s.rfind("b/c"), 2},
        {"rfind in empty", ByteString().rfind("/"), npos},
        {"rfind string", s.rfind(ByteString("a/")), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got) << c.what;
}

TEST(ByteString, ReplaceAllScansOnce) {
    struct Case {
        const char* text;
        const char* a;
        const char* b;
        const char* want;
    };
    const Case cases[] = {
        {"a///b", "//", "/", "a//b"},
        {"a////b", "//", "/", "a//b"},
        {"a\\b\\\\c", "\\", "/", "a/b//c"},
        {"aaa", "a", "aa", "aaaaaa"},  // replacements are not looked at again
        {"xyz", "q", "r", "xyz"},
        {"abab", "ab", "", ""},
        {"abc", "", "x", "abc"},  // an empty needle changes nothing
    };
    for (const Case& c : cases) {
        ByteString s(c.text);
        s.replaceAll(ByteString(c.a), ByteString(c.b));
        EXPECT_EQ(c.want, bytesOf(s)) << c.text << " " << c.a;
    }
    const ByteString original("a//b");
    EXPECT_EQ("a/b", bytesOf(original.replaced(ByteString("//"), ByteString("/"))));
    EXPECT_EQ("a//b", bytesOf(original));
}

TEST(ByteString, Split) {
    using V = std::vector<std::string>;
    EXPECT_EQ(V({"", ""}), piecesOf(ByteString("/").split(ByteString("/"))));
    EXPECT_EQ(V({"abc"}), piecesOf(ByteString("abc").split(ByteString("/"))));
    EXPECT_EQ(V({"", "a", "", "b", ""}), piecesOf(ByteString("/a//b/").split(ByteString("/"))));
    EXPECT_EQ(V({"a", "b"}), piecesOf(ByteString("a::b").split(ByteString("::"))));
}

TEST(ByteString, TrimAndCompare) {
    EXPECT_EQ("", bytesOf(ByteString(" \t \t").trim()));
    EXPECT_EQ("a b", bytesOf(ByteString(" a b\r\n").trim()));
    EXPECT_EQ("a b\r\n", bytesOf(ByteString(" a b\r\n").trimLeft()));
    EXPECT_EQ(" a b", bytesOf(ByteString(" a b\r\n").trimRight()));
    EXPECT_EQ("", bytesOf(ByteString().trim()));

    EXPECT_TRUE(ByteString("abc") < ByteString("abd"));
    EXPECT_TRUE(ByteString("ab") < "abc");
    EXPECT_FALSE(ByteString("b") < "a");
    EXPECT_TRUE(ByteString("a") != "b");
    EXPECT_FALSE(ByteString("a") != ByteString("a"));

    EXPECT_EQ("ab/cd", bytesOf(ByteString("ab") + "/" + ByteString("cd")));
    EXPECT_EQ("/x", bytesOf("/" + ByteString("x")));
    EXPECT_EQ("bc", bytesOf(ByteString("abcd", 1, 2)));
}
