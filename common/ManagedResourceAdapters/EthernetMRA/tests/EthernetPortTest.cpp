// The port level: the port-type rule, the address origins from the lease
// files, and the getters' no-value cases.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "EthernetMRA.h"
#include "LeaseFiles.h"
#include "LogCapture.h"
#include "NicFixture.h"
#include "ethtoolData.h"

namespace {

using nictest::NicServer;

// Rows cover the exact speeds, values between them and values outside. At 1000 a fibre connector
// gives OTHER, yet at 500 it gives 1000BASESX, and connector 5 at 500 has no type. 0xFFFF, the
// mark for an unknown speed, falls through to the connector's default.
TEST(PortType, BySpeedAndConnector) {
    const struct {
        uint16_t mbps;
        uint8_t connector;
        EthPortTypeEnum type;
    } cases[] = {
        {1000, 0, ETH_PORT_TYPE_1000BASET},   {1000, 3, ETH_PORT_TYPE_OTHER},
        {40000, 3, ETH_PORT_TYPE_1000BASESX}, {25000, 0, ETH_PORT_TYPE_NOT_SET},
        {10, 0, ETH_PORT_TYPE_10BASET},       {100, 0, ETH_PORT_TYPE_100BASET},
        {10000, 3, ETH_PORT_TYPE_10GBASET},   {5, 3, ETH_PORT_TYPE_10BASET},
        {50, 0, ETH_PORT_TYPE_100BASET},      {500, 0, ETH_PORT_TYPE_1000BASET},
        {500, 3, ETH_PORT_TYPE_1000BASESX},   {500, 5, ETH_PORT_TYPE_NOT_SET},
        {2500, 0, ETH_PORT_TYPE_10GBASET},    {0, 3, ETH_PORT_TYPE_1000BASESX},
        {0xFFFF, 0, ETH_PORT_TYPE_NOT_SET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mbps) + " Mb/s, connector " + std::to_string(c.connector));
        EXPECT_EQ(c.type, VRK::eth::portTypeOf(c.mbps, c.connector));
    }
}

// A port that was never refreshed has no values: its getters return 1 and leave the argument
// alone, except the speed getter, which writes 0. The setters then supply values and the same
// getters return 0.
TEST(PortGetters, NoValueCases) {
    EthernetPort p;
    std::string text = "kept";
    EXPECT_EQ(1, p.getOsDeviceName(text));
    EXPECT_EQ(1, p.getPermanentAddress(text));
    EXPECT_EQ(1, p.getPortPciProductStr(text));
    EXPECT_EQ("kept", text);
    uint64_t value = 9;
    EXPECT_EQ(1, p.getPortSupportedSpeed(value));
    EXPECT_EQ(9u, value);
    EXPECT_EQ(1, p.getPortMaxFrameSize(value));
    EXPECT_EQ(9u, value);
    EXPECT_EQ(1, p.getPortSpeed(value));
    EXPECT_EQ(0u, value) << "the speed getter writes its 0";
    ethStats_st stats;
    stats.bytesReceived = 5;
    EXPECT_EQ(1, p.getEthStats(stats));
    // The 5 put in before the failed call shows that the structure was not overwritten.
    EXPECT_EQ(5u, stats.bytesReceived);
    route_t r;
    EXPECT_EQ(1, p.getDefaultGateway(r));
    p.setPermanentAddress("02AABBCCDDEE");
    p.setPortMaxFrameSize(1500);
    p.setPortSupportedSpeed(1000000000);
    EXPECT_EQ(0, p.getPermanentAddress(text));
    EXPECT_EQ("02AABBCCDDEE", text);
    EXPECT_EQ(0, p.getPortMaxFrameSize(value));
    EXPECT_EQ(1500u, value);
    p.addNetworkAddress("A");
    p.addNetworkAddress("B");
    p.addNetworkAddress("A");
    // The second "A" is dropped and the order of first arrival stays.
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), p.networkAddresses);
    testing::internal::CaptureStdout();
    p.dropNetworkAddress("B");
    EXPECT_EQ("need to delete B", testing::internal::GetCapturedStdout());
    EXPECT_EQ(2u, p.networkAddresses.size());
    p.addCapabilities(ETH_CAPABILITY_WAKE_ON_LAN);
    p.addCapabilities(ETH_CAPABILITY_WAKE_ON_LAN);
    // Unlike network addresses, capabilities are not checked for duplicates, so adding one twice
    // gives two entries.
    EXPECT_EQ(2u, p.getCapabilities().size());
    EXPECT_EQ("", trim("   "));
    EXPECT_EQ("a b", trim("  a b "));
    // Only blanks are cut: the leading tab stays while the trailing blank goes.
    EXPECT_EQ("\ta", trim("\ta "));
}

TEST(AdapterGetters, InitialValues) {
    Logger log("Test");
    EthernetAdapterDataObject a(log);
    std::string text = "kept";
    // The six text getters share one signature, so a list of member pointers can run the same
    // check on each of them.
    for (auto get :
         {&EthernetAdapterDataObject::getModel, &EthernetAdapterDataObject::getManufacturer,
          &EthernetAdapterDataObject::getHardwareVersion, &EthernetAdapterDataObject::getFirmwareVersion,
          &EthernetAdapterDataObject::getDriverName, &EthernetAdapterDataObject::getDriverVersion})
        EXPECT_EQ(1, (a.*get)(text));
    EXPECT_EQ("kept", text);
    physloc_t loc;
    a.getPhysLoc(loc);
    EXPECT_EQ(0x88, loc.byte[0]);
    // Until a location is set, only byte 0 has a value of its own; the other seven are 0xFF.
    for (int i = 1; i < 8; ++i) EXPECT_EQ(0xFF, loc.byte[i]) << i;
    uint32_t n = 0;
    a.getControllerNumber(n);
    EXPECT_EQ(255u, n);
    VRK::operationalStatus status;
    a.getAdapterStatus(status);
    EXPECT_EQ(VRK::OPSTATUS_UNKNOWN, status);
    a.setModel("Mk2");
    EXPECT_EQ(0, a.getModel(text));
    EXPECT_EQ("Mk2", text);
}

// The address origins a lease directory gives two addresses.
struct Origins {
    int v4;
    int v6;
};

// Hands one address of each family to a fresh ifconfigData, without a port or adapter around it,
// and returns the origins found. The lists are cleared first because they are shared by the whole
// process.
Origins originsWith(const std::string& v4, const std::string& v6) {
    _ipv4Addr.clear();
    _ipv6Addr.clear();
    ipv4alias_t a;
    a.addr.address = v4;
    _ipv4Addr.push_back(a);
    ipv6alias_t b;
    b.addr.address = v6;
    _ipv6Addr.push_back(b);
    ifconfigData addresses("vmnic0");
    addresses.refresh();
    EXPECT_TRUE(_ipv4Addr.empty());
    // at() throws if an address was not taken over, so the test fails there instead of reading
    // past the end of an empty list.
    return {addresses.ipv4Aliases.at(0).addressOrigin, addresses.ipv6Aliases.at(0).addressOrigin};
}

TEST(AddressOrigin, ByExactAddressOfALease) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;  // name, content
        Origins origins;
    } cases[] = {
        {"a lease of another address that contains the alias's text",
         {{"dhclient.leases", "lease {\n  fixed-address 10.0.0.50;\n}\n"}},
         {3, 3}},
        {"the alias's own lease, keyword after blanks",
         {{"dhclient.leases", "  fixed-address 10.0.0.5;\n"}},
         {4, 3}},
        {"an IPv6 lease in an iaaddr block",
         {{"dhclient6.leases", "lease6 {\n  ia-na 1 {\n    iaaddr 2001:db8::5 {\n    }\n  }\n}\n"}},
         {3, 4}},
        {"another spelling of the same IPv6 address",
         {{"dhclient6.leases", "    iaaddr 2001:0db8:0::0005 {\n"}},
         {3, 4}},
        {"a file whose name holds .info is read",
         {{"dhclient6.info.bak", "iaaddr 2001:db8::5 {\n"}, {"notes.txt", "fixed-address 10.0.0.5;\n"}},
         {3, 4}},
        {"comments, blank lines and a keyword without an address",
         {{"dhclient.leases", "# fixed-address 10.0.0.5;\n\n   \nfixed-address\niaaddr  {\n"}},
         {3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each row, as the expected origins count on that row's files alone.
        NicServer s;
        for (const auto& [file, content] : c.files) s.write(std::string("var/lib/dhcp/") + file, content);
        const Origins o = originsWith("10.0.0.5", "2001:db8::5");
        EXPECT_EQ(c.origins.v4, o.v4);
        EXPECT_EQ(c.origins.v6, o.v6);
    }
}

// Separates two failures: with no directory nothing is known and both origins are 0, while one bad
// entry costs only its own leases and the rest are still judged as 3 or 4.
TEST(AddressOrigin, WithoutTheDirectoryEveryOriginIsZeroAndAnUnreadableFileIsSkipped) {
    {
        // No lease file is written in this block, so the directory cannot be listed.
        NicServer s;
        const Origins o = originsWith("10.0.0.5", "2001:db8::5");
        EXPECT_EQ(0, o.v4);
        EXPECT_EQ(0, o.v6);
    }
    NicServer s;
    s.write("var/lib/dhcp/dhclient6.leases", "iaaddr 2001:db8::5 {\n");
    ::mkdir((s.dir() + "/var/lib/dhcp/dhclient.leases").c_str(), 0755);  // cannot be read as a file
    LogCapture capture;
    const Origins o = originsWith("10.0.0.5", "2001:db8::5");
    // 3 and not 0, because the directory itself was read; the IPv6 lease in the other file still
    // counts.
    EXPECT_EQ(3, o.v4);
    EXPECT_EQ(4, o.v6);
    EXPECT_TRUE(capture.contains("IPAliases - 2001:db8::5"));

    // A port without addresses (every port but the first built) has no
    // origin to give and reads no lease.
    capture.clear();
    // The hand-over lists were emptied by originsWith, so this object takes nothing and
    // findAddrOrigin returns before it lists the directory.
    ifconfigData none("vmnic1");
    none.refresh();
    EXPECT_TRUE(none.ipv4Aliases.empty() && none.ipv6Aliases.empty());
    EXPECT_EQ(0u, capture.count("IPAliases"));
}

}  // namespace
