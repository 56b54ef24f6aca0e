#include <gtest/gtest.h>

#include "CimNames.h"
#include "Registration.h"
#include "Schema.h"

#include <cctype>

using namespace vrkcimom;

TEST(Registration, ParsesLinesAndFindsClassesWithoutRegardToCase) {
    RegistrationTable t;
    t.parse("# comment\n"
            "root/qzx VRK_ComputerSystem libVRKBaseServerProvider.so VRKBaseServer I,A,M\n"
            "\n"
            "root/qzx VRK_BaseServerIndication libVRKBaseServerProvider.so VRKBaseServer Ind  # trailing\n"
            "\troot/qzx\tVRK_Tabbed  lib.so\vP I\r\n"  // tabs, other blanks and a CRLF end separate words too
            "root/qzx VRK_LastLine lib.so P I",         // no line end
            "base.reg");
    ASSERT_EQ(t.all().size(), 4u);
    EXPECT_EQ(t.find("root/qzx", "VRK_Tabbed")->origin, "base.reg:5");
    EXPECT_EQ(t.find("root/qzx", "VRK_Tabbed")->provider, "P");
    EXPECT_EQ(t.find("root/qzx", "VRK_LastLine")->origin, "base.reg:6");
    const Registration* r = t.find("ROOT/QZX", "vrk_computersystem");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->cls, "VRK_ComputerSystem");
    EXPECT_EQ(r->faces, FaceInstance | FaceAssociation | FaceMethod);
    EXPECT_EQ(facesText(r->faces), "I,A,M");
    EXPECT_EQ(t.find("root/qzx", "VRK_BaseServerIndication")->faces, unsigned(FaceIndication));
    EXPECT_EQ(t.find("interop", "VRK_ComputerSystem"), nullptr);
}

TEST(Registration, RefusesBadLinesNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"root/qzx A lib.so P I\nroot/qzx a lib2.so Q I\n", "x.reg:2: root/qzx:a is already registered at x.reg:1"},
        {"root/qzx A lib.so P\n", "x.reg:1: expected"},
        {"root/qzx A lib.so P I,X\n", "x.reg:1: unknown face \"X\""},
    };
    for (const Case& c : cases) {
        RegistrationTable t;
        try {
            t.parse(c.text, "x.reg");
            ADD_FAILURE() << c.text;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Registration, SplitsWordsAtEveryBlankWhereverItFalls) {
    using Words = std::vector<std::string>;
    struct Case {
        std::string line;
        Words words;
    } cases[] = {
        {"root/interop            CIM_IndicationFilter                -", {"root/interop", "CIM_IndicationFilter", "-"}},
        {"                \t       x", {"x"}},                              // a tab inside a long run of spaces
        {"abcdefghijklmnop\tq", {"abcdefghijklmnop", "q"}},
        {"abcdefgh\x01ijklmnop x", {"abcdefgh\x01ijklmnop", "x"}},         // a control byte is no blank
        {"Gr\xc3\xb6\xc3\x9f" "e_und_mehr_als_acht more", {"Gr\xc3\xb6\xc3\x9f" "e_und_mehr_als_acht", "more"}},
        {"longer_than_eight#comment with words", {"longer_than_eight"}},
        {"a\vb\fc\rd", {"a", "b", "c", "d"}},
        {"        ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitConfigLine(c.line), c.words) << c.line;
    // One blank at every place of a word spanning three 8-byte blocks.
    for (char blank : {' ', '\t', '\n'})
        for (std::size_t at = 1; at < 23; ++at) {
            std::string line = "abcdefghijklmnopqrstuvwx";
            line[at] = blank;
            EXPECT_EQ(splitConfigLine(line), (Words{line.substr(0, at), line.substr(at + 1)})) << at;
        }
}

TEST(Schema, AnswersIsAAndListsSubclassesInSchemaOrder) {
    Schema s;
    s.parse("root/qzx CIM_Indication -\n"
            "root/qzx CIM_ProcessIndication CIM_Indication\n"
            "root/qzx VRK_FanIndication CIM_AlertIndication\n"
            "root/qzx CIM_AlertIndication CIM_ProcessIndication\n"
            "root/qzx CIM_Indication -\n"          // the same line again is harmless
            "interop CIM_Indication -\n",
            "s");
    EXPECT_TRUE(s.isA("root/qzx", "vrk_fanindication", "CIM_PROCESSINDICATION"));
    EXPECT_FALSE(s.isA("root/qzx", "CIM_ProcessIndication", "CIM_AlertIndication"));
    EXPECT_FALSE(s.isA("interop", "VRK_FanIndication", "CIM_Indication"));
    EXPECT_EQ(s.selfAndSubclasses("root/qzx", "cim_processindication"),
              (std::vector<std::string>{"CIM_ProcessIndication", "VRK_FanIndication", "CIM_AlertIndication"}));
    EXPECT_TRUE(s.selfAndSubclasses("root/qzx", "VRK_Unknown").empty());
    EXPECT_EQ(s.namespaces(), (std::vector<std::string>{"root/qzx", "interop"}));
    // Linked, the answers come from the superclass table and stay the same.
    s.link();
    EXPECT_EQ(s.selfAndSubclasses("root/qzx", "cim_processindication"),
              (std::vector<std::string>{"CIM_ProcessIndication", "VRK_FanIndication", "CIM_AlertIndication"}));
    EXPECT_EQ(s.selfAndSubclasses("root/qzx", "CIM_Indication"),
              (std::vector<std::string>{"CIM_Indication", "CIM_ProcessIndication", "VRK_FanIndication",
                                        "CIM_AlertIndication"}));
    EXPECT_EQ(s.selfAndSubclasses("root/qzx", "VRK_FanIndication"), (std::vector<std::string>{"VRK_FanIndication"}));
    EXPECT_EQ(s.selfAndSubclasses("interop", "CIM_Indication"), (std::vector<std::string>{"CIM_Indication"}));
    EXPECT_TRUE(s.selfAndSubclasses("root/qzx", "VRK_Unknown").empty());
}

// The class index grows as classes are added and is rebuilt when one is
// removed: every class stays found, in any case, in its own namespace only.
TEST(Schema, FindsEveryClassAsTheIndexGrowsAndAfterARemoval) {
    Schema s;
    const int kClasses = 300;
    auto name = [](int i) { return "VRK_Class" + std::to_string(i); };
    for (int i = 0; i < kClasses; ++i) {
        s.add("root/qzx", name(i), i == 0 ? "" : name(i - 1));
        s.add("interop", name(i), "");
    }
    s.add("root/qzx", "VRK_CLASS7", "VRK_Class6");  // the same class again, another case
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    for (int i = 0; i < kClasses; ++i) {
        ASSERT_EQ(s.spelling("ROOT/QZX", lower(name(i))), name(i)) << i;
        EXPECT_EQ(s.superclass("root/qzx", name(i)), i == 0 ? std::string() : name(i - 1)) << i;
        EXPECT_EQ(s.superclass("interop", name(i)), std::string()) << i;
    }
    EXPECT_FALSE(s.has("root/qzx", "VRK_Class300"));
    EXPECT_FALSE(s.has("other", "VRK_Class1"));
    s.remove("root/qzx", "vrk_class150");
    EXPECT_TRUE(s.has("interop", "VRK_Class150"));
    for (int i = 0; i < kClasses; ++i) {
        EXPECT_EQ(s.has("root/qzx", name(i)), i != 150) << i;
    }
    s.add("root/qzx", "VRK_Class150", "VRK_Class149");
    EXPECT_TRUE(s.isA("root/qzx", "VRK_Class299", "VRK_Class0"));
}

TEST(Schema, CheckFindsConflictsCyclesMissingParentsAndUnlistedRegistrations) {
    {
        Schema s;
        s.parse("ns A -\n", "s");
        EXPECT_THROW(s.parse("ns A B\n", "t"), ConfigError);
    }
    // A cycle is reported for the first class whose superclasses run into
    // it, also from below it.
    for (const auto& [text, cls] : {std::pair<const char*, const char*>{"ns A B\nns B A\n", "ns:A"},
                                    {"ns C A\nns A B\nns B A\n", "ns:C"}}) {
        Schema s;
        s.parse(text, "s");
        RegistrationTable r;
        try {
            s.check(r);
            ADD_FAILURE() << text;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("the superclasses of " + std::string(cls) + " form a cycle"),
                      std::string::npos)
                << e.what();
        }
    }
    {
        Schema s;
        s.parse("ns A Missing\n", "s");
        RegistrationTable r;
        EXPECT_THROW(s.check(r), ConfigError);
    }
    {
        Schema s;
        s.parse("ns A -\n", "s");
        RegistrationTable r;
        r.parse("ns A lib.so P I\nns B lib.so P I\n", "r");
        try {
            s.check(r);
            ADD_FAILURE();
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("ns:B is not in the schema"), std::string::npos) << e.what();
        }
    }
}
