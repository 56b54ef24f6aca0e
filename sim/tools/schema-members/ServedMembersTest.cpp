// Where the lines for what the plug-ins serve go, on a small schema of the
// shapes the suite has: a class below a public parent of its own, a parent
// two classes share, a registered parent, associations (one whose shared
// parent declares an end), hand-written lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServedMembers.h"

namespace {

using vrkschema::ServedMembers;
using vrkschema::ServedValue;

const char kSchema[] = R"(
root/qzx  QZ_Top                 -
root/qzx  QZ_Middle              QZ_Top
root/qzx  VRK_Deep               QZ_Middle
root/qzx  QZ_Shared              -
root/qzx  QZ_Left                QZ_Shared
root/qzx  QZ_Right               QZ_Shared
root/qzx  VRK_Left               QZ_Left
root/qzx  VRK_Right              QZ_Right
root/qzx  QZ_Served              -
root/qzx  VRK_BelowServed        QZ_Served
root/qzx  VRK_Root               -
root/qzx  CIM_Dependency         -
root/qzx  QZ_Link                CIM_Dependency
root/qzx  QZ_OtherLink           CIM_Dependency
root/qzx  VRK_Link               QZ_Link
root/qzx  CIM_Component          -
root/qzx  QZ_Part                CIM_Component
root/qzx  QZ_OtherPart           CIM_Component
root/qzx  VRK_Part               QZ_Part
root/qzx  VRK_AutoStart          -
root/qzx  VRK_AutoStartOne       VRK_AutoStart
root/qzx  VRK_AutoStartTwo       VRK_AutoStart
interop   VRK_Profile            -
interop   VRK_OtherProfile       -
root/qzx  VRK_AutoStart          property  uint16  WorkerPollInterval
root/qzx  CIM_Component          key       ref:QZ_Shared  PartComponent
root/qzx  VRK_Root               property  string  Fixed
)";

// QZ_Served has instances of its own.
const char kRegistrations[] = R"(
root/qzx  QZ_Served         libVRKTest.so  VRKTest  I
root/qzx  VRK_BelowServed   libVRKTest.so  VRKTest  I
)";

ServedValue plain(const std::string& name, const std::string& type) { return {name, type, false, {}}; }
ServedValue key(const std::string& name, const std::string& type) { return {name, type, true, {}}; }
ServedValue reference(const std::string& name, std::vector<vrkcimom::NamePair> targets) {
    return {name, "ref", true, std::move(targets)};
}

// "namespace class key|property TYPE NAME", one blank apart.
std::vector<std::string> lines(const ServedMembers& served) {
    vrkcimom::Schema schema;
    schema.parse(kSchema, "fixture.schema");
    schema.link();
    vrkcimom::RegistrationTable registrations;
    registrations.parse(kRegistrations, "fixture.reg");
    std::vector<std::string> out;
    for (const vrkschema::MemberLine& l : served.declarations(schema, registrations))
        out.push_back(l.ns + " " + l.cls + " " + (l.key ? "key " : "property ") + l.type + " " + l.name);
    return out;
}

TEST(ServedMembers, AClassDeclaresThroughThePublicParentItAloneHas) {
    struct Case {
        const char* cls;
        const char* home;
        const char* why;
    };
    const Case cases[] = {
        {"VRK_Deep", "QZ_Top", "each parent up to the root has this one subclass"},
        {"VRK_Left", "QZ_Left", "QZ_Shared has two subclasses"},
        {"VRK_BelowServed", "VRK_BelowServed", "QZ_Served is registered: its own instances may differ"},
        {"VRK_Root", "VRK_Root", "no parent"},
        {"VRK_AutoStartOne", "VRK_AutoStartOne", "every plug-in's auto-start class shares the parent"},
        {"VRK_Link", "QZ_Link", "CIM_Dependency is shared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ServedMembers served;
        served.add("root/qzx", c.cls, {key("InstanceID", "string"), plain("Speeds", "uint64[]")});
        EXPECT_EQ(lines(served), (std::vector<std::string>{
                                     std::string("root/qzx ") + c.home + " key string InstanceID",
                                     std::string("root/qzx ") + c.home + " property uint64[] Speeds"}));
    }
}

TEST(ServedMembers, HandLinesWinAndEachNameIsDeclaredOnce) {
    ServedMembers served;
    // Declared by hand on the class, and on a parent (with another type,
    // which the client invariants test then reports).
    served.add("root/qzx", "VRK_Root", {plain("Fixed", "string"), plain("Free", "boolean")});
    served.add("root/qzx", "VRK_AutoStartTwo",
               {key("ProviderName", "string"), plain("WorkerPollInterval", "uint32")});
    // A second instance: a known name keeps the type first served, a key
    // stays a key, a new name is added.
    served.add("root/qzx", "VRK_Root",
               {plain("Free", "uint8"), key("Free", "boolean"), plain("Later", "datetime")});
    // Not in the schema: nothing to declare it on.
    served.add("root/qzx", "VRK_Unknown", {plain("Lost", "string")});
    EXPECT_EQ(lines(served), (std::vector<std::string>{
                                 "root/qzx VRK_Root key boolean Free",
                                 "root/qzx VRK_Root property datetime Later",
                                 "root/qzx VRK_AutoStartTwo key string ProviderName",
                             }));
}

TEST(ServedMembers, AReferenceNamesTheNearestClassOfEveryValue) {
    struct Case {
        std::vector<vrkcimom::NamePair> targets;
        const char* type;
    };
    const Case cases[] = {
        {{{"root/qzx", "VRK_Left"}}, "ref:VRK_Left"},
        {{{"root/qzx", "vrk_left"}, {"root/qzx", "VRK_LEFT"}}, "ref:VRK_Left"},
        {{{"root/qzx", "VRK_Left"}, {"root/qzx", "VRK_Right"}}, "ref:QZ_Shared"},
        {{{"root/qzx", "VRK_Left"}, {"root/qzx", "QZ_Left"}}, "ref:QZ_Left"},
        {{{"root/qzx", "VRK_Left"}, {"root/qzx", "VRK_Deep"}}, "ref"},  // no common parent
        {{{"interop", "VRK_Profile"}}, "ref:VRK_Profile"},  // a class of the namespace referred to
        {{{"interop", "VRK_Profile"}, {"interop", "VRK_OtherProfile"}}, "ref"},
        {{{"interop", "VRK_Profile"}, {"root/qzx", "VRK_Left"}}, "ref"},  // two namespaces
        {{{"root/qzx", "VRK_Missing"}}, "ref"},
        {{}, "ref"},  // only null values
    };
    for (const Case& c : cases) {
        ServedMembers served;
        served.add("root/qzx", "VRK_Link", {reference("Antecedent", c.targets)});
        EXPECT_EQ(lines(served),
                  std::vector<std::string>{std::string("root/qzx QZ_Link key ") + c.type + " Antecedent"});
    }
}

// CIM_Component, which two public classes share, declares its end by hand:
// a class below it declares the end again where its members go when every
// value refers to a class below the one the parent names.
TEST(ServedMembers, AnEndASharedParentDeclaresIsNarrowedBelowIt) {
    struct Case {
        std::vector<vrkcimom::NamePair> targets;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{{"root/qzx", "VRK_Left"}}, {"root/qzx QZ_Part key ref:VRK_Left PartComponent"}},
        {{{"root/qzx", "VRK_Left"}, {"root/qzx", "VRK_Right"}}, {}},  // the parent's class itself
        {{{"root/qzx", "VRK_Deep"}}, {}},  // not below it: the parent's line stands
        {{}, {}},
    };
    for (const Case& c : cases) {
        ServedMembers served;
        served.add("root/qzx", "VRK_Part", {reference("PartComponent", c.targets)});
        EXPECT_EQ(lines(served), c.lines);
    }
}

TEST(ServedMembers, ALineReadsBackAsItsMember) {
    ServedMembers served;
    served.add("root/qzx", "VRK_Link",
               {reference("Dependent", {{"root/qzx", "VRK_Deep"}}), plain("Flags", "uint8[]")});
    vrkcimom::Schema schema;
    schema.parse(kSchema, "fixture.schema");
    schema.link();
    std::string text;
    for (const vrkschema::MemberLine& l : served.declarations(schema, vrkcimom::RegistrationTable()))
        text += l.text() + "\n";
    schema.parse(text, "properties.schema");
    const auto link = schema.declaration("root/qzx", "VRK_Link", true);
    ASSERT_TRUE(link);
    ASSERT_EQ(link->properties.size(), 2u);
    EXPECT_EQ(link->properties[0].name, "Dependent");
    EXPECT_EQ(link->properties[0].type, "ref");
    EXPECT_EQ(link->properties[0].refClass, "VRK_Deep");
    EXPECT_TRUE(link->properties[0].key);
    EXPECT_EQ(link->properties[0].origin, "QZ_Link");
    EXPECT_EQ(link->properties[1].type, "uint8[]");
    EXPECT_FALSE(link->properties[1].key);
}

}  // namespace
