#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "CimNames.h"
#include "Registration.h"
#include "Schema.h"

using namespace vrkcimom;

TEST(Registration, ParsesLinesAndFindsClassesWithoutRegardToCase) {
    RegistrationTable t;
    t.parse(
        "# comment\n"
        "root/qzx VRK_ComputerSystem libVRKBaseServerProvider.so VRKBaseServer I,A,M\n"
        "\n"
        "root/qzx VRK_BaseServerIndication libVRKBaseServerProvider.so VRKBaseServer Ind  # trailing\n"
        "\troot/qzx\tVRK_Tabbed  lib.so\vP I\r\n"  // tabs, other blanks and a CRLF end separate words too
        "root/qzx VRK_LastLine lib.so P I",        // no line end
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
        {"root/qzx A lib.so P I\nroot/qzx a lib2.so Q I\n",
         "x.reg:2: root/qzx:a is already registered at x.reg:1"},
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
        {"root/interop            CIM_IndicationFilter                -",
         {"root/interop", "CIM_IndicationFilter", "-"}},
        {"                \t       x", {"x"}},  // a tab inside a long run of spaces
        {"abcdefghijklmnop\tq", {"abcdefghijklmnop", "q"}},
        {"abcdefgh\x01ijklmnop x", {"abcdefgh\x01ijklmnop", "x"}},  // a control byte is no blank
        {"Gr\xc3\xb6\xc3\x9f"
         "e_und_mehr_als_acht more",
         {"Gr\xc3\xb6\xc3\x9f"
          "e_und_mehr_als_acht",
          "more"}},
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

// Lines are numbered as a text editor counts them, whatever ends the text.
TEST(Registration, ReadsEveryLineOfTheTextWithItsNumber) {
    using Lines = std::vector<std::pair<int, std::vector<std::string>>>;
    const std::string longWord(20000, 'w');
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\n\n", {}},
        {"a b", {{1, {"a", "b"}}}},                       // no line end after the last line
        {"a\r\nb c\r\n", {{1, {"a"}}, {2, {"b", "c"}}}},  // CRLF
        {"\n  # only a comment\n\t\nx#y z\n", {{4, {"x"}}}},
        {"a\n" + longWord + " b\nc", {{1, {"a"}}, {2, {longWord, "b"}}, {3, {"c"}}}},
        {std::string("a\0b c\n", 6), {{1, {std::string("a\0b", 3), "c"}}}},
    };
    for (const Case& c : cases) {
        Lines seen;
        forEachConfigLine(c.text, "f", [&](const ConfigLine& line) {
            EXPECT_EQ(line.where(), "f:" + std::to_string(line.number));
            seen.emplace_back(line.number, std::vector<std::string>(line.words.begin(), line.words.end()));
        });
        EXPECT_EQ(seen, c.lines) << c.text.substr(0, 40);
    }
}

// Whole files of every size read as they are; a directory's files come in
// name order whether or not its path ends in "/".
TEST(Registration, ReadsWholeFilesAndListsADirectoryInOrder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("config-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub.reg");
    std::string big;
    for (int i = 0; big.size() < 70000; ++i)
        big += "root/qzx VRK_Class" + std::to_string(i) + " lib.so P I\n";
    const std::pair<const char*, std::string> files[] = {
        {"b.reg", big}, {"a.reg", ""}, {"c.schema", "x"}, {".reg", "y"}};
    for (const auto& [name, text] : files) std::ofstream(dir / name, std::ios::binary) << text;
    EXPECT_EQ(readTextFile((dir / "b.reg").string()), big);
    EXPECT_EQ(readTextFile((dir / "a.reg").string()), "");
    EXPECT_EQ(readTextFile((dir / "sub.reg").string()), "");  // a directory reads as no text
    try {
        readTextFile((dir / "missing.reg").string());
        ADD_FAILURE();
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read " + (dir / "missing.reg").string());
    }
    const std::vector<std::string> listed{(dir / "a.reg").string(), (dir / "b.reg").string(),
                                          (dir / "sub.reg").string()};
    EXPECT_EQ(filesWithSuffix(dir.string(), ".reg"), listed);
    EXPECT_EQ(filesWithSuffix(dir.string() + "/", ".reg"), listed);
    try {
        filesWithSuffix((dir / "missing").string(), ".reg");
        ADD_FAILURE();
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read the registration directory " +
                                             (dir / "missing").string() + ": No such file or directory");
    }
    fs::remove_all(dir);
}

TEST(Schema, AnswersIsAAndListsSubclassesInSchemaOrder) {
    Schema s;
    s.parse(
        "root/qzx CIM_Indication -\n"
        "root/qzx CIM_ProcessIndication CIM_Indication\n"
        "root/qzx VRK_FanIndication CIM_AlertIndication\n"
        "root/qzx CIM_AlertIndication CIM_ProcessIndication\n"
        "root/qzx CIM_Indication -\n"  // the same line again is harmless
        "interop CIM_Indication -\n",
        "s");
    EXPECT_TRUE(s.isA("root/qzx", "vrk_fanindication", "CIM_PROCESSINDICATION"));
    EXPECT_FALSE(s.isA("root/qzx", "CIM_ProcessIndication", "CIM_AlertIndication"));
    EXPECT_FALSE(s.isA("interop", "VRK_FanIndication", "CIM_Indication"));
    EXPECT_EQ(
        s.selfAndSubclasses("root/qzx", "cim_processindication"),
        (std::vector<std::string>{"CIM_ProcessIndication", "VRK_FanIndication", "CIM_AlertIndication"}));
    EXPECT_TRUE(s.selfAndSubclasses("root/qzx", "VRK_Unknown").empty());
    EXPECT_EQ(s.namespaces(), (std::vector<std::string>{"root/qzx", "interop"}));
    // Linked, the answers come from the superclass table and stay the same.
    s.link();
    EXPECT_EQ(
        s.selfAndSubclasses("root/qzx", "cim_processindication"),
        (std::vector<std::string>{"CIM_ProcessIndication", "VRK_FanIndication", "CIM_AlertIndication"}));
    EXPECT_EQ(s.selfAndSubclasses("root/qzx", "CIM_Indication"),
              (std::vector<std::string>{"CIM_Indication", "CIM_ProcessIndication", "VRK_FanIndication",
                                        "CIM_AlertIndication"}));
    EXPECT_EQ(s.selfAndSubclasses("root/qzx", "VRK_FanIndication"),
              (std::vector<std::string>{"VRK_FanIndication"}));
    EXPECT_EQ(s.selfAndSubclasses("interop", "CIM_Indication"), (std::vector<std::string>{"CIM_Indication"}));
    EXPECT_TRUE(s.selfAndSubclasses("root/qzx", "VRK_Unknown").empty());
}

// A qualifier holds for the class that declares it and every class below,
// also where the subclass's own members alone are asked for; a parameter
// marked "out" is one the method hands back.
TEST(Schema, QualifiersHoldBelowTheirClassAndOutParametersAreMarked) {
    Schema s;
    s.parse(
        "ns CIM_Dependency -\n"
        "ns QZ_Link CIM_Dependency\n"
        "ns VRK_Link QZ_Link\n"
        "ns VRK_Plain -\n"
        "ns CIM_Dependency qualifier Association\n"
        "ns CIM_Dependency qualifier association\n"  // once, as GetClass spells it
        "ns VRK_Plain method uint32 Get(uint16 Which, out string[] Lines, out ref:VRK_Link Link)\n",
        "s");
    s.link();
    for (bool inherited : {true, false}) {
        const auto link = s.declaration("ns", "vrk_link", inherited);
        ASSERT_TRUE(link);
        ASSERT_EQ(link->qualifiers.size(), 1u);
        EXPECT_EQ(link->qualifiers[0].name, "Association");
        EXPECT_EQ(link->qualifiers[0].origin, "CIM_Dependency");
        EXPECT_TRUE(link->has("ASSOCIATION"));
        EXPECT_FALSE(link->has("Indication"));
    }
    EXPECT_TRUE(s.declaration("ns", "VRK_Plain", true)->qualifiers.empty());
    const auto plain = s.declaration("ns", "VRK_Plain", true);
    ASSERT_EQ(plain->methods.size(), 1u);
    const std::vector<SchemaProperty>& params = plain->methods[0].params;
    ASSERT_EQ(params.size(), 3u);
    EXPECT_FALSE(params[0].out);
    EXPECT_TRUE(params[1].out);
    EXPECT_EQ(params[1].type, "string[]");
    EXPECT_TRUE(params[2].out);
    EXPECT_EQ(params[2].refClass, "VRK_Link");
    // Declared again the same, the method is taken; with a direction
    // changed, it is refused.
    s.parse("ns VRK_Plain method uint32 Get(uint16 Which, out string[] Lines, out ref:VRK_Link Link)\n", "t");
    EXPECT_THROW(
        s.parse("ns VRK_Plain method uint32 Get(uint16 Which, string[] Lines, out ref:VRK_Link Link)\n", "u"),
        ConfigError);

    struct Case {
        const char* text;
        const char* message;  // from check() when the text parses
    } cases[] = {
        {"ns A -\nns A qualifier Abstract\n",
         "s:2: unknown qualifier \"Abstract\" (Association or Indication)"},
        {"ns A -\nns A qualifier Association Indication\n", "s:2: expected \"namespace class superclass\""},
        {"ns A -\nns A qualifier Association\nns A qualifier Indication\n",
         "s:2: ns:A is declared an association and an indication"},
        {"ns A -\nns B A\nns A qualifier Indication\nns B qualifier Association\n",
         "s:4: ns:B is declared an association and an indication"},
    };
    for (const Case& c : cases) {
        Schema bad;
        try {
            bad.parse(c.text, "s");
            bad.check(RegistrationTable());
            ADD_FAILURE() << c.text;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.message)), c.message) << e.what();
        }
    }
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

// Each message names the file and line of the class or member at fault.
TEST(Schema, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* first;   // parsed as "a.schema", then
        const char* second;  // as "b.schema"
        const char* message;
    } cases[] = {
        {"ns A -\n\nns B A\n", "ns C -\nns b C\n",
         "b.schema:2: ns:b has superclass C here and A at a.schema:3"},
        {"ns A -\n", "\nns A A\n", "b.schema:2: A is its own superclass"},
        {"ns A -\n", "ns A property uint16 X\nns A property uint32 x\n",
         "b.schema:2: A.x is declared differently before"},
        {"ns A -\n", "ns A property uint99 X\n", "b.schema:1: unknown type \"uint99\""},
        {"ns A -\n", "ns A property uint8 9X\n", "b.schema:1: \"9X\" is not a property or parameter name"},
        {"ns A -\n", "ns A method uint8 M(uint8 a,)\n", "b.schema:1: a parameter is missing after \",\""},
        {"ns A -\n", "ns A B C D\n", "b.schema:1: expected \"namespace class superclass\""},
    };
    for (const Case& c : cases) {
        Schema s;
        try {
            s.parse(c.first, "a.schema");
            s.parse(c.second, "b.schema");
            ADD_FAILURE() << c.second;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.message)), c.message);
        }
    }
    Schema s;
    s.parse("ns A -\n", "a.schema");
    s.add("ns", "B", "Missing");
    s.parse("\n\nns C Missing\n", "b.schema");
    RegistrationTable r;
    try {
        s.check(r);
        ADD_FAILURE();
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), "api: superclass Missing of B is not in the schema");
    }
    s.remove("ns", "B");
    try {
        s.check(r);
        ADD_FAILURE();
    } catch (const ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), "b.schema:3: superclass Missing of C is not in the schema");
    }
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
