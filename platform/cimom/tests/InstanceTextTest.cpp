// The text an enumeration prints for paths, references and instances is
// written straight from the CMPI objects; it must read as the parsed form
// (PathSpec) prints, whatever the keys hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CimNames.h"
#include "CimValue.h"
#include "vrkcmpi/VrkCmpi.h"

using namespace vrkcimom;

namespace {

void addChars(CMPIObjectPath* op, const char* name, const char* text) {
    CMPIValue v{};
    v.chars = const_cast<char*>(text);
    ASSERT_EQ(op->ft->addKey(op, name, &v, CMPI_chars).rc, CMPI_RC_OK);
}

template <typename Set>
void addKey(CMPIObjectPath* op, const char* name, CMPIType type, Set set) {
    CMPIValue v{};
    set(v);
    ASSERT_EQ(op->ft->addKey(op, name, &v, type).rc, CMPI_RC_OK);
}

// A system on host "h\"1" whose name needs every escape; a drive that names
// it by reference, with keys of the other kinds.
struct Drive {
    Path system{VRK::cmpi::newObjectPath("root/qzx", "VRK_System")};
    Path drive{VRK::cmpi::newObjectPath("root/qzx", "VRK_Drive")};
    Owned<CMPIDateTime> since{VRK::cmpi::newDateTime(1000000, false)};
    Drive() {
        system->ft->setHostname(system.get(), "h\"1");
        addChars(system.get(), "Name",
                 "a \"b\" c\\d\x07"
                 "e\xff");
        addKey(drive.get(), "System", CMPI_ref, [&](CMPIValue& v) { v.ref = system.get(); });
        addKey(drive.get(), "Bay", CMPI_uint16, [](CMPIValue& v) { v.uint16 = 7; });
        addKey(drive.get(), "Offset", CMPI_sint32, [](CMPIValue& v) { v.sint32 = -3; });
        addKey(drive.get(), "Spare", CMPI_boolean, [](CMPIValue& v) { v.boolean = 1; });
        addKey(drive.get(), "Ratio", CMPI_real64, [](CMPIValue& v) { v.real64 = 0.5; });
        addKey(drive.get(), "Since", CMPI_dateTime, [&](CMPIValue& v) { v.dateTime = since.get(); });
        drive->ft->addKey(drive.get(), "Unset", nullptr, CMPI_string);
    }
};

const char kSystemText[] = "//h\"1/root/qzx:VRK_System.Name=\"a \\\"b\\\" c\\\\d\\x07e\xEF\xBF\xBD\"";

}  // namespace

TEST(InstanceText, PathsAndReferencesReadAsTheirParsedFormPrints) {
    Drive d;
    EXPECT_EQ(referenceText(d.system.get()), kSystemText);
    EXPECT_EQ(pathText(d.system.get()),
              std::string(kSystemText).substr(6));  // a path alone leaves its host out
    const std::string drive = pathText(d.drive.get());
    EXPECT_EQ(drive,
              "root/qzx:VRK_Drive.System=" + quoteValue(kSystemText) +
                  ",Bay=7,Offset=-3,Spare=true,Ratio=0.5,Since=\"19700101000001.000000+000\",Unset=\"\"");
    EXPECT_EQ(drive, formatPath(pathSpec(d.drive.get())));
    // What is printed is what a person may type back.
    EXPECT_EQ(formatPath(parsePath(drive)), drive);
}

TEST(InstanceText, InstancesPrintTheirPathAndSortedPropertiesOnce) {
    Drive d;
    Owned<CMPIInstance> inst(VRK::cmpi::newInstance(d.drive.get()));
    CMPIValue v{};
    v.ref = d.system.get();
    inst->ft->setProperty(inst.get(), "System", &v, CMPI_ref);
    Owned<CMPIArray> names(VRK::cmpi::newArray(3, CMPI_string));
    CMPIValue s{};
    s.chars = const_cast<char*>("x\"y");
    names->ft->setElementAt(names.get(), 0, &s, CMPI_chars);
    s.chars = const_cast<char*>("\xc3");
    names->ft->setElementAt(names.get(), 2, &s, CMPI_chars);
    v.array = names.get();
    inst->ft->setProperty(inst.get(), "Aliases", &v, CMPI_stringA);
    inst->ft->setProperty(inst.get(), "missing", nullptr, CMPI_uint8);
    v.boolean = 0;
    inst->ft->setProperty(inst.get(), "Spare", &v, CMPI_boolean);

    EXPECT_EQ(instanceToMof(inst.get()), "// " + pathText(d.drive.get()) +
                                             "\n"
                                             "instance of VRK_Drive {\n"
                                             "    Aliases = {\"x\\\"y\", NULL, \"\xEF\xBF\xBD\"};\n"
                                             "    missing = NULL;\n"
                                             "    Spare = FALSE;\n"
                                             "    System = " +
                                             quoteValue(kSystemText) +
                                             ";\n"
                                             "};\n");
}

TEST(InstanceText, PropertiesPrintSortedWhateverOrderTheInstanceBeforeHadThem) {
    // One enumeration's instances set the same number of properties in
    // other orders, and under other names.
    const std::vector<std::vector<const char*>> orders = {{"b", "A", "c"}, {"c", "b", "A"}, {"A", "c", "b"},
                                                          {"c", "b", "A"}, {"Z", "y", "X"}, {"b", "A", "c"}};
    Path op(VRK::cmpi::newObjectPath("root/qzx", "VRK_Thing"));
    for (const auto& names : orders) {
        Owned<CMPIInstance> inst(VRK::cmpi::newInstance(op.get()));
        for (const char* name : names) {
            CMPIValue v{};
            v.uint8 = static_cast<CMPIUint8>(name[0]);
            inst->ft->setProperty(inst.get(), name, &v, CMPI_uint8);
        }
        std::vector<std::string> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const std::string& a, const std::string& b) { return compareNames(a, b) < 0; });
        std::string expected = "// root/qzx:VRK_Thing\ninstance of VRK_Thing {\n";
        for (const std::string& name : sorted)
            expected += "    " + name + " = " + std::to_string(static_cast<int>(name[0])) + ";\n";
        EXPECT_EQ(instanceToMof(inst.get()), expected + "};\n");
    }
}
