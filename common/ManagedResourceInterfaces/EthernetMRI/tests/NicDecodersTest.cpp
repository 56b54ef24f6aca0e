// The decoders: bus information, the two counter tables, and the native
// families' field rules as the reads apply them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EthernetMRI.h"
#include "NicDecoders.h"
#include "NicFixture.h"

namespace {

using namespace VRK::eth;
using nictest::json;
using nictest::nic;
using nictest::NicServer;

TEST(BusInfo, ParsesBothFormsAndLeavesOthersZero) {
    const struct {
        const char* text;
        int domain, bus, device, function;
    } cases[] = {
        {"0000:04:00.1", 0, 4, 0, 1},
        {"04:00.1", 0, 4, 0, 1},
        {"tap", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"0001:0a:1f.7", 1, 10, 31, 7},
        {"00:03.0", 0, 0, 3, 0},
        {"0000:zz:00.0", 0, 0, 0, 0},
        {"0000:04", 0, 0, 4, 0},
        {"04:1c", 0, 4, 28, 0},
        {"0x0:0x4:0x0.0x1", 0, 4, 0, 1},
        {"ffffffffff:01:02.3", -1, 1, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BusAddress a = parseBusInfo(c.text);
        EXPECT_EQ(c.domain, a.domain);
        EXPECT_EQ(c.bus, a.bus);
        EXPECT_EQ(c.device, a.device);
        EXPECT_EQ(c.function, a.function);
    }
}

TEST(FixedText, StopsAtTheFieldEndWithoutATerminator) {
    const char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ("abcd", fixedText(full, sizeof full));
    EXPECT_EQ("ab", fixedText("ab\0cd", 5));
    const unsigned char buffer[6] = {'x', 'y', 'z', 0, 'q', 'r'};
    EXPECT_EQ("qr", textAt(buffer, sizeof buffer, 4, 32));
    EXPECT_EQ("", textAt(buffer, sizeof buffer, 6, 32));
    const unsigned char mac[6] = {0x02, 0xab, 0x00, 0x10, 0xfe, 0x0f};
    EXPECT_EQ("02AB0010FE0F", macText(mac));
}

TEST(CounterTables, LegacyNamesAreExactNativePatternsAreSubstrings) {
    EXPECT_EQ(PacketsReceived, legacyCounter("rx_ucast_packets"));
    EXPECT_EQ(BytesReceived, legacyCounter("rx bytes"));
    EXPECT_EQ(CounterCount, legacyCounter("rx_bytes_q0"));
    EXPECT_EQ(CounterCount, legacyCounter("RX_BYTES"));

    const struct {
        NativeFamily family;
        const char* name;
        Counter counter;
        uint64_t added;  // how often the value is added
    } cases[] = {
        {NativeFamily::Elxnet, "rx_bytes_q0", BytesReceived, 1},
        {NativeFamily::Elxnet, "q3_tx_pkts", PacketsTransmitted, 1},
        {NativeFamily::Elxnet, "rx_pkts_rx_ucast_pkts", PacketsReceived, 2},  // two patterns of one counter
        {NativeFamily::Elxnet, "RX_BYTES", BytesReceived, 0},
        {NativeFamily::Nmlx, "tx_collisions", ExcessiveCollisions, 1},
        {NativeFamily::Nmlx, "txCollisions", ExcessiveCollisions, 0},
        {NativeFamily::Nmlx, "rxErrorsCrc", MacReceiveErrors, 1},
        {NativeFamily::Nmlx, "rx_fcs_errors", FCSErrors, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t sums[CounterCount] = {};
        addNativeCounter(c.family, c.name, 5, sums);
        EXPECT_EQ(5 * c.added, sums[c.counter]);
    }
}

// One interface of a family on a scripted server, read through its driver.
struct OneInterface {
    NicServer s;
    Logger log{"Test"};
    json nicDoc;

    OneInterface(const std::string& family, const json& counters) {
        const int vendor = family == "elxnet" ? 0x19A2 : family == "nmlx4_en" ? 0x15B3 : 0x8086;
        s.function(3, 0, 0, vendor, 0x0710, "vmnic0");
        nicDoc = nic("vmnic0", family, "0000:03:00.0");
        nicDoc["counters"] = counters;
        s.nics(json::array({nicDoc}));
    }
};

uint64_t counterAfterRead(const std::string& family, const json& counters, Counter c) {
    OneInterface one(family, counters);
    EthernetMRI mri(one.log);
    EXPECT_EQ(0, mri.get_network_data());
    net_if* r = mri._find_interface("vmnic0");
    return r ? r->counter(c) : ~0ULL;
}

TEST(CounterReads, LegacyLastWinsNativeSums) {
    auto pairs = [](std::initializer_list<std::pair<const char*, int>> l) {
        json a = json::array();
        for (const auto& p : l) a.push_back(json::array({p.first, p.second}));
        return a;
    };
    EXPECT_EQ(
        7u, counterAfterRead("legacy", pairs({{"rx_ucast_packets", 5}, {"rx_packets", 7}}), PacketsReceived));
    EXPECT_EQ(
        5u, counterAfterRead("legacy", pairs({{"rx_packets", 7}, {"rx_ucast_packets", 5}}), PacketsReceived));
    EXPECT_EQ(30u,
              counterAfterRead("elxnet", pairs({{"rx_bytes_q0", 10}, {"rx_bytes_q1", 20}}), BytesReceived));
    EXPECT_EQ(3u, counterAfterRead("nmlx4_en", pairs({{"tx_collisions", 3}, {"txCollisions", 4}}),
                                   ExcessiveCollisions));
}

TEST(CounterReads, AnNmlxReadZeroesTheCountersItHasNoPatternFor) {
    OneInterface one("nmlx4_en", json::array({json::array({"rxBytes", 9})}));
    EthernetMRI mri(one.log);
    ASSERT_EQ(0, mri.get_network_data());
    net_if& r = mri.records[0];
    for (Counter c :
         {FCSErrors, DeferredTransmissions, LateCollisions, SingleCollisionFrames, MultipleCollisionFrames})
        r.counter(c) = 99;
    ASSERT_EQ(0, mri._get_eth_stats_600(r));
    for (Counter c :
         {FCSErrors, DeferredTransmissions, LateCollisions, SingleCollisionFrames, MultipleCollisionFrames})
        EXPECT_EQ(0u, r.counter(c)) << c;
    EXPECT_EQ(9u, r.rx_bytes);
}

TEST(NativeFields, DuplexIsTheDriverCodeLessOne) {
    const struct {
        const char* duplex;
        uint8_t member;
    } cases[] = {{"half", 0}, {"full", 1}, {"unknown", 0xFF}};
    for (const char* family : {"elxnet", "nmlx4_en"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(family) + " " + c.duplex);
            OneInterface one(family, json::array());
            vrksim::set("nics.interfaces.0.duplex", c.duplex);
            EthernetMRI mri(one.log);
            ASSERT_EQ(0, mri.get_network_data());
            EXPECT_EQ(c.member, mri.records[0].duplex);
        }
    }
}

TEST(NativeFields, EveryMemberOfBothSequences) {
    for (const char* family : {"elxnet", "nmlx4_en"}) {
        SCOPED_TRACE(family);
        OneInterface one(family, json::array());
        vrksim::set("nics.interfaces.0.connector", 3);
        vrksim::set("nics.interfaces.0.speed", 0x12710);  // the low 16 bits are kept
        vrksim::set("nics.interfaces.0.wolSupported", 0x1FF);
        vrksim::set("nics.interfaces.0.wolEnabled", 0x120);
        vrksim::set("nics.interfaces.0.permanentMac", "0a:1b:2c:3d:4e:5f");
        EthernetMRI mri(one.log);
        ASSERT_EQ(0, mri.get_network_data());
        const net_if& r = mri.records[0];
        EXPECT_EQ(net_if::LINK_UP, r.link_status);
        EXPECT_EQ(0x2710, r.link_speed);
        EXPECT_EQ(3, r.port_type);
        EXPECT_EQ(1, r.auto_neg);
        EXPECT_EQ(0xFF, r.wakeOnLanSupported);
        EXPECT_EQ(0x20, r.wakeOnLanEnabled);
        EXPECT_EQ("0A1B2C3D4E5F", r.perm_mac);
        EXPECT_EQ(r.perm_mac, r.curr_mac);
        EXPECT_EQ(family, r.driver);
        EXPECT_EQ("1.2.3", r.version);
        EXPECT_EQ("4.5.6", r.fw_version);
        EXPECT_EQ(std::string(family) == "elxnet" ? 0xFFFFu : 7u, r.sample_interval);
        EXPECT_EQ(3, r.pci_bus);
        EXPECT_EQ(0x0710u, r.device_id);
    }
}

}  // namespace
