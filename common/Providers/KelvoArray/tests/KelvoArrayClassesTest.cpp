// The array-controller plug-in through the host on both built-in servers:
// every class enumerates, every instance gets back under its own path,
// every association's ends exist and reach each other both ways, and the
// method dispatch answers as the provider promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "CimPropertyTable.h"
#include "HostFailure.h"
#include "PluginSession.h"

using vrktest::CimObject;
using vrktest::PluginSession;

namespace {

struct RegisteredClass {
    std::string nameSpace, name, faces;
};

// The classes the plug-in registers, read from its registration file.
std::vector<RegisteredClass> registeredClasses() {
    std::ifstream in(VRK_SOURCE_DIR "/common/Providers/KelvoArray/VRKKelvoArrayProvider.reg");
    std::vector<RegisteredClass> classes;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        RegisteredClass c;
        std::string library, provider;
        fields >> c.nameSpace >> c.name >> library >> provider >> c.faces;
        classes.push_back(c);
    }
    return classes;
}

bool isAssociation(const RegisteredClass& c) { return c.faces.find('A') != std::string::npos; }
bool isIndication(const RegisteredClass& c) { return c.faces == "Ind"; }

CmpiCpp::CmpiObjectPath classPath(PluginSession& s, const RegisteredClass& c) {
    CmpiCpp::CmpiObjectPath p = s.path(c.name);
    p.setNameSpace(c.nameSpace);
    return p;
}

std::vector<CimObject> enumerateIn(PluginSession& s, const RegisteredClass& c) {
    if (c.nameSpace == "root/qzx") return s.enumerate(c.name);
    std::vector<CimObject> all;
    for (auto& raw : s.host().enumerateInstances(classPath(s, c).toCMPI()))
        all.push_back(CimObject{std::move(raw)});
    return all;
}

std::vector<std::string> namesIn(PluginSession& s, const RegisteredClass& c) {
    if (c.nameSpace == "root/qzx") return s.names(c.name);
    std::vector<std::string> names;
    for (const auto& p : s.host().enumerateInstanceNames(classPath(s, c).toCMPI()))
        names.push_back(CmpiCpp::CmpiObjectPath(p.get()).str());
    return names;
}

// Classes whose ends live in other plug-ins.
const std::set<std::string> foreignEnds = {"VRK_ComputerSystem", "VRK_PCIDevice"};

struct Expected {
    const char* server;
    std::map<std::string, std::size_t> counts;
};
// The test's name and output show the server, not the bytes of the case.
void PrintTo(const Expected& e, std::ostream* out) { *out << e.server; }

class KelvoArrayServers : public ::testing::TestWithParam<Expected> {};

}  // namespace

// The counts come from the servers' array descriptions: the standard
// server has one controller (9 drives, 4 logical drives, 2 enclosures); the
// partitionable one two supported controllers (14 and 3 drives).
TEST_P(KelvoArrayServers, EveryClassEnumeratesGetsAndAssociatesBothWays) {
    const Expected& expected = GetParam();
    PluginSession s(expected.server, "cimom-kelvoarray", "VRKKelvoArray");
    const std::vector<RegisteredClass> classes = registeredClasses();
    ASSERT_GT(classes.size(), 100u);

    std::map<std::string, std::vector<CimObject>> byClass;
    for (const RegisteredClass& c : classes) {
        if (isIndication(c)) continue;
        SCOPED_TRACE(c.name);
        byClass[c.name] = enumerateIn(s, c);
        for (const CimObject& o : byClass[c.name]) {
            EXPECT_EQ(c.name, o.path().getClassName().str());
            EXPECT_GT(o.path().getKeyCount(), 0u) << o.path().str();
        }
        // Names and instances agree, and every path gets its own instance,
        // in the storage model and among the flat views alike.
        std::vector<std::string> names = namesIn(s, c);
        std::vector<std::string> paths = vrktest::pathTexts(byClass[c.name]);
        std::sort(names.begin(), names.end());
        std::sort(paths.begin(), paths.end());
        EXPECT_EQ(paths, names);
        std::set<std::string> unique(paths.begin(), paths.end());
        EXPECT_EQ(paths.size(), unique.size()) << "two instances share a path";
        for (const CimObject& o : byClass[c.name]) EXPECT_EQ(o.path(), s.get(o.path()).path());
    }
    for (const auto& [name, count] : expected.counts) EXPECT_EQ(count, byClass[name].size()) << name;

    for (const RegisteredClass& c : classes) {
        if (!isAssociation(c)) continue;
        SCOPED_TRACE(c.name);
        for (const CimObject& link : byClass[c.name]) {
            std::vector<CmpiCpp::CmpiObjectPath> ends;
            const CmpiCpp::CmpiInstance instance = link.instance();
            for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
                const CmpiCpp::CmpiData value = instance.getPropertyAt(i);
                if (value.getType() == CMPI_ref) ends.push_back(value);
            }
            ASSERT_GE(ends.size(), 2u) << link.path().str();
            for (const CmpiCpp::CmpiObjectPath& end : ends) {
                const std::string endClass = end.getClassName().str();
                if (!foreignEnds.count(endClass)) {
                    EXPECT_NO_THROW(s.get(end)) << end.str();
                }
                // Each end reaches every other end through this association.
                const std::vector<std::string> far = s.associatorNames(end, c.name);
                for (const CmpiCpp::CmpiObjectPath& other : ends) {
                    if (other == end) continue;
                    EXPECT_NE(far.end(), std::find(far.begin(), far.end(), other.str()))
                        << end.str() << " does not reach " << other.str();
                }
                const std::vector<std::string> refs = s.referenceNames(end, c.name);
                EXPECT_NE(refs.end(), std::find(refs.begin(), refs.end(), link.path().str())) << end.str();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothServers, KelvoArrayServers,
                         ::testing::Values(Expected{"standard",
                                                    {{"VRK_KAArraySystem", 1},
                                                     {"VRK_KAArrayController", 1},
                                                     {"VRK_KADiskDrive", 9},
                                                     {"VRK_KAStorageExtent", 9},
                                                     {"VRK_KAStorageEnclosure", 2},
                                                     {"VRK_KAStorageSpecificCollection", 1},
                                                     {"VRK_AutoStartKelvoArray", 1},
                                                     {"QZVC_KAController", 1},
                                                     {"QZVC_KAStorageExtent", 9}}},
                                           Expected{"partitionable",
                                                    {{"VRK_KAArraySystem", 2},
                                                     {"VRK_KAArrayController", 2},
                                                     {"VRK_KADiskDrive", 17},
                                                     {"VRK_KAStorageExtent", 17},
                                                     {"VRK_KAStorageEnclosure", 3},
                                                     {"VRK_KAStorageSpecificCollection", 1},
                                                     {"VRK_AutoStartKelvoArray", 1},
                                                     {"QZVC_KAController", 2},
                                                     {"QZVC_KAStorageExtent", 17}}}),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                             return std::string(info.param.server);
                         });

TEST(KelvoArrayDispatch, WorkAndMethodsAnswerByClassAndPath) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    EXPECT_EQ(0u, s.invoke(s.autoStartPath("VRK_AutoStartKelvoArray"), "PerformWork"));

    // A class without methods, and a drive path that names nothing.
    const std::vector<CimObject> packages = s.enumerate("VRK_KAPhysicalPackage");
    ASSERT_FALSE(packages.empty());
    EXPECT_EQ(17u, s.invoke(packages[0].path(), "Identify"));
    CmpiCpp::CmpiObjectPath nowhere = s.path("VRK_KADiskDrive");
    nowhere.addKey("CreationClassName", "VRK_KADiskDrive");
    nowhere.addKey("DeviceID", "NOSUCHDRIVE");
    nowhere.addKey("SystemCreationClassName", "VRK_KAArraySystem");
    nowhere.addKey("SystemName", "NOSUCH");
    EXPECT_EQ(17u, s.invoke(nowhere, "Identify"));

    // A missing instance is "not found", and the next request still runs.
    EXPECT_EQ(CMPI_RC_ERR_NOT_FOUND, vrktest::failureCode([&] { s.get(nowhere); }));
    EXPECT_EQ(1u, s.enumerate("VRK_KAArraySystem").size());
}

TEST(KelvoArrayDispatch, AServerWithoutControllersPublishesOnlyTheAutoStartInstance) {
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    {
        std::ofstream out(s.root() + "/sim/array.json", std::ios::trunc);
        out << "{\"controllers\": [], \"otherNodes\": []}\n";
    }
    EXPECT_EQ(1u, s.enumerate("VRK_AutoStartKelvoArray").size());
    EXPECT_TRUE(s.enumerate("VRK_KAArraySystem").empty());
    EXPECT_TRUE(s.enumerate("VRK_KAStorageSpecificCollection").empty());
    EXPECT_EQ(0u, s.invoke(s.autoStartPath("VRK_AutoStartKelvoArray"), "PerformWork"));
}

// The main controller-level classes of the standard server's controller
// (serial KQA90T3151, embedded, firmware 3.22, model "KA214i Mk9") and its
// two enclosures (box 1 on 1I and 2I, box 2 on 1E), with their CIM types.
TEST(KelvoArrayProperties, StandardServerControllerFirmwareAndEnclosures) {
    using vrktest::CimPropertyTable;
    PluginSession s("standard", "cimom-kelvoarray", "VRKKelvoArray");
    const std::vector<CimObject> systems = s.enumerate("VRK_KAArraySystem");
    ASSERT_EQ(1u, systems.size());
    vrktest::expectCimProperties(
        systems[0].instance(),
        CimPropertyTable{{"CreationClassName", CMPI_string, "VRK_KAArraySystem"},
                         {"Name", CMPI_string, "KQA90T3151"},
                         {"OtherIdentifyingInfo", CMPI_stringA, "{KQA90T3151}"},
                         {"IdentifyingDescriptions", CMPI_stringA, "{Other Vendor Specific Name}"},
                         {"NameFormat", CMPI_string, "Other"},
                         {"ElementName", CMPI_string, "Kelvo Array Embedded Controller=0"},
                         {"Dedicated", CMPI_uint16A, "{3,15}"},
                         {"EnabledDefault", CMPI_uint16, "2"},
                         {"EnabledState", CMPI_uint16, "5"},
                         {"RequestedState", CMPI_uint16, "12"},
                         {"OperationalStatus", CMPI_uint16A, "{2}"}});

    const std::vector<CimObject> firmware = s.enumerate("VRK_KAFirmware");
    ASSERT_EQ(1u, firmware.size());
    vrktest::expectCimProperties(firmware[0].instance(),
                                 CimPropertyTable{{"InstanceID", CMPI_string, "QZX:VRK_KAFirmware-1"},
                                                  {"VersionString", CMPI_string, "3.22"},
                                                  {"MajorVersion", CMPI_uint16, "3"},
                                                  {"MinorVersion", CMPI_uint16, "22"},
                                                  {"Classifications", CMPI_uint16A, "{10}"},
                                                  {"ElementName", CMPI_string, "Kelvo Array KA214i Mk9"},
                                                  {"IdentityInfoValue", CMPI_stringA,
                                                   "{QZX:Kelvo Array KA214i Mk9,Storage Controller}"}});

    std::map<std::string, CimObject> enclosures;
    for (CimObject& e : s.enumerate("VRK_KAStorageEnclosure"))
        enclosures.emplace(e.text("Tag"), std::move(e));
    ASSERT_EQ(2u, enclosures.size());
    // The internal enclosure on two paths, then the external one.
    vrktest::expectCimProperties(
        enclosures.at("1-0").instance(),
        CimPropertyTable{{"ElementName", CMPI_string, "Port: 1I Box: 1,Port: 2I Box: 1"},
                         {"Name", CMPI_string, "Port: 1I Box: 1,Port: 2I Box: 1"},
                         {"Location", CMPI_uint16, "1"},
                         {"SerialNumber", CMPI_string, "KEB1A00217"},
                         {"Model", CMPI_string, "KBP8 Mk9 Bay"},
                         {"PartNumber", CMPI_string, "N/A"},
                         {"Version", CMPI_string, "N/A"}});
    vrktest::expectCimProperties(enclosures.at("1-1").instance(),
                                 CimPropertyTable{{"ElementName", CMPI_string, "Port: 1E Box: 2"},
                                                  {"Location", CMPI_uint16, "2"},
                                                  {"SerialNumber", CMPI_string, "KEX2B00381"},
                                                  {"PartNumber", CMPI_string, "N/A"},
                                                  {"Version", CMPI_string, "N/A"}});
}
