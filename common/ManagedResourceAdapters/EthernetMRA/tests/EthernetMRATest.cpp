// The data layer on scripted servers: adapters and ports from interface
// records, the refresh, the hand-over of the provider's lists and the
// interface-set check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EthernetMRA.h"
#include "LogCapture.h"
#include "NicFixture.h"
#include "PartitionablePlatform.h"

namespace {

using nictest::json;
using nictest::nic;
using nictest::NicServer;

// A native function and its interface (elxnet) on a scripted server.
void addPort(NicServer& server, std::vector<json>& nics, int bus, int device, int fn,
             const std::string& name) {
    server.function(bus, device, fn, 0x19A2, 0x0710, name);
    char address[16];
    // The address has to match the function registered above: 6, 0, 1 gives "0000:06:00.1", 12
    // characters and the end mark, which fits the 16 bytes.
    std::snprintf(address, sizeof address, "0000:%02x:%02x.%x", bus, device, fn);
    nics.push_back(nic(name, "elxnet", address));
    // The whole list is sent again on each call, so an interface's place in call order is the
    // number later used in a "nics.interfaces.N" setting.
    server.nics(json(nics));
}

// The hand-over lists are process-wide: every test starts with them empty.
struct DataLayer : ::testing::Test {
    NicServer s;
    Logger log{"Test"};
    std::vector<json> nics;

    void SetUp() override {
        _ipv4Addr.clear();
        _ipv6Addr.clear();
        _ethdata.clear();
    }
    // Clears the lists again, so entries a test left behind do not reach tests outside this
    // fixture, which share the same globals.
    void TearDown() override { SetUp(); }

    void port(int bus, int device, int fn, const std::string& name) {
        addPort(s, nics, bus, device, fn, name);
    }
    // Walks the layer as a caller would and returns copies. A later updateAll does not change
    // them; tests that check a refresh read mra.adapters() instead.
    std::vector<EthernetAdapterDataObject> adapters(EthernetMRA& mra) {
        std::vector<EthernetAdapterDataObject> out;
        EthernetAdapterDataObject a;
        // Stops at the first result that is not 0, which is 2 at the end of the walk, also when
        // there is no adapter at all.
        for (int rc = mra.getFirstData(false, a); rc == 0; rc = mra.getNextData(false, a)) out.push_back(a);
        return out;
    }
};

uint32_t controller(const EthernetAdapterDataObject& a) {
    uint32_t n = 0;
    a.getControllerNumber(n);
    return n;
}

physloc_t location(const EthernetAdapterDataObject& a) {
    physloc_t l;
    a.getPhysLoc(l);
    return l;
}

uint16_t number(const EthernetPort& p) {
    uint16_t n = 0;
    p.getPortNumber(n);
    return n;
}

std::string name(const EthernetPort& p) {
    std::string n;
    p.getOsDeviceName(n);
    return n;
}

// Two functions on bus 6 share slot 3 and become ports 1 and 2 of the first adapter; the function
// on bus 8 lies in slot 5 and opens a second one. Controller numbers count from 1 in the order the
// adapters are found.
TEST_F(DataLayer, FunctionsOfOneSlotFormOneAdapter) {
    s.smbios("RackServer", {{"PCI-E Slot 3", 3, 6, 0}, {"PCI-E Slot 5", 5, 8, 0}});
    port(6, 0, 0, "vmnic0");
    port(6, 0, 1, "vmnic1");
    port(8, 0, 0, "vmnic2");
    EthernetMRA mra(log);
    const auto a = adapters(mra);
    ASSERT_EQ(2u, a.size());
    EXPECT_EQ(1u, controller(a[0]));
    ASSERT_EQ(2u, a[0].ports.size());
    EXPECT_EQ(1, number(a[0].ports[0]));
    EXPECT_EQ(2, number(a[0].ports[1]));
    EXPECT_EQ("vmnic1", name(a[0].ports[1]));
    // Byte 2 of the location carries the slot number and byte 0 reads 0x85 for a slot, against
    // 0x88 for the embedded adapters of the next test.
    EXPECT_EQ(3, location(a[0]).byte[2]);
    EXPECT_EQ(0x85, location(a[0]).byte[0]);
    EXPECT_EQ(2u, controller(a[1]));
    ASSERT_EQ(1u, a[1].ports.size());
    EXPECT_EQ(5, location(a[1]).byte[2]);
    VRK::operationalStatus status;
    a[1].getAdapterStatus(status);
    EXPECT_EQ(VRK::OPSTATUS_OK, status);
    uint32_t count = 0;
    a[0].getNumberOfPorts(count);
    EXPECT_EQ(2u, count);
}

// No slot table is scripted here, so the functions count as embedded and are grouped by bus and
// device: 2/0 holds two ports, 3/0 one. The slot byte stays 0 and the adapter's number goes into
// byte 1.
TEST_F(DataLayer, EmbeddedAdaptersAreNumberedInTheSubSlot) {
    LogCapture capture;
    port(2, 0, 0, "vmnic0");
    port(2, 0, 1, "vmnic1");
    port(3, 0, 0, "vmnic2");
    EthernetMRA mra(log);
    const auto a = adapters(mra);
    ASSERT_EQ(2u, a.size());
    EXPECT_EQ(2u, a[0].ports.size());
    EXPECT_EQ(1u, a[1].ports.size());
    EXPECT_EQ(0x88, location(a[0]).byte[0]);
    EXPECT_EQ(1, location(a[0]).byte[1]);
    EXPECT_EQ(0, location(a[0]).byte[2]);
    EXPECT_EQ(2, location(a[1]).byte[1]);
    std::string text;
    a[1].getPhysLocStr(text);
    // The eight bytes in hex: 0x88, sub-slot 2, slot 0, and five bytes of 0xFF.
    EXPECT_EQ("880200FFFFFFFFFF", text);
    EXPECT_TRUE(capture.contains("Embedded: comparing by pci bus,dev..."));
    EXPECT_TRUE(capture.contains("Return from get_dev_loc(): slot is 0, subslot is 2, detail is 8..."));
}

TEST_F(DataLayer, ThePartitionablePlatformComparesTheWholeSlotAddress) {
    // Slot 2 of blade 1 and slot 2 of blade 2 are two adapters there; on
    // another platform the same slot numbers are one.
    const struct {
        const char* family;
        std::size_t adapters;
        const char* line;
    } cases[] = {
        {VRK::smbios::PartitionableProductIds[0], 2u,
         "Server is KW...Upcard: comparing new - Enclosure 1, blade 2"},
        {"RackServer", 1u, "Upcard: comparing new slot 2 with in-table slot 2..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        NicServer server;
        std::vector<json> interfaces;
        // Both entries have slot number 2, on buses 5 and 7, and differ only in the second part of
        // the name, 1/1 against 1/2. Grouping by slot number merges them; grouping by the whole
        // address keeps them apart.
        server.smbios(c.family, {{"1/1/1/5/2", 2, 5, 0}, {"1/2/1/5/2", 2, 7, 0}});
        addPort(server, interfaces, 5, 0, 0, "vmnic0");
        addPort(server, interfaces, 5, 0, 1, "vmnic1");
        addPort(server, interfaces, 7, 0, 0, "vmnic2");
        LogCapture capture;
        EthernetMRA mra(log);
        const auto a = adapters(mra);
        ASSERT_EQ(c.adapters, a.size());
        // Two adapters leave the first with the two functions of bus 5; a single adapter also
        // takes the one of bus 7, which makes three ports.
        EXPECT_EQ(c.adapters == 2u ? 2u : 3u, a[0].ports.size());
        // The log line proves which comparison ran, not just that the counts came out right.
        EXPECT_TRUE(capture.contains(c.line)) << capture.dump();
    }
}

// Device 9/0 has eight functions but only function 5 has an interface, and that port is expected
// to report virtual port 3. The lone function on bus 4 reports 0.
TEST_F(DataLayer, APartitionedAdaptersFunctionGivesItsVirtualPort) {
    for (int f = 0; f < 8; ++f)
        if (f != 5) s.function(9, 0, f, 0x19A2, 0x0710);
    port(9, 0, 5, "vmnic5");
    port(4, 0, 0, "vmnic0");
    EthernetMRA mra(log);
    // Adapters follow the order of the interface list, not the bus number, so bus 9 comes before
    // bus 4.
    const auto a = adapters(mra);
    ASSERT_EQ(2u, a.size());
    // Starts at a value neither port returns, so the 0 checked for the second port has to be
    // written by its getter.
    uint16_t virtualPort = 9;
    a[0].ports[0].getVirtualPortNumber(virtualPort);
    EXPECT_EQ(3, virtualPort);
    a[1].ports[0].getVirtualPortNumber(virtualPort);
    EXPECT_EQ(0, virtualPort);
}

// Follows one interface from the scripted record to the getters of its port and adapter.
TEST_F(DataLayer, IdentityOfAPort) {
    port(4, 0, 0, "vmnic0");
    vrksim::set("nics.interfaces.0.mac", "02:aa:bb:cc:dd:ee");
    vrksim::set("nics.interfaces.0.permanentMac", "02:aa:bb:cc:dd:ee");
    vrksim::set("nics.interfaces.0.connector", 3);
    // Chosen above 10000 so that no speed branch of the port type applies and the fibre default
    // remains; in bit/s it is 40000000000, which needs more than 32 bits.
    vrksim::set("nics.interfaces.0.speed", 40000);
    // The first entry belongs to another interface and the last repeats the name with a smaller
    // size, so the check covers both the match by name and the choice among duplicates.
    _ethdata = {{"vmnic9", 1500}, {"vmnic0", 9000}, {"vmnic0", 1400}};
    EthernetMRA mra(log);
    const auto a = adapters(mra);
    ASSERT_EQ(1u, a.size());
    const EthernetPort& p = a[0].ports[0];
    std::string text;
    EXPECT_EQ(0, p.getPermanentAddress(text));
    // Colons are removed and letters become upper case; the list of network addresses uses the
    // same form.
    EXPECT_EQ("02AABBCCDDEE", text);
    // The current and the permanent address are equal here, and the list holds the address once.
    EXPECT_EQ(std::vector<std::string>{"02AABBCCDDEE"}, p.networkAddresses);
    uint64_t value = 0;
    EXPECT_EQ(0, p.getPortMaxFrameSize(value));
    EXPECT_EQ(9000u, value) << "the first entry of the name";
    EXPECT_EQ(0, p.getPortSpeed(value));
    EXPECT_EQ(40000000000u, value);
    EthPortTypeEnum type;
    p.getPortType(type);
    EXPECT_EQ(ETH_PORT_TYPE_1000BASESX, type) << "a 40000 Mb/s fibre link keeps 102";
    EthPortLinkEnum linkType;
    p.getPortLinkType(linkType);
    EXPECT_EQ(ETH_LINK_ETHERNET, linkType);
    EXPECT_EQ(std::vector<EthPortCapabilityEnum>{ETH_CAPABILITY_WAKE_ON_LAN}, p.getCapabilities());
    EXPECT_EQ(std::vector<EthPortCapabilityEnum>{ETH_CAPABILITY_WAKE_ON_LAN}, p.getEnabledCapabilities());
    bool flag = false;
    p.getFullDuplex(flag);
    EXPECT_TRUE(flag);
    p.getAutoSense(flag);
    EXPECT_TRUE(flag);
    EXPECT_EQ(0, a[0].getDriverName(text));
    EXPECT_EQ("elxnet", text);
    EXPECT_EQ(0, a[0].getFirmwareVersion(text));
    EXPECT_EQ("4.5.6", text);
    // The scripted inventory has no name file: the numbers name the function.
    EXPECT_EQ(0, a[0].getModel(text));
    EXPECT_EQ("Vendor 19a2 Device 0710", text);
    EXPECT_EQ(0, p.getPortPciProductStr(text));
    EXPECT_EQ("Vendor 19a2 Device 0710", text);
    EXPECT_EQ(0, a[0].getManufacturer(text));
    EXPECT_EQ("Vendor 19a2", text);
    uint32_t id = 0;
    a[0].getVendorId(id);
    EXPECT_EQ(0x19A2u, id);
    a[0].getDeviceId(id);
    EXPECT_EQ(0x0710u, id);
    route_t gateway;
    EXPECT_EQ(1, p.getDefaultGateway(gateway));
    uint32_t irq = 7;
    // With result 1 the argument is not written, so the 7 set before the call remains.
    EXPECT_EQ(1, p.getIRQNumber(irq));
    EXPECT_EQ(7u, irq);
}

// The one frame size entry names another interface, so the getter returns 1 and leaves 77 in
// place.
TEST_F(DataLayer, WithoutAFrameSizeTheGetterHasNoValue) {
    port(4, 0, 0, "vmnic0");
    _ethdata = {{"vmnic1", 1500}};
    EthernetMRA mra(log);
    const auto a = adapters(mra);
    uint64_t value = 77;
    EXPECT_EQ(1, a[0].ports[0].getPortMaxFrameSize(value));
    EXPECT_EQ(77u, value);
}

// With one adapter the walk gives 0, then 2 on each further step; getFirstData starts it over. The
// flag is passed both ways and the results are the same.
TEST_F(DataLayer, TheWalkEndsWithTwoAndStaysThere) {
    port(4, 0, 0, "vmnic0");
    EthernetMRA mra(log);
    EthernetAdapterDataObject a;
    EXPECT_EQ(0, mra.getFirstData(true, a));
    EXPECT_EQ(2, mra.getNextData(true, a));
    EXPECT_EQ(2, mra.getNextData(false, a));
    EXPECT_EQ(0, mra.getFirstData(false, a));
    EXPECT_FALSE(mra.ethEventDetected());
}

// An empty host is not an error for the constructor beyond its log line, and the walk ends at once
// with 2.
TEST_F(DataLayer, ALayerBuiltWithNothingReloadsOnceTheHostHasAnInterface) {
    LogCapture capture;
    EthernetMRA mra(log);
    EXPECT_TRUE(capture.contains("EthernetMRI ERROR!  No network data retrieved!!!"));
    EthernetAdapterDataObject a;
    EXPECT_EQ(2, mra.getFirstData(false, a));
    // Nothing was found at construction and nothing is there now, so the two sets are equal and no
    // reload is due.
    EXPECT_FALSE(mra.forceReload());
    vrksim::set("nics.interfaces", json::array({nic("vmnic0", "legacy", "0000:02:00.0")}));
    EXPECT_TRUE(mra.forceReload());
    EXPECT_TRUE(
        capture.contains("New os device name: 'vmnic0' was detected, reload VRKEthernetPortProvider."));
}

// Covers the three ways the set can differ from the one the layer was built with: nothing but
// attributes, a name gone, and a name swapped.
TEST_F(DataLayer, TheInterfaceSetCheckComparesNamesOnly) {
    s.function(2, 0, 0, 0x8086, 0x1521);
    nics = {nic("vmnic0", "legacy", "0000:02:00.0"), nic("vmnic1", "legacy", "0000:02:00.1")};
    s.nics(json(nics));
    EthernetMRA mra(log);
    // Made after the layer, so the messages of its construction are not captured.
    LogCapture capture;
    // Another driver or address under the same names is no change.
    vrksim::set("nics.interfaces.1.driver", "e1000e");
    vrksim::set("nics.interfaces.1.pci", "0000:09:00.0");
    EXPECT_FALSE(mra.forceReload());
    EXPECT_TRUE(capture.contains("CurrentSet"));
    vrksim::set("nics.interfaces", json::array({nics[0]}));
    EXPECT_TRUE(mra.forceReload());
    EXPECT_TRUE(
        capture.contains("Os device name: 'vmnic1' seemd to be removed, reload VRKEthernetPortProvider."));
    // The count is two, as at construction, so only a comparison of the names themselves can
    // notice that vmnic7 replaced vmnic1.
    vrksim::set("nics.interfaces", json(std::vector<json>{nics[0], nic("vmnic7", "legacy", "0000:02:00.1")}));
    EXPECT_TRUE(mra.forceReload());
    EXPECT_TRUE(capture.contains("New os device name: 'vmnic7' was detected"));
}

// An event means a change between two refreshes, so the test steps through up, down, still down
// and up again, with one updateAll for each.
TEST_F(DataLayer, ALinkThatGoesDownIsReportedOnce) {
    port(4, 0, 0, "vmnic0");
    port(4, 0, 1, "vmnic1");
    EthernetMRA mra(log);
    // Sets the state that later refreshes are compared with; a link that was up from the start is
    // no event.
    EXPECT_EQ(0, mra.updateAll());
    EXPECT_FALSE(mra.ethEventDetected());
    vrksim::set("nics.interfaces.1.link", false);
    mra.updateAll();
    EXPECT_TRUE(mra.ethEventDetected());
    const EthernetPort& down = mra.adapters()[0].ports[1];
    EthPortStateEnum state;
    down.getPortState(state);
    EXPECT_EQ(ETH_PORT_STATE_DOWN, state);
    VRK::operationalStatus status;
    down.getPortStatus(status);
    EXPECT_EQ(VRK::OPSTATUS_ERROR, status);
    // Not 0 beforehand, because the speed getter is expected to write its 0 even though it returns
    // 1.
    uint64_t speed = 5;
    EXPECT_EQ(1, down.getPortSpeed(speed));
    EXPECT_EQ(0u, speed);
    EXPECT_EQ(1, down.getPortSupportedSpeed(speed));
    mra.updateAll();
    EXPECT_FALSE(mra.ethEventDetected()) << "no change while it stays down";
    vrksim::set("nics.interfaces.1.link", true);
    mra.updateAll();
    EXPECT_TRUE(mra.ethEventDetected());
    EXPECT_EQ(0, mra.adapters()[0].ports[1].getPortSpeed(speed));
    EXPECT_EQ(1000000000u, speed);
}

// Addresses are not matched to interfaces: whichever port refreshes first empties the process-wide
// lists, and vmnic0 is built before vmnic1.
TEST_F(DataLayer, TheFirstPortBuiltTakesEveryAddress) {
    port(4, 0, 0, "vmnic0");
    port(5, 0, 0, "vmnic1");
    ipv4alias_t a0, a1;
    a0.name = "vmk0";
    a0.addr = {"192.0.2.10", "255.255.255.0", ""};
    a1.name = "vmk1";
    a1.addr = {"198.51.100.7", "255.255.0.0", ""};
    ipv6alias_t b0;
    b0.name = "vmk1";
    b0.addr.address = "2001:db8::7";
    b0.addr.prefixLength = 64;
    _ipv4Addr = {a0, a1};
    _ipv6Addr = {b0};
    EthernetMRA mra(log);
    // Already empty here, so the lists were taken during construction, before any walk or update.
    EXPECT_TRUE(_ipv4Addr.empty());
    EXPECT_TRUE(_ipv6Addr.empty());
    const auto a = adapters(mra);
    ASSERT_EQ(2u, a.size());
    const auto v4 = a[0].ports[0].getIPv4Addresses();
    ASSERT_EQ(2u, v4.size());
    EXPECT_EQ("vmk0", v4[0].name);
    EXPECT_EQ("198.51.100.7", v4[1].addr.address);
    EXPECT_EQ(0, v4[1].addressOrigin) << "no lease directory";
    ASSERT_EQ(1u, a[0].ports[0].getIPv6Addresses().size());
    EXPECT_EQ(64, a[0].ports[0].getIPv6Addresses()[0].addr.prefixLength);
    EXPECT_TRUE(a[1].ports[0].getIPv4Addresses().empty());
    // A refresh finding the lists empty keeps the addresses.
    mra.updateAll();
    EXPECT_EQ(2u, mra.adapters()[0].ports[0].getIPv4Addresses().size());
    // New entries go to whichever port refreshes first.
    _ipv4Addr = {a1};
    // A copy of the second port, which had no address; its refresh takes the new entry, though the
    // first port took the earlier ones.
    EthernetPort copy = a[1].ports[0];
    copy.refresh();
    EXPECT_EQ(1u, copy.getIPv4Addresses().size());
    EXPECT_TRUE(_ipv4Addr.empty());
}

// Byte counters keep all 64 bits, while error counters keep the low 32: 0x100000005 reads as 5,
// but 0x500000001 received bytes stay whole.
TEST_F(DataLayer, StatisticsKeepTheLowWordsOfTheErrorCounters) {
    s.function(2, 0, 0, 0x8086, 0x1521);
    json legacy = nic("vmnic0", "legacy", "0000:02:00.0");
    legacy["counters"] =
        json::array({json::array({"rx_bytes", 0x500000001ULL}),
                     json::array({"rx_align_errors", 0x100000005ULL}), json::array({"tx_errors", 9})});
    s.nics(json::array({legacy}));
    EthernetMRA mra(log);
    const auto a = adapters(mra);
    ethStats_st stats;
    ASSERT_EQ(0, a[0].ports[0].getEthStats(stats));
    EXPECT_TRUE(stats.valid);
    EXPECT_EQ("vmnic0", stats.ifName);
    EXPECT_EQ(0x500000001ULL, stats.bytesReceived);
    EXPECT_EQ(5u, stats.alignmentErrors);
    EXPECT_EQ(9u, stats.internalMACTransmitErrors);
    EXPECT_GT(stats.sampleTime, 0);
    // A port the interface layer does not know reads no statistics.
    EthernetPort stranger(log);
    stranger.setOsDeviceName("vmnic8");
    stranger.refresh();
    EXPECT_EQ(1, stranger.getEthStats(stats));
}

}  // namespace
