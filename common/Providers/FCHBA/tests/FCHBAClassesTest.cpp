// Every class of the Fibre Channel plug-in on both reference servers, through
// the host: the instances and their properties with CIM types, the keys,
// the associations and what they lead to, the methods, and the log source.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "CimPropertyTable.h"
#include "FCHBASession.h"
#include "LogCapture.h"

using namespace fctest;
using vrktest::absent;
using vrktest::CimPropertyTable;
using vrktest::expectCimProperties;

namespace {

const char* const instanceClasses[] = {"VRK_FCHBAComputerSystem",
                                       "VRK_FCHBAPortController",
                                       "VRK_FCHBAPhysicalPackage",
                                       "VRK_FCHBAProduct",
                                       "VRK_FCHBALocation",
                                       "VRK_FCHBASoftwareIdentityDrv",
                                       "VRK_FCHBAFirmwareIdentityFW",
                                       "VRK_FCHBAFirmwareIdentityBIOS",
                                       "VRK_FCHBAFCPort",
                                       "VRK_FCHBAFCPortStatistics",
                                       "VRK_FCHBALogicalPortGroup",
                                       "VRK_FCHBAGroupSystemSpecificCollection",
                                       "VRK_FCHBASCSIProtocolEndpoint",
                                       "VRK_FCHBASCSIProtocolController"};

const char node0[] = "20000A524B1047A0";
const char node1[] = "20000A524B1047A1";
const char port0[] = "10:00:0A:52:4B:10:47:A0";
const char port1[] = "10:00:0A:52:4B:10:47:A1";

class FCHBAClasses : public ::testing::Test {
protected:
    CmpiCpp::CmpiObjectPath keyed(const std::string& cls,
                                  std::initializer_list<std::pair<const char*, std::string>> keys) {
        CmpiCpp::CmpiObjectPath p = s.path(cls);
        for (const auto& [name, value] : keys) p.addKey(name, value);
        return p;
    }
    // An owned copy (a copy of a borrowed instance is a clone).
    CmpiCpp::CmpiInstance get(const CmpiCpp::CmpiObjectPath& p) {
        const vrkcimom::Instance held = s.instance(p);
        const CmpiCpp::CmpiInstance borrowed(held.get());
        CmpiCpp::CmpiInstance owned = borrowed;
        return owned;
    }

    FCHBASession s{"standard"};
};

TEST(FCHBAServers, EveryClassOnBothServers) {
    struct Server {
        const char* name;
        std::size_t perAdapter, ports, groups, withPci, associations;
    } servers[] = {{"standard", 2, 2, 2, 2, 42}, {"partitionable", 1, 2, 1, 1, 31}};
    for (const Server& server : servers) {
        SCOPED_TRACE(server.name);
        FCHBASession s(server.name);
        s.start();
        const std::map<std::string, std::size_t> expected = {
            {"VRK_FCHBAComputerSystem", 1},
            {"VRK_FCHBAGroupSystemSpecificCollection", 1},
            {"VRK_FCHBALogicalPortGroup", server.groups},
            {"VRK_FCHBAFCPort", server.ports},
            {"VRK_FCHBAFCPortStatistics", server.ports},
            {"VRK_FCHBASCSIProtocolEndpoint", server.ports},
            {"VRK_FCHBASCSIProtocolController", server.ports},
            {"VRK_FCHBAGroupHostedCollection", 1},
            {"VRK_FCHBAConcreteIdentity", 1},
            {"VRK_FCHBAPortControllerPCIDevice", server.withPci},
            {"VRK_FCHBAComputerSystemLogicalPortGroup", server.groups},
        };
        std::size_t associations = 0;
        for (const char* cls : instanceClasses) {
            const auto it = expected.find(cls);
            const std::size_t n = it != expected.end() ? it->second : server.perAdapter;
            EXPECT_EQ(n, s.enumerate(cls).size()) << cls;
            EXPECT_EQ(n, s.names(cls).size()) << cls;
            for (const std::string& name : s.names(cls))
                EXPECT_NE(name.find("//" + s.hostName() + "/"), std::string::npos);
        }
        for (const char* cls : associationClasses) {
            const std::vector<Properties> all = s.enumerate(cls);
            associations += all.size();
            const auto it = expected.find(cls);
            const bool perPort = std::string(cls).find("FCPort") != std::string::npos ||
                                 std::string(cls).find("SCSI") != std::string::npos ||
                                 std::string(cls).find("ServiceAccessPoint") != std::string::npos;
            const std::size_t n = it != expected.end() ? it->second
                                  : perPort            ? server.ports
                                                       : server.perAdapter;
            EXPECT_EQ(n, all.size()) << cls;
        }
        EXPECT_EQ(server.associations, associations);
        // Every instance is got back by its own path.
        for (const char* cls : instanceClasses)
            for (auto& p : s.host().enumerateInstanceNames(s.path(cls).toCMPI()))
                EXPECT_NO_THROW(s.host().getInstance(p.get())) << cls;
    }
}

TEST_F(FCHBAClasses, AdapterClassesOfTheStandardServer) {
    s.start();
    const std::string host = s.hostName();
    const std::string device = std::string(node0) + ":CVS16M2A0471:1";
    const std::string tag = std::string(node0) + ":1";
    const std::string description = "Corvane CFC-16 Mk2 16Gb Dual-Port Fibre Channel HBA";
    expectCimProperties(
        get(keyed("VRK_FCHBAPortController", {{"SystemCreationClassName", "VRK_FCHBAComputerSystem"},
                                              {"SystemName", host},
                                              {"CreationClassName", "VRK_FCHBAPortController"},
                                              {"DeviceID", device}})),
        {{"Caption", CMPI_string, "Fibre Channel Port Controller"},
         {"Description", CMPI_string, "Fibre Channel Port Controller"},
         {"ElementName", CMPI_string, description},
         {"Name", CMPI_string, node0},
         {"EnabledDefault", CMPI_uint16, "2"},
         {"EnabledState", CMPI_uint16, "5"},
         {"RequestedState", CMPI_uint16, "12"},
         {"DeviceID", CMPI_string, device},
         {"SystemName", CMPI_string, host},
         {"ControllerType", CMPI_uint16, "4"}});
    expectCimProperties(get(keyed("VRK_FCHBAPhysicalPackage",
                                  {{"Tag", tag}, {"CreationClassName", "VRK_FCHBAPhysicalPackage"}})),
                        {{"ElementName", CMPI_string, description},
                         {"Name", CMPI_string, node0},
                         {"OperationalStatus", CMPI_uint16A, "{2}"},
                         {"Manufacturer", CMPI_string, "Corvane Storage"},
                         {"Model", CMPI_string, "CFC-16 Mk2"},
                         {"Caption", CMPI_string, "corvane-cfc-0"},
                         {"OtherIdentifyingInfo", CMPI_string, "PCI Slot=2"},
                         {"SerialNumber", CMPI_string, "CVS16M2A0471"},
                         {"Tag", CMPI_string, tag},
                         {"Version", CMPI_string, "0000000C"},
                         {"RemovalConditions", CMPI_uint16, "2"}});
    expectCimProperties(get(keyed("VRK_FCHBAProduct", {{"Name", tag},
                                                       {"IdentifyingNumber", "CVS16M2A0471"},
                                                       {"Vendor", "Corvane Storage"},
                                                       {"Version", "2.10A4"}})),
                        {{"ElementName", CMPI_string, description},
                         {"IdentifyingNumber", CMPI_string, "CVS16M2A0471"},
                         {"Name", CMPI_string, tag},
                         {"Vendor", CMPI_string, "Corvane Storage"},
                         {"Version", CMPI_string, "2.10A4"}});
    expectCimProperties(
        get(keyed("VRK_FCHBALocation", {{"Name", device}, {"PhysicalPosition", "PCI Slot=2"}})),
        {{"Name", CMPI_string, device},
         {"PhysicalPosition", CMPI_string, "PCI Slot=2"},
         {"ElementLocationTag", CMPI_string, "PCI Slot=2"},
         {"ElementLocationTagDesc", CMPI_uint16, "1"},
         {"LocationInformation", CMPI_stringA, "{2}"},
         {"LocationInfoDesc", CMPI_uint16A, "{3}"}});
    const std::string identity = std::string("QZX:") + node0 + ":1";
    expectCimProperties(
        get(keyed("VRK_FCHBASoftwareIdentityDrv", {{"InstanceID", identity}})),
        {{"Caption", CMPI_string, "FC HBA Driver"},
         {"Description", CMPI_string, description + " Device Driver"},
         {"Name", CMPI_string, node0},
         {"ClassificationDescriptions", CMPI_stringA, "{FC HBA Driver}"},
         {"Classifications", CMPI_uint16A, "{2}"},
         {"InstanceID", CMPI_string, identity},
         {"VersionString", CMPI_string, "11.2.156.0"},
         {"IdentityInfoValue", CMPI_stringA, "{QZX:" + description + ",Storage Fiber Channel}"},
         {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"}});
    expectCimProperties(get(keyed("VRK_FCHBAFirmwareIdentityFW", {{"InstanceID", identity}})),
                        {{"Description", CMPI_string, "FC HBA Firmware details for CFC-16 Mk2"},
                         {"Classifications", CMPI_uint16A, "{10}"},
                         {"SerialNumber", CMPI_string, "CVS16M2A0471"},
                         {"VersionString", CMPI_string, "2.10A4"},
                         {"IdentityInfoValue", CMPI_stringA, "{QZX:" + description + ",Storage Device}"}});
    expectCimProperties(get(keyed("VRK_FCHBAFirmwareIdentityBIOS", {{"InstanceID", identity}})),
                        {{"Caption", CMPI_string, "FC HBA Option ROM"},
                         {"Description", CMPI_string, "FC HBA Option ROM detail for " + description},
                         {"Classifications", CMPI_uint16A, "{11}"},
                         {"VersionString", CMPI_string, "3.09"},
                         {"MajorVersion", CMPI_uint16, "3"},
                         {"MinorVersion", CMPI_uint16, "9"},
                         {"TargetTypes", CMPI_stringA, "{HBA BIOS UNKNOWN}"},
                         {"RevisionNumber", CMPI_uint16, "0"},
                         {"IdentityInfoValue", CMPI_stringA, "{QZX:" + description + ",System ROM}"}});
}

TEST_F(FCHBAClasses, PortClassesOfTheStandardServer) {
    s.start();
    const std::string nodePort = std::string("QZX:") + node0 + "-" + port0;
    expectCimProperties(get(s.portPath(node0, port0)),
                        {{"PortNumber", CMPI_uint16, "0"},
                         {"Description", CMPI_string, "FCHBA FC port 0 on FCHBA controller 1"},
                         {"ElementName", CMPI_string, "Fibre Channel Port 1"},
                         {"OperationalStatus", CMPI_uint16A, "{2}"},
                         {"StatusDescriptions", CMPI_stringA, "{OK Online}"},
                         {"EnabledDefault", CMPI_uint16, "2"},
                         {"EnabledState", CMPI_uint16, "5"},
                         {"RequestedState", CMPI_uint16, "12"},
                         {"CreationClassName", CMPI_string, "VRK_FCHBAFCPort"},
                         {"DeviceID", CMPI_string, nodePort},
                         {"Name", CMPI_string, nodePort},
                         {"SystemName", CMPI_string, node0},
                         {"SystemCreationClassName", CMPI_string, "VRK_FCHBAComputerSystem"},
                         {"MaxSpeed", CMPI_uint64, "8000000000"},
                         {"PortType", CMPI_uint16, "1"},
                         {"OtherPortType", CMPI_string, "Fabric"},
                         {"Speed", CMPI_uint64, "8000000000"},
                         {"UsageRestriction", CMPI_uint16, "4"},
                         {"LinkTechnology", CMPI_uint16, "4"},
                         {"PermanentAddress", CMPI_string, port0},
                         {"SupportedMaximumTransmissionUnit", CMPI_uint64, "2048"}});
    expectCimProperties(get(keyed("VRK_FCHBAFCPortStatistics", {{"InstanceID", nodePort}})),
                        {{"ElementName", CMPI_string, "Corvane CFC-16 Mk2 16Gb Dual-Port Fibre Channel HBA"},
                         {"InstanceID", CMPI_string, nodePort},
                         {"SampleInterval", CMPI_dateTime, "00000000000000.000000:000"},
                         {"BytesTransmitted", CMPI_uint64, "192721760"},
                         {"BytesReceived", CMPI_uint64, "369580160"},
                         {"PacketsTransmitted", CMPI_uint64, "1204511"},
                         {"PacketsReceived", CMPI_uint64, "2309876"},
                         {"CRCErrors", CMPI_uint64, "0"},
                         {"DumpedFrames", CMPI_uint64, "0"},
                         {"InvalidTransmissionWords", CMPI_uint64, "5"},
                         {"LinkFailures", CMPI_uint64, "1"},
                         {"LossOfSignalCounter", CMPI_uint64, "1"},
                         {"LossOfSyncCounter", CMPI_uint64, "2"},
                         {"NOSCount", CMPI_uint64, "1"},
                         {"PrimitiveSeqProtocolErrCount", CMPI_uint64, "0"},
                         absent("SecondsSinceLastReset")});
    expectCimProperties(
        get(keyed("VRK_FCHBASCSIProtocolEndpoint", {{"SystemCreationClassName", "VRK_FCHBAComputerSystem"},
                                                    {"CreationClassName", "VRK_FCHBASCSIProtocolEndpoint"},
                                                    {"SystemName", nodePort},
                                                    {"Name", port0}})),
        {{"ElementName", CMPI_string, "SCSI Protocol Endpoint"},
         {"SystemName", CMPI_string, nodePort},
         {"Name", CMPI_string, port0},
         {"ProtocolIFType", CMPI_uint16, "57"},
         {"ConnectionType", CMPI_uint16, "2"},
         {"Role", CMPI_uint16, "2"}});
    expectCimProperties(get(keyed("VRK_FCHBASCSIProtocolController",
                                  {{"SystemCreationClassName", "VRK_FCHBAComputerSystem"},
                                   {"SystemName", s.hostName()},
                                   {"CreationClassName", "VRK_FCHBASCSIProtocolController"},
                                   {"DeviceID", port0}})),
                        {{"DeviceID", CMPI_string, port0},
                         {"SystemName", CMPI_string, s.hostName()},
                         {"MaxUnitsControlled", CMPI_uint32, "255"},
                         {"OperationalStatus", CMPI_uint16A, "{2}"}});
    expectCimProperties(
        get(keyed("VRK_FCHBALogicalPortGroup", {{"InstanceID", std::string("QZX:") + node1}})),
        {{"Description", CMPI_string, "Grouping of all FC Ports for this HBA"},
         {"Caption", CMPI_string, "Logical Port Group"},
         {"Name", CMPI_string, node1},
         {"NameFormat", CMPI_string, "WWN"}});
    expectCimProperties(get(s.collectionPath()),
                        {{"Caption", CMPI_string, "FC HBA Consolidated Status"},
                         {"Description", CMPI_string, "Consolidated status for QZE FC HBAs"},
                         {"GroupOperationalStatus", CMPI_uint16A, "{2}"},
                         {"GroupStatusDescriptions", CMPI_stringA, "{OK}"}});
    const std::vector<Properties> systems = s.enumerate("VRK_FCHBAComputerSystem");
    ASSERT_EQ(1u, systems.size());
    const std::string uuid = systems[0].at("Name");
    EXPECT_FALSE(uuid.empty());
    expectCimProperties(get(keyed("VRK_FCHBAComputerSystem",
                                  {{"Name", uuid}, {"CreationClassName", "VRK_FCHBAComputerSystem"}})),
                        {{"Caption", CMPI_string, "Fibre Channel System"},
                         {"NameFormat", CMPI_string, "Other"},
                         {"Dedicated", CMPI_uint16A, "{0}"},
                         {"OtherIdentifyingInfo", CMPI_stringA, "{" + uuid + "}"},
                         {"IdentifyingDescriptions", CMPI_stringA, "{QZX:GUID}"},
                         {"OperationalStatus", CMPI_uint16A, "{2}"},
                         {"StatusDescriptions", CMPI_stringA, "{OK}"}});
    // The two functions of the one card: controller numbers 1 and 2.
    EXPECT_EQ("FCHBA FC port 0 on FCHBA controller 2", s.get(s.portPath(node1, port1)).at("Description"));
}

TEST_F(FCHBAClasses, AssociationsLeadToTheirEnds) {
    s.start();
    const CmpiCpp::CmpiObjectPath port = s.portPath(node0, port0);
    // An association's instance carries exactly its two references.
    for (const Properties& link : s.enumerate("VRK_FCHBAPortControllerFCPort")) {
        EXPECT_EQ(2u, link.size());
        EXPECT_EQ(1u, link.count("Dependent"));
        EXPECT_EQ(1u, link.count("Antecedent"));
    }
    const std::vector<std::string> fromPort = s.associatorNames(port);
    auto has = [&](const std::vector<std::string>& names, const std::string& part) {
        return std::count_if(names.begin(), names.end(),
                             [&](const std::string& n) { return n.find(part) != std::string::npos; });
    };
    EXPECT_EQ(1, has(fromPort, "VRK_FCHBAPortController."));
    EXPECT_EQ(1, has(fromPort, "VRK_FCHBAFCPortStatistics."));
    EXPECT_EQ(1, has(fromPort, "VRK_FCHBALogicalPortGroup."));
    EXPECT_EQ(1, has(fromPort, "VRK_FCHBAGroupSystemSpecificCollection."));
    EXPECT_EQ(1, has(fromPort, "VRK_FCHBASCSIProtocolController."));
    EXPECT_EQ(1, has(fromPort, "VRK_FCHBASCSIProtocolEndpoint."));
    EXPECT_EQ(1, has(fromPort, "VRK_FCHBAComputerSystem."));
    EXPECT_EQ(7u, fromPort.size());

    // The server's computer system reaches the FC HBA system and the collection.
    const std::vector<std::string> fromServer = s.associatorNames(s.computerSystemPath());
    EXPECT_EQ(1, has(fromServer, "VRK_FCHBAComputerSystem."));
    EXPECT_EQ(1, has(fromServer, "VRK_FCHBAGroupSystemSpecificCollection."));

    // The controller's PCI function, and the server's computer system, come
    // from the plug-ins that serve them.
    const std::vector<Properties> functions = s.associators(
        keyed("VRK_FCHBAPortController", {{"SystemCreationClassName", "VRK_FCHBAComputerSystem"},
                                          {"SystemName", s.hostName()},
                                          {"CreationClassName", "VRK_FCHBAPortController"},
                                          {"DeviceID", std::string(node1) + ":CVS16M2A0471:2"}}),
        "VRK_FCHBAPortControllerPCIDevice");
    ASSERT_EQ(1u, functions.size());
    EXPECT_EQ("QZX:VRK_PCIDevice:0000:05:00.1", functions[0].at("DeviceID"));
    EXPECT_EQ("16", functions[0].at("RevisionID")) << "the PCI plug-in's instance";
    const CmpiCpp::CmpiObjectPath system = s.first("VRK_FCHBAComputerSystem");
    const std::vector<Properties> servers = s.associators(system, "VRK_FCHBAConcreteIdentity");
    ASSERT_EQ(1u, servers.size());
    EXPECT_EQ(s.hostName(), servers[0].at("Name"));

    // References of the FC HBA computer system, by class.
    std::map<std::string, int> byClass;
    for (const std::string& name : s.referenceNames(system)) ++byClass[classOf(name)];
    EXPECT_EQ((std::map<std::string, int>{{"VRK_FCHBAConcreteIdentity", 1},
                                          {"VRK_FCHBAComputerSystemPortController", 2},
                                          {"VRK_FCHBASystemPackaging", 2},
                                          {"VRK_FCHBAComputerSystemSoftwareIdentityDrv", 2},
                                          {"VRK_FCHBAComputerSystemLogicalPortGroup", 2},
                                          {"VRK_FCHBAComputerSystemFCPort", 2},
                                          {"VRK_FCHBAComputerSystemSCSIProtocolController", 2},
                                          {"VRK_FCHBASystemServiceAccessPoint", 2}}),
              byClass);
}

TEST(FCHBAPartitionable, TheLinkDownPortStopsTheSystemAndTheCollection) {
    FCHBASession s("partitionable");
    s.start();
    const std::vector<Properties> systems = s.enumerate("VRK_FCHBAComputerSystem");
    ASSERT_EQ(1u, systems.size());
    EXPECT_EQ("{10}", systems[0].at("OperationalStatus"));
    EXPECT_EQ("{Stopped}", systems[0].at("StatusDescriptions"));
    const Properties collection = s.get(s.collectionPath());
    EXPECT_EQ("{10}", collection.at("GroupOperationalStatus"));
    EXPECT_EQ("{Stopped}", collection.at("GroupStatusDescriptions"));
    const std::vector<Properties> ports = s.enumerate("VRK_FCHBAFCPort");
    ASSERT_EQ(2u, ports.size());
    EXPECT_EQ("Fibre Channel Port 1-0", ports[0].at("ElementName"));
    EXPECT_EQ("Fibre Channel Port 1-1", ports[1].at("ElementName"));
    EXPECT_EQ("{Stopped Link Down}", ports[1].at("StatusDescriptions"));
    EXPECT_EQ("0", ports[1].at("Speed"));
    EXPECT_EQ("{10}", s.enumerate("VRK_FCHBASCSIProtocolController")[1].at("OperationalStatus"));
}

TEST_F(FCHBAClasses, WithoutTheBmcLocationsFailWhileTheirNamesEnumerate) {
    vrksim::set("bmc.reachable", false);
    s.start();
    EXPECT_EQ(2u, s.names("VRK_FCHBALocation").size());
    try {
        s.enumerate("VRK_FCHBALocation");
        ADD_FAILURE() << "enumeration succeeded";
    } catch (const vrkcimom::HostError& e) {
        EXPECT_EQ(100, e.rc());
        EXPECT_EQ("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.", e.message());
    }
    EXPECT_EQ(2u, s.enumerate("VRK_FCHBAPortController").size()) << "the other classes are served";
}

TEST_F(FCHBAClasses, MethodsUnloadAndLogSource) {
    LogCapture log;
    s.start();
    EXPECT_EQ(0u, s.performWork());
    EXPECT_EQ(1u, s.invoke("Reset"));
    EXPECT_FALSE(s.host().unloadProvider("VRKFCHBA")) << "the plug-in never agrees to unload";
    const std::string source = "VRKFCHBA:" + std::to_string(getpid());
    std::size_t mine = 0;
    for (const LogLine& line : log.lines()) {
        if (line.source.rfind("VRKFCHBA", 0) != 0) continue;
        ++mine;
        EXPECT_EQ(0u, line.source.rfind(source, 0)) << line.source;
    }
    EXPECT_GT(mine, 100u);
    EXPECT_TRUE(log.contains("cxtor()", source + ":VRK_FCHBAFCPort"));
    // The one association that logs its construction before its class name.
    const auto lines = log.lines();
    EXPECT_EQ(2, std::count_if(lines.begin(), lines.end(),
                               [&](const LogLine& l) { return l.source == source && l.text == "cxtor()"; }));
    EXPECT_TRUE(log.contains("dxtor()", source + ":VRK_FCHBAProductPhysicalComponent") ||
                log.contains("cxtor()", source + ":VRK_FCHBAPhysicalElementLocation"));
}

}  // namespace
