// What the plug-in makes of the adapters' values: port state, type and speed
// tables, counters, option-ROM versions, keys, and ports that a refresh
// leaves out.
#include <gtest/gtest.h>

#include <algorithm>

#include "FCHBAPortValues.h"
#include "FCHBASession.h"

using namespace fctest;

namespace {

// Calls the conversion functions directly, with no session or simulated server, so a failure here
// lies in the tables and not in how instances are built from them. Each row is streamed into its
// assertion, so a failed check names the input value.
TEST(FCHBAPortValues, StateTypeAndSpeedTables) {
    // Two states may share a row's result: 5 and 8 both read "Stopped Diagnostics". Values outside
    // the table, such as 0 and 9, must fall back to unknown and still fill in the text, as state 1
    // does.
    const struct {
        HBA_PORTSTATE state;
        VRK::operationalStatus status;
        const char* text;
    } states[] = {{2, VRK::OPSTATUS_OK, "OK Online"},
                  {3, VRK::OPSTATUS_STOPPED, "Stopped Offline"},
                  {4, VRK::OPSTATUS_STOPPED, "Stopped Bypassed"},
                  {5, VRK::OPSTATUS_STOPPED, "Stopped Diagnostics"},
                  {6, VRK::OPSTATUS_STOPPED, "Stopped Link Down"},
                  {7, VRK::OPSTATUS_ERROR, "Error"},
                  {8, VRK::OPSTATUS_STOPPED, "Stopped Diagnostics"},
                  {1, VRK::OPSTATUS_UNKNOWN, "Unknown"},
                  {0, VRK::OPSTATUS_UNKNOWN, "Unknown"},
                  {9, VRK::OPSTATUS_UNKNOWN, "Unknown"}};
    for (const auto& c : states) {
        std::string text;
        EXPECT_EQ(c.status, VRK::fcPortStatus(c.state, &text)) << c.state;
        EXPECT_EQ(c.text, text) << c.state;
    }
    // The numbers are not contiguous: 4 lies between known types and 0 below them, and both must
    // give "Unknown" just as 1 does.
    const struct {
        HBA_PORTTYPE type;
        const char* text;
    } types[] = {{1, "Unknown"},
                 {2, "Other"},
                 {3, "Not Present"},
                 {5, "Fabric"},
                 {6, "Public Loop"},
                 {7, "FL Port"},
                 {8, "Fabric Port"},
                 {9, "Fabric Expansion Port"},
                 {10, "Generic Fabric Port"},
                 {20, "Private Loop"},
                 {21, "Point to Point"},
                 {4, "Unknown"},
                 {0, "Unknown"}};
    for (const auto& c : types) EXPECT_EQ(c.text, VRK::fcPortTypeText(c.type)) << c.type;
    // The argument is a bit mask and the fastest speed in it wins, which is not always the highest
    // bit: 0x4 is 10 Gbit/s while 0x8 is 4. So 0x2 | 0x8 | 0x10 gives 8 Gbit/s and 0x24 gives 16.
    // Bit 0x8000 overrides the others, so 0x8020 gives 0, as do an empty mask and the unlisted bit
    // 0x40.
    const struct {
        HBA_PORTSPEED bits;
        uint64_t bitsPerSecond;
    } speeds[] = {{0x8000, 0},
                  {0x8020, 0},
                  {0x2 | 0x8 | 0x10, 8000000000ULL},
                  {0x4, 10000000000ULL},
                  {0x24, 16000000000ULL},
                  {0x18, 8000000000ULL},
                  {0x8, 4000000000ULL},
                  {0x3, 2000000000ULL},
                  {0x1, 1000000000ULL},
                  {0x40, 0},
                  {0, 0}};
    for (const auto& c : speeds) EXPECT_EQ(c.bitsPerSecond, VRK::fcPortSpeedBitsPerSecond(c.bits)) << c.bits;
}

// Tells a property that is missing from one that is present but empty, and lets a table row expect
// absence as an ordinary string. Calling at() would throw instead.
std::string valueOr(const Properties& p, const std::string& name) {
    auto it = p.find(name);
    return it == p.end() ? "<absent>" : it->second;
}

// Each row becomes one adapter. The numbers lose leading zeros and a trailing letter, so "3.09"
// gives minor 9 and "2.02b" gives minor 2. A lone leading letter piece is skipped ("T.2.1" gives 2
// and 1), but a letter joined to the digits makes the major 0 ("b3.4"). "1.10A" keeps its string
// and yields neither number, and an empty version yields no property at all.
TEST(FCHBAValues, OptionRomVersionsSplitIntoMajorAndMinor) {
    const struct {
        const char* version;
        const char* versionString;
        const char* major;
        const char* minor;
    } cases[] = {{"3.09", "3.09", "3", "9"},
                 {"5", "5", "5", "<absent>"},
                 {"T.2.1", "T.2.1", "2", "1"},
                 {"b3.4", "b3.4", "0", "4"},
                 {"2.02b", "2.02b", "2", "2"},
                 {"1.10A", "1.10A", "<absent>", "<absent>"},
                 {"", "<absent>", "<absent>", "<absent>"}};
    FCHBASession s("standard");
    json list = json::array();
    int i = 0;
    for (const auto& c : cases) {
        char node[32];
        // The increment comes first, so the first adapter's node name ends in 01, which the key
        // checked at the end depends on. The text takes 23 characters and a terminator, well
        // within the buffer.
        std::snprintf(node, sizeof node, "20:00:00:00:00:00:00:%02x", ++i);
        // The port list is empty on purpose: the identities belong to the adapter and must appear
        // without any port.
        json a = adapter("a" + std::to_string(i), "S" + std::to_string(i), node, "", json::array());
        a["optionROMVersion"] = c.version;
        list.push_back(a);
    }
    setAdapters(list);
    s.start();
    const std::vector<Properties> roms = s.enumerate("VRK_FCHBAFirmwareIdentityBIOS");
    // An assertion that stops the test, because the loop below uses the same index for the
    // instances and the table. It also relies on instances coming in the order of the adapter
    // list.
    ASSERT_EQ(std::size(cases), roms.size());
    for (std::size_t k = 0; k < roms.size(); ++k) {
        SCOPED_TRACE(cases[k].version);
        EXPECT_EQ(cases[k].versionString, valueOr(roms[k], "VersionString"));
        EXPECT_EQ(cases[k].major, valueOr(roms[k], "MajorVersion"));
        EXPECT_EQ(cases[k].minor, valueOr(roms[k], "MinorVersion"));
        EXPECT_EQ("0", roms[k].at("RevisionNumber"));
        EXPECT_EQ("{HBA BIOS UNKNOWN}", roms[k].at("TargetTypes"));
    }
    // The three identities of one adapter share their key.
    const std::string key = roms[0].at("InstanceID");
    EXPECT_EQ("QZX:2000000000000001:1", key);
    EXPECT_EQ(key, s.enumerate("VRK_FCHBASoftwareIdentityDrv")[0].at("InstanceID"));
    EXPECT_EQ(key, s.enumerate("VRK_FCHBAFirmwareIdentityFW")[0].at("InstanceID"));
}

TEST(FCHBAValues, PortStatusesSpeedsCountersAndKeys) {
    FCHBASession s("standard");
    // This port takes the unusual row of each table: state 8 is stopped, type 4 is unknown, speed
    // 0x8000 is 0, and the supported mask 0x1a (0x2, 0x8 and 0x10) gives a maximum of 8 Gbit/s.
    json loopback = port("10:00:00:00:00:00:00:08", 8);
    loopback["type"] = 4;
    loopback["speed"] = "0x8000";
    loopback["supportedSpeed"] = "0x1a";
    json online = port("10:00:00:00:00:00:00:02", 2);
    online["supportedSpeed"] = "0x4";
    // The ports are listed out of WWN order, so the indexes used below hold only if instances
    // follow the adapter's list and are not sorted by name.
    json list = json::array({adapter(
        "a", "", "20:00:00:00:00:00:00:01", "0000:05:00.0",
        {loopback, port("10:00:00:00:00:00:00:07", 7), online, port("10:00:00:00:00:00:00:01", 1)})});
    setAdapters(list);
    s.start();
    const std::vector<Properties> ports = s.enumerate("VRK_FCHBAFCPort");
    ASSERT_EQ(4u, ports.size());
    EXPECT_EQ("Fibre Channel Port 1-0", ports[0].at("ElementName"));
    EXPECT_EQ("Unknown", ports[0].at("OtherPortType"));
    EXPECT_EQ("1", ports[0].at("PortType"));
    EXPECT_EQ("0", ports[0].at("Speed"));
    EXPECT_EQ("8000000000", ports[0].at("MaxSpeed"));
    EXPECT_EQ("{Stopped Diagnostics}", ports[0].at("StatusDescriptions"));
    EXPECT_EQ("Fabric", ports[2].at("OtherPortType"));
    EXPECT_EQ("10000000000", ports[2].at("MaxSpeed"));
    std::vector<std::string> controllerStatus;
    for (const Properties& c : s.enumerate("VRK_FCHBASCSIProtocolController"))
        controllerStatus.push_back(c.at("OperationalStatus"));
    // One status for each port in list order: state 8 is stopped (10), 7 is error (6), 2 is OK (2)
    // and 1 is unknown (0).
    EXPECT_EQ((std::vector<std::string>{"{10}", "{6}", "{2}", "{0}"}), controllerStatus);
    for (const Properties& e : s.enumerate("VRK_FCHBASCSIProtocolEndpoint")) {
        EXPECT_EQ("57", e.at("ProtocolIFType"));
        EXPECT_EQ("2", e.at("ConnectionType"));
        EXPECT_EQ("2", e.at("Role"));
    }
    // Index 1 is the port in state 7, as its InstanceID confirms below. A transmit count of 25
    // words gives the 100 bytes expected.
    const Properties statistics = s.enumerate("VRK_FCHBAFCPortStatistics").at(1);
    EXPECT_EQ("100", statistics.at("BytesTransmitted")) << "words x 4";
    EXPECT_EQ("0", statistics.at("BytesReceived"));
    EXPECT_EQ("7", statistics.at("PacketsTransmitted"));
    EXPECT_EQ("0", statistics.at("LIPCount")) << "all ones: not kept";
    // The node name loses its colons in the key while the port name keeps them.
    EXPECT_EQ("QZX:2000000000000001-10:00:00:00:00:00:00:07", statistics.at("InstanceID"));
    // An empty serial number leaves its place in the keys empty.
    EXPECT_EQ("2000000000000001::1", s.enumerate("VRK_FCHBAPortController")[0].at("DeviceID"));
    EXPECT_EQ("2000000000000001:1", s.enumerate("VRK_FCHBAPhysicalPackage")[0].at("Tag"));
    // The computer system counts every port: the error port wins.
    EXPECT_EQ("{6}", s.enumerate("VRK_FCHBAComputerSystem")[0].at("OperationalStatus"));
}

// A refresh that cannot read port 0's attributes lists only port 1: port 1's
// instances still show port 1, and port 0's show no port data.
TEST(FCHBAValues, APortLeftOutOfARefreshShowsNoData) {
    FCHBASession s("partitionable");
    // The provider must read both ports once before the fault is set, since the name expected for
    // port 0 is the one kept from that good read.
    s.startProvider();
    vrksim::Fault f;
    f.rc = 1;
    // The fault stays in force for each refresh until it is cleared, so all the enumerations in
    // between see the short list.
    vrksim::setFault("hbaapi.HBA_GetAdapterPortAttributes[0]", f);
    const std::vector<Properties> ports = s.enumerate("VRK_FCHBAFCPort");
    // The number of instances must not shrink with the refreshed list; otherwise port 1 would move
    // to index 0 in the results.
    ASSERT_EQ(2u, ports.size());
    EXPECT_EQ("QZX:20000A524B1138B0-10:00:0A:52:4B:11:38:B0", ports[0].at("DeviceID")) << "the kept name";
    for (const char* name : {"PortNumber", "OperationalStatus", "Speed", "MaxSpeed", "ElementName"})
        EXPECT_EQ(0u, ports[0].count(name)) << name;
    EXPECT_EQ("10:00:0A:52:4B:11:38:B0", ports[0].at("PermanentAddress"));
    // In the refreshed list port 1 is the first entry. Looking it up by its old position would
    // find nothing, or would give its data to port 0, so this checks that the match follows the
    // port's identity.
    EXPECT_EQ("1", ports[1].at("PortNumber"));
    EXPECT_EQ("{Stopped Link Down}", ports[1].at("StatusDescriptions"));
    EXPECT_EQ("Fibre Channel Port 1", ports[1].at("ElementName")) << "the list holds one port now";

    const std::vector<Properties> statistics = s.enumerate("VRK_FCHBAFCPortStatistics");
    ASSERT_EQ(2u, statistics.size());
    EXPECT_EQ(0u, statistics[0].count("PacketsTransmitted"));
    EXPECT_EQ("4", statistics[1].at("NOSCount"));
    const std::vector<Properties> controllers = s.enumerate("VRK_FCHBASCSIProtocolController");
    EXPECT_EQ(0u, controllers[0].count("OperationalStatus"));
    EXPECT_EQ("{10}", controllers[1].at("OperationalStatus"));
    // Port 0 counts as unknown: the link-down port sets the statuses.
    EXPECT_EQ("{10}", s.enumerate("VRK_FCHBAComputerSystem")[0].at("OperationalStatus"));

    vrksim::clearFaults();
    EXPECT_EQ("0", s.enumerate("VRK_FCHBAFCPort")[0].at("PortNumber")) << "back at the next refresh";
}

// The product's keys hold the firmware version: after an update its path
// changes, and the associations still join the product and its package.
TEST(FCHBAValues, AFirmwareUpdateKeepsTheProductsAssociations) {
    FCHBASession s("partitionable");
    s.start();
    vrksim::set("fc.adapters.0.firmwareVersion", "2.20B1");
    s.enumerate("VRK_FCHBAFCPort");  // a request that refreshes the adapter
    const std::vector<std::string> products = s.names("VRK_FCHBAProduct");
    ASSERT_EQ(1u, products.size());
    EXPECT_NE(products[0].find("Version=\"2.20B1\""), std::string::npos);
    // The path is taken after the update because Version is one of its keys; one saved earlier
    // would still carry the old version.
    const CmpiCpp::CmpiObjectPath product = s.first("VRK_FCHBAProduct");
    const std::vector<std::string> packages = s.associatorNames(product, "VRK_FCHBAProductPhysicalComponent");
    ASSERT_EQ(1u, packages.size());
    EXPECT_NE(packages[0].find("VRK_FCHBAPhysicalPackage"), std::string::npos);
    // The same association walked from the package, whose result must also carry the new version.
    const std::vector<Properties> back =
        s.associators(s.first("VRK_FCHBAPhysicalPackage"), "VRK_FCHBAProductPhysicalComponent");
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ("2.20B1", back[0].at("Version"));
    EXPECT_EQ("2.20B1", s.get(product).at("Version"));
}

}  // namespace
