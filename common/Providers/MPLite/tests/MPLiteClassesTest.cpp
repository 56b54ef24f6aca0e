// Every class of the management-processor plug-in through the host, on the
// route through the management-processor device (standard server) and the
// BMC route (partitionable server), as tables of expected values.
#include <gtest/gtest.h>

#include <filesystem>

#include "CimPropertyTable.h"
#include "LogCapture.h"
#include "MPLiteSession.h"
#include "SimState.h"
#include "SystemPaths.h"

using mptest::MPLiteSession;
using mptest::Properties;
using vrktest::absent;

namespace {

const char standardHost[] = "vrk-sim-standard";

std::string mpPathText(const std::string& host, int index = 1) {
    return "//" + host +
           "/root/qzx:VRK_ManagementProcessor.CreationClassName=\"VRK_ManagementProcessor\",Name=\"QZX:VRK_ManagementProcessor:" +
           std::to_string(index) + "\"";
}

// Checks every listed property's CIM type and value; absent() rows must not
// be there.
void expectProperties(const vrkcimom::Instance& actual, const vrktest::CimPropertyTable& expected) {
    vrktest::expectCimProperties(CmpiCpp::CmpiInstance(actual.get()), expected);
}

const vrktest::CimPropertyTable standardProcessor = {
    {"Caption", CMPI_string, "Lumo 3 (Active)"},
    {"Description", CMPI_string, "QZE Management Processor - Lumo 3"},
    {"ElementName", CMPI_string, "Lumo 3 (Active)"},
    {"HealthState", CMPI_uint16, "5"},
    {"EnabledState", CMPI_uint16, "2"},
    {"RequestedState", CMPI_uint16, "12"},
    {"EnabledDefault", CMPI_uint16, "2"},
    {"CreationClassName", CMPI_string, "VRK_ManagementProcessor"},
    {"Name", CMPI_string, "QZX:VRK_ManagementProcessor:1"},
    {"ResetCapability", CMPI_uint16, "4"},
    {"ControllerType", CMPI_uint16, "4"},
    {"OperationalStatus", CMPI_uint16A, "{2,2}"},
    {"StatusDescriptions", CMPI_stringA,
     "{Management Processor Status: OK,Management Processor NIC Status: OK}"},
    {"Dedicated", CMPI_uint16A, "{14}"},
    {"HardwareVersion", CMPI_uint32, "3"},
    {"HostName", CMPI_string, "lumo-standard"},
    {"IPv6Address", CMPI_string, "2001:db8::10"},
    {"IPv6SubnetPrefixLength", CMPI_uint16, "64"},
    {"IPv6AddressSource", CMPI_string, "SLAAC"},
    {"IPv6CurrentState", CMPI_uint16, "2"},
    {"IPAddress", CMPI_string, "192.0.2.10"},
    {"IPv4Address", CMPI_string, "192.0.2.10"},
    {"IPv4SubnetMask", CMPI_string, "255.255.255.0"},
    {"PermanentAddress", CMPI_string, "02:5a:4b:0b:1c:2e"},
    {"GatewayIPAddresses", CMPI_stringA, "{192.0.2.1,2001:db8::1}"},
    {"URL", CMPI_string, "https://192.0.2.10"},
    {"SupportedProtocols", CMPI_uint16A, "{2,7}"},
    {"NICCondition", CMPI_uint16A, "{2}"},
    {"ManagementIPAddresses", CMPI_stringA, "{fe80::3ea8:2aff:fe0b:1c2e}"},
    {"IPv6AddressPrefixLengths", CMPI_uint16A, "{64}"},
    {"IPv6AddressSources", CMPI_stringA, "{SLAAC}"},
    {"IPv6CurrentStates", CMPI_uint16A, "{2}"},
};

TEST(MPLiteClasses, StandardServerPublishesEveryClass) {
    MPLiteSession s("standard");
    s.start();
    std::vector<vrkcimom::Instance> mps = s.instances("VRK_ManagementProcessor");
    ASSERT_EQ(mps.size(), 1u);
    expectProperties(mps[0], standardProcessor);
    expectProperties(s.instance(s.processorPath()), standardProcessor);

    std::vector<vrkcimom::Instance> controllers = s.instances("VRK_ManagementController");
    ASSERT_EQ(controllers.size(), 1u);
    expectProperties(controllers[0],
                     {{"Caption", CMPI_string, "Lumo 3 (Active)"},
                      {"Description", CMPI_string, "QZE Management Processor Controller - Lumo 3"},
                      {"ElementName", CMPI_string, "Lumo 3 (Active)"},
                      {"HealthState", CMPI_uint16, "5"},
                      {"EnabledState", CMPI_uint16, "2"},
                      {"RequestedState", CMPI_uint16, "12"},
                      {"EnabledDefault", CMPI_uint16, "2"},
                      {"CreationClassName", CMPI_string, "VRK_ManagementController"},
                      {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
                      {"SystemName", CMPI_string, standardHost},
                      {"DeviceID", CMPI_string, "QZX:VRK_ManagementController:1"},
                      {"ProtocolSupported", CMPI_uint16, "20"},
                      {"OperationalStatus", CMPI_uint16A, "{2}"},
                      {"StatusDescriptions", CMPI_stringA, "{Management Processor Controller Status: OK}"}});

    std::vector<vrkcimom::Instance> firmware = s.instances("VRK_MPFirmware");
    ASSERT_EQ(firmware.size(), 1u);
    expectProperties(firmware[0],
                     {{"Caption", CMPI_string, "Management Processor Firmware"},
                      {"Description", CMPI_string, "QZE Management Processor Firmware"},
                      {"ElementName", CMPI_string, "LM3"},
                      {"Name", CMPI_string, "Lumo 3"},
                      {"HealthState", CMPI_uint16, "5"},
                      {"InstanceID", CMPI_string, "QZX:VRK_MPFirmware:1"},
                      {"Manufacturer", CMPI_string, "Korvane Enterprise"},
                      {"IdentityInfoValue", CMPI_stringA, "{QZX:LM3}"},
                      {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily}"},
                      {"OperationalStatus", CMPI_uint16A, "{2}"},
                      {"StatusDescriptions", CMPI_stringA, "{Management Processor Firmware Status: OK}"},
                      {"VersionString", CMPI_string, "2.05"},
                      {"MajorVersion", CMPI_uint16, "2"},
                      {"MinorVersion", CMPI_uint16, "5"},
                      {"ReleaseDate", CMPI_dateTime, "20151112000000.000000+000"},
                      {"Classifications", CMPI_uint16A, "{10}"},
                      {"ClassificationDescriptions", CMPI_stringA, "{QZE Management Processor Firmware}"}});

    std::vector<vrkcimom::Instance> collections = s.instances("VRK_MPCollection");
    ASSERT_EQ(collections.size(), 1u);
    expectProperties(collections[0], {{"Description", CMPI_string, "QZE Management Processor Collection"},
                                      {"ElementName", CMPI_string, "Management Processor Collection"},
                                      {"InstanceID", CMPI_string, "QZX:VRK_MPCollection:1"},
                                      {"Caption", CMPI_string, "Management Processor Collection"},
                                      {"GroupOperationalStatus", CMPI_uint16A, "{2}"},
                                      {"GroupStatusDescriptions", CMPI_stringA,
                                       "{Aggregate Management Processor Collection Status: OK}"}});

    std::vector<vrkcimom::Instance> views = s.instances("VRK_MPConsolidatedStatusView");
    ASSERT_EQ(views.size(), 1u);
    expectProperties(views[0], {{"InstanceID", CMPI_string, "QZX:VRK_MPConsolidatedStatusView:1"},
                                {"ElementName", CMPI_string, "Consolidated Status View for VRK_MPCollection"},
                                {"Caption", CMPI_string, "Consolidated Status View for VRK_MPCollection"},
                                {"GroupCreationOperationalStatus", CMPI_uint16, "2"},
                                {"GroupCreationClassName", CMPI_string, "VRK_MPCollection"},
                                {"MemberCreationClassNames", CMPI_stringA, "{VRK_ManagementProcessor}"},
                                {"MemberObjectPaths", CMPI_stringA, "{" + mpPathText(standardHost) + "}"},
                                {"MemberOperationalStatus", CMPI_uint16A, "{2}"},
                                {"MemberStatusIncluded", CMPI_booleanA, "{true}"}});

    std::vector<Properties> members = s.enumerate("VRK_MPMemberOfCollection");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].at("Included"), "true");
    std::vector<vrkcimom::Instance> identities = s.instances("VRK_MPElementFirmwareIdentity");
    ASSERT_EQ(identities.size(), 1u);
    expectProperties(identities[0], {{"UpgradeCondition", CMPI_uint16, "3"},
                                     {"ElementSoftwareStatus", CMPI_uint16A, "{6,2}"}});
}

TEST(MPLiteClasses, AssociationCountsAndFarEnds) {
    MPLiteSession s("standard");
    s.start();
    struct Count {
        const char* cls;
        size_t n;
    };
    for (const Count& c :
         {Count{"VRK_MPControllerMP", 1}, Count{"VRK_MPControllerPCIDevice", 2},
          Count{"VRK_MPElementFirmwareIdentity", 1}, Count{"VRK_MPInstalledFirmwareIdentity", 1},
          Count{"VRK_MPHostedCollection", 1}, Count{"VRK_MPComponentCS", 1},
          Count{"VRK_MPMemberOfCollection", 1}, Count{"VRK_MPScopedConsolidatedStatusView", 1}}) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(s.enumerate(c.cls).size(), c.n);
    }

    // The two PCI functions share one controller end; the far ends are the
    // PCI plug-in's paths, segment written as 0000.
    std::vector<Properties> pci = s.enumerate("VRK_MPControllerPCIDevice");
    EXPECT_EQ(pci[0].at("SystemElement"), pci[1].at("SystemElement"));
    EXPECT_NE(pci[0].at("SameElement").find("DeviceID=\"QZX:VRK_PCIDevice:0000:01:00.2\""),
              std::string::npos);
    EXPECT_NE(pci[1].at("SameElement").find("DeviceID=\"QZX:VRK_PCIDevice:0000:01:00.4\""),
              std::string::npos);

    // Roles in order, far ends both ways.
    Properties component = s.enumerate("VRK_MPComponentCS")[0];
    EXPECT_NE(component.at("GroupComponent").find("VRK_ComputerSystem"), std::string::npos);
    EXPECT_NE(component.at("PartComponent").find("VRK_ManagementProcessor"), std::string::npos);
    Properties installed = s.enumerate("VRK_MPInstalledFirmwareIdentity")[0];
    EXPECT_NE(installed.at("System").find("VRK_ManagementProcessor"), std::string::npos);
    EXPECT_NE(installed.at("InstalledSoftware").find("VRK_MPFirmware"), std::string::npos);
    Properties scoped = s.enumerate("VRK_MPScopedConsolidatedStatusView")[0];
    EXPECT_NE(scoped.at("Dependent").find("VRK_MPConsolidatedStatusView"), std::string::npos);
    EXPECT_NE(scoped.at("Antecedent").find("VRK_ComputerSystem"), std::string::npos);

    std::vector<std::string> firmware =
        s.associatorNames(s.processorPath(), "VRK_MPInstalledFirmwareIdentity");
    ASSERT_EQ(firmware.size(), 1u);
    EXPECT_NE(firmware[0].find("QZX:VRK_MPFirmware:1"), std::string::npos);
    std::vector<std::string> collection = s.associatorNames(s.processorPath(), "VRK_MPMemberOfCollection");
    ASSERT_EQ(collection.size(), 1u);
    EXPECT_NE(collection[0].find("QZX:VRK_MPCollection:1"), std::string::npos);
    std::vector<std::string> members = s.associatorNames(s.collectionPath(), "VRK_MPMemberOfCollection");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0], mpPathText(standardHost));
}

// Far-end lookups trace nothing; the associations trace their paths and
// instances, except the scoped view's.
TEST(MPLiteClasses, AssociationsTraceTheirPathsButNotTheirFarEnds) {
    MPLiteSession s("standard");
    s.start();
    LogCapture log;
    for (const char* assoc :
         {"VRK_MPControllerMP", "VRK_MPElementFirmwareIdentity", "VRK_MPInstalledFirmwareIdentity",
          "VRK_MPMemberOfCollection", "VRK_MPComponentCS"})
        EXPECT_EQ(s.associatorNames(s.processorPath(), assoc).size(), 1u) << assoc;
    EXPECT_EQ(s.associatorNames(s.collectionPath(), "VRK_MPHostedCollection").size(), 1u);
    EXPECT_EQ(s.associatorNames(s.computerSystemPath(), "VRK_MPScopedConsolidatedStatusView").size(), 1u);
    EXPECT_EQ(log.count("getAssociatedPath()", "VRKMPLite"), 0u) << log.dump();
    for (const char* assoc : {"VRK_MPControllerMP", "VRK_MPMemberOfCollection", "VRK_MPHostedCollection"})
        EXPECT_TRUE(log.contains("getPath()", assoc)) << assoc;
    EXPECT_FALSE(log.contains("getPath()", "VRK_MPScopedConsolidatedStatusView"));
}

// The processor's and controller's status rules, by enabled state and
// interface condition.
TEST(MPLiteClasses, StatusRulesByInterfaceCondition) {
    struct Case {
        int enabled, nic;
        const char* mpStatus;
        const char* mpTexts;
        const char* health;
        const char* controllerStatus;
        const char* controllerText;
        const char* caption;
    };
    const Case cases[] = {
        {2, 2, "{2,2}", "{Management Processor Status: OK,Management Processor NIC Status: OK}", "5", "{2}",
         "OK", "Lumo 3 (Active)"},
        {2, 5, "{3,3}",
         "{Management Processor Status: Degraded,Management Processor NIC Status: NIC disconnected}", "10",
         "{3}", "Degraded", "Lumo 3 (Active)"},
        {2, 6, "{6,6}", "{Management Processor Status: Error,Management Processor NIC Status: NIC failed}",
         "20", "{6}", "Error", "Lumo 3 (Active)"},
        {2, 3, "{2,10}", "{Management Processor Status: OK,Management Processor NIC Status: NIC is disabled}",
         "5", "{2}", "OK", "Lumo 3 (Active)"},
        {2, 4, "{2,15}",
         "{Management Processor Status: OK,Management Processor NIC Status: Not in use, MP is utilizing host NIC}",
         "5", "{2}", "OK", "Lumo 3 (Active)"},
        {2, 0, "{0,0}", "{Management Processor Status: Unknown,Management Processor NIC Status: Unknown}",
         "0", "{0}", "Unknown", "Lumo 3 (Active)"},
        {3, 6, "{2}", "{Management Processor Status: OK}", "5", "{2}", "OK", "Lumo 3 (Inactive)"},
    };
    MPLiteSession s("standard");
    s.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + "/" + std::to_string(c.nic));
        vrksim::set("mp.processors.0.enabled", c.enabled);
        vrksim::set("mp.processors.0.nicCondition", c.nic);
        // The enabled state is read at start: each case restarts the plug-in.
        s.restart();
        Properties mp = s.get(s.processorPath());
        EXPECT_EQ(mp.at("OperationalStatus"), c.mpStatus);
        EXPECT_EQ(mp.at("StatusDescriptions"), c.mpTexts);
        EXPECT_EQ(mp.at("HealthState"), c.health);
        EXPECT_EQ(mp.at("Caption"), c.caption);
        EXPECT_EQ(mp.at("NICCondition"), "{" + std::to_string(c.nic) + "}");
        Properties controller = s.enumerate("VRK_ManagementController").at(0);
        EXPECT_EQ(controller.at("OperationalStatus"), c.controllerStatus);
        EXPECT_EQ(controller.at("StatusDescriptions"),
                  std::string("{Management Processor Controller Status: ") + c.controllerText + "}");
        EXPECT_EQ(controller.at("HealthState"), c.health);
        EXPECT_EQ(controller.at("EnabledState"), std::to_string(c.enabled));
        // The collection counts the disabled processor as OK, and never
        // shows less than OK.
        const int mpFirst = c.mpStatus[1] - '0';
        const int group = c.enabled == 3 ? 2 : std::max(2, mpFirst);
        EXPECT_EQ(s.get(s.collectionPath()).at("GroupOperationalStatus"), "{" + std::to_string(group) + "}");
    }
}

TEST(MPLiteClasses, PropertiesLeftOutWhenTheRecordLacksThem) {
    MPLiteSession s("standard");
    vrksim::set("mp.processors.0.ipv6Address", "");
    vrksim::set("mp.processors.0.ipv6Gateway", "");
    vrksim::set("mp.processors.0.ipv4Gateway", "");
    vrksim::set("mp.processors.0.managed", vrksim::json::array());
    vrksim::set("mp.processors.0.fwMajor", 2);
    vrksim::set("mp.processors.0.fwMinor", 10);
    vrksim::set("mp.processors.0.fwDate", 0);
    s.start();
    Properties mp = s.get(s.processorPath());
    for (const char* absent :
         {"IPv6Address", "IPv6AddressSource", "IPv6CurrentState", "GatewayIPAddresses",
          "ManagementIPAddresses", "IPv6AddressPrefixLengths", "IPv6AddressSources", "IPv6CurrentStates"})
        EXPECT_EQ(mp.count(absent), 0u) << absent;
    EXPECT_EQ(mp.at("IPAddress"), "192.0.2.10");

    Properties firmware = s.enumerate("VRK_MPFirmware").at(0);
    EXPECT_EQ(firmware.at("VersionString"), "2.10");
    EXPECT_EQ(firmware.at("MajorVersion"), "2");
    EXPECT_EQ(firmware.at("MinorVersion"), "10");
    EXPECT_EQ(firmware.count("ReleaseDate"), 0u);
}

// The processor's URL is published without the password it may carry.
TEST(MPLiteClasses, UrlIsPublishedWithoutItsPassword) {
    MPLiteSession s("standard");
    vrksim::set("mp.processors.0.url", "https://admin:pa/ss@192.0.2.10/ui");
    s.start();
    EXPECT_EQ(s.get(s.processorPath()).at("URL"), "https://admin@192.0.2.10/ui");
}

TEST(MPLiteClasses, BmcRouteOnThePartitionableServer) {
    MPLiteSession s("partitionable");
    s.start();
    std::vector<vrkcimom::Instance> mps = s.instances("VRK_ManagementProcessor");
    ASSERT_EQ(mps.size(), 1u);
    expectProperties(mps[0],
                     {{"Caption", CMPI_string, "Lumo Embedded (Active)"},
                      {"Description", CMPI_string, "QZE Management Processor - Lumo Embedded"},
                      {"ControllerType", CMPI_uint16, "11"},
                      {"EnabledState", CMPI_uint16, "2"},
                      {"OperationalStatus", CMPI_uint16A, "{0,0}"},
                      {"StatusDescriptions", CMPI_stringA,
                       "{Management Processor Status: Unknown,Management Processor NIC Status: Unknown}"},
                      {"HealthState", CMPI_uint16, "0"},
                      {"NICCondition", CMPI_uint16A, "{0}"},
                      absent("IPAddress"),
                      absent("GatewayIPAddresses"),
                      absent("ManagementIPAddresses")});
    // The BMC gives the minor number in BCD: 66 is 0x42.
    std::vector<vrkcimom::Instance> firmware = s.instances("VRK_MPFirmware");
    ASSERT_EQ(firmware.size(), 1u);
    expectProperties(firmware[0], {{"VersionString", CMPI_string, "1.42"},
                                   {"MajorVersion", CMPI_uint16, "1"},
                                   {"MinorVersion", CMPI_uint16, "42"},
                                   absent("ReleaseDate"),
                                   {"Name", CMPI_string, "Lumo Embedded"}});
    EXPECT_EQ(s.enumerate("VRK_MPControllerPCIDevice").size(), 0u);
    EXPECT_EQ(s.enumerate("VRK_ManagementController").size(), 1u);
    // An unknown processor status does not lower the collection below OK.
    EXPECT_EQ(s.get(s.collectionPath()).at("GroupOperationalStatus"), "{2}");
    Properties view = s.enumerate("VRK_MPConsolidatedStatusView").at(0);
    EXPECT_EQ(view.at("MemberOperationalStatus"), "{0}");
    EXPECT_EQ(view.at("MemberObjectPaths"), "{" + mpPathText("vrk-sim-partitionable") + "}");
}

// The same BMC route on the standard server once its device file is gone.
TEST(MPLiteClasses, BmcRouteWithoutTheDeviceFile) {
    MPLiteSession s("standard");
    std::filesystem::remove(VRK::sys::mapPath("/dev/qzlumo-d0ccb"));
    s.start();
    Properties firmware = s.enumerate("VRK_MPFirmware").at(0);
    EXPECT_EQ(firmware.at("VersionString"), "2.50");
    EXPECT_EQ(s.enumerate("VRK_ManagementProcessor").at(0).at("ControllerType"), "11");
}

// No record from the data library: only the collection, its hosting, the
// view and its scope; the collection is "Unknown" until the first refresh.
TEST(MPLiteClasses, FailingManagementProcessorOrBmcLeavesAnEmptyCollection) {
    struct Case {
        const char* server;
        const char* key;
    };
    for (const Case& c : {Case{"standard", "mp.channel"}, Case{"partitionable", "bmc.reachable"}}) {
        SCOPED_TRACE(c.server);
        MPLiteSession s(c.server);
        vrksim::set(c.key, false);
        s.start();
        EXPECT_TRUE(s.enumerate("VRK_ManagementProcessor").empty());
        EXPECT_TRUE(s.enumerate("VRK_MPMemberOfCollection").empty());
        EXPECT_EQ(s.enumerate("VRK_MPHostedCollection").size(), 1u);
        EXPECT_EQ(s.enumerate("VRK_MPScopedConsolidatedStatusView").size(), 1u);
        EXPECT_EQ(s.enumerate("VRK_MPCollection").at(0).at("GroupOperationalStatus"), "{0}");
        Properties view = s.enumerate("VRK_MPConsolidatedStatusView").at(0);
        EXPECT_EQ(view.at("MemberObjectPaths"), "{}");
        EXPECT_EQ(view.at("MemberStatusIncluded"), "{}");
        EXPECT_EQ(s.get(s.collectionPath()).at("GroupOperationalStatus"), "{2}");
        EXPECT_EQ(s.performWork(), 0u);
    }
}

TEST(MPLiteClasses, FirmwareRefreshFailureDropsTheVersionOnly) {
    MPLiteSession s("standard");
    s.start();
    s.enumerate("VRK_MPFirmware");
    vrksim::set("mp.channel", false);
    Properties firmware = s.enumerate("VRK_MPFirmware").at(0);
    for (const char* absent : {"VersionString", "MajorVersion", "MinorVersion", "ReleaseDate"})
        EXPECT_EQ(firmware.count(absent), 0u) << absent;
    EXPECT_EQ(firmware.at("OperationalStatus"), "{2}");
    // The processor keeps its last interface condition and addresses.
    Properties mp = s.get(s.processorPath());
    EXPECT_EQ(mp.at("NICCondition"), "{2}");
    EXPECT_EQ(mp.at("IPAddress"), "192.0.2.10");
}

TEST(MPLiteClasses, UnknownPathAndMethod) {
    MPLiteSession s("standard");
    s.start();
    EXPECT_EQ(mptest::failureCode([&] { s.get(s.processorPath(2)); }), CMPI_RC_ERR_NOT_FOUND);
    EXPECT_EQ(mptest::failureCode([&] {
                  s.host().invokeMethod(s.autoStartPath().toCMPI(), "Nothing",
                                        CmpiCpp::makeCmpiArgs(s.broker()).toCMPI());
              }),
              CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace

namespace {

// On both servers (both routes): every class enumerates, each instance is
// got by its own path with the same properties, and the processor answers
// its associations.
class MPLiteEveryClass : public ::testing::TestWithParam<const char*> {};

TEST_P(MPLiteEveryClass, EnumeratesGetsAndAssociates) {
    struct Count {
        const char* cls;
        size_t standard, partitionable;
    };
    const Count counts[] = {
        {"VRK_ManagementProcessor", 1, 1},
        {"VRK_ManagementController", 1, 1},
        {"VRK_MPFirmware", 1, 1},
        {"VRK_MPCollection", 1, 1},
        {"VRK_MPConsolidatedStatusView", 1, 1},
        {"VRK_MPControllerMP", 1, 1},
        {"VRK_MPControllerPCIDevice", 2, 0},
        {"VRK_MPElementFirmwareIdentity", 1, 1},
        {"VRK_MPInstalledFirmwareIdentity", 1, 1},
        {"VRK_MPHostedCollection", 1, 1},
        {"VRK_MPComponentCS", 1, 1},
        {"VRK_MPMemberOfCollection", 1, 1},
        {"VRK_MPScopedConsolidatedStatusView", 1, 1},
    };
    const bool standard = std::string(GetParam()) == "standard";
    MPLiteSession s(GetParam());
    s.start();
    for (const Count& c : counts) {
        SCOPED_TRACE(c.cls);
        std::vector<vrkcimom::Instance> all = s.host().enumerateInstances(s.path(c.cls).toCMPI());
        ASSERT_EQ(all.size(), standard ? c.standard : c.partitionable);
        for (const vrkcimom::Instance& instance : all) {
            CmpiCpp::CmpiInstance enumerated(instance.get());
            Properties got = s.get(enumerated.getPath());
            Properties listed = mptest::propertiesOf(enumerated);
            // A get of the collection recomputes its status (the BMC route
            // starts at 0 "Unknown"), and the view reads live statuses; the
            // rest is stable.
            EXPECT_EQ(got.size(), listed.size());
            const std::string cls = c.cls;
            if (cls != "VRK_MPConsolidatedStatusView" && cls != "VRK_MPCollection") {
                EXPECT_EQ(got, listed);
            }
        }
    }
    struct Far {
        const char* assoc;
        const char* farClass;
    };
    for (const Far& f : {Far{"VRK_MPControllerMP", "VRK_ManagementController"},
                         Far{"VRK_MPElementFirmwareIdentity", "VRK_MPFirmware"},
                         Far{"VRK_MPInstalledFirmwareIdentity", "VRK_MPFirmware"},
                         Far{"VRK_MPMemberOfCollection", "VRK_MPCollection"}}) {
        SCOPED_TRACE(f.assoc);
        std::vector<std::string> names = s.associatorNames(s.processorPath(), f.assoc);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_NE(names[0].find(f.farClass), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, MPLiteEveryClass, ::testing::Values("standard", "partitionable"));

}  // namespace
