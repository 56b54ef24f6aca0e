// The native reads through the driver-management stand-in: wire checks,
// handle discipline, failures, and buffers at and beyond their capacity.
#include <gtest/gtest.h>

#include <string>

#include "EthernetMRI.h"
#include "LogCapture.h"
#include "NativeMgmt.h"
#include "NicFixture.h"
#include "VmkMgmtControl.h"

namespace {

using nictest::json;
using nictest::nic;
using nictest::NicServer;

// Joins the rejected requests into one text, so comparing it with "" both checks that there are
// none and prints the reasons when there are some.
std::string refusals() {
    std::string all;
    for (const auto& c : vrksim::calls("vmkmgmt.refused")) all += c.args + "\n";
    return all;
}

// The parameter is the name of a server directory under sim/servers.
class ReferenceServer : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceServer, EveryReadPassesTheDriversChecks) {
    vrksim::TempServer copy(std::string(VRK_SOURCE_DIR) + "/sim/servers/" + GetParam());
    Logger log("Test");
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    for (int i = 0; i < mri.recordCount; ++i) {
        const std::string name = mri.records[i].if_name;
        EXPECT_NE(nullptr, mri._get_link_status(name));
        EXPECT_NE(nullptr, mri._get_eth_settings(name));
        EXPECT_NE(nullptr, mri._get_eth_stats(name));
        EXPECT_NE(nullptr, mri._update_network_data(name));
    }
    for (net_if& r : mri.records) {
        // The vendor id selects the family, because these calls bypass the lookup that would
        // choose it. Legacy records carry vendor 0 and match neither branch.
        if (r.vendor_id == 0x15B3) {
            EXPECT_EQ(0, mri._get_link_state_600(r)) << r.if_name;
        }
        if (r.vendor_id == 0x19A2) {
            EXPECT_EQ(0, sample_native_function(r.busdevfunc)) << r.if_name;
        }
    }
    EXPECT_EQ("", refusals());
    // Guards against an empty success: with no request sent at all, the list of refusals would be
    // empty too.
    EXPECT_GT(vrksim::callCount("vmkmgmt.invoke"), 0u);
    EXPECT_EQ(0, vrksim::balance("vmkmgmt.handle"));
}

INSTANTIATE_TEST_SUITE_P(Servers, ReferenceServer, ::testing::Values("standard", "partitionable"));

// One interface of each native family.
struct NativePair : ::testing::Test {
    NicServer s;
    Logger log{"Test"};

    // The elxnet interface comes first, so index 0 is elxnet and index 1 nmlx both in the records
    // and in the server's list. The tests below rely on that order.
    void SetUp() override {
        s.function(6, 0, 0, 0x19A2, 0x0710, "vmnic2");
        s.function(4, 0, 0, 0x15B3, 0x1007, "vmnic4");
        json elx = nic("vmnic2", "elxnet", "0000:06:00.0");
        elx["counters"] = json::array({json::array({"rx_bytes", 10}), json::array({"tx_pkts", 20})});
        json mlx = nic("vmnic4", "nmlx4_en", "0000:04:00.0");
        mlx["counters"] = json::array({json::array({"rxBytes", 30}), json::array({"txPackets", 40})});
        s.nics(json::array({elx, mlx}));
    }
    // The point chooses where a read breaks: at the init call, at the invoke, or in the status of
    // one command, such as "vmkmgmt.status[elxnet:27]". The code must be nonzero to be a failure.
    void fault(const std::string& point, int rc = 1) {
        vrksim::Fault f;
        f.rc = rc;
        vrksim::setFault(point, f);
    }
};

// Each step of a full read opens its own handle and closes it before the next one opens. A maximum
// of 1 shows that no step runs inside another, which matters because the driver-management state
// is global.
TEST_F(NativePair, AFullReadOpensSixHandlesOneAtATime) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    for (const char* name : {"vmnic2", "vmnic4"}) {
        SCOPED_TRACE(name);
        vmkmgmtsim::resetHandleCounts();
        ASSERT_NE(nullptr, mri._update_network_data(name));
        const vmkmgmtsim::HandleCounts c = vmkmgmtsim::handleCounts();
        EXPECT_EQ(6u, c.opens);
        EXPECT_EQ(6u, c.closes);
        EXPECT_EQ(0u, c.openNow);
        EXPECT_EQ(1u, c.maxOpen);
    }
    // Every re-read by name opens and closes once.
    vmkmgmtsim::resetHandleCounts();
    mri._get_link_status("vmnic2");
    mri._get_eth_settings("vmnic4");
    mri._get_eth_stats("vmnic2");
    EXPECT_EQ(3u, vmkmgmtsim::handleCounts().opens);
    EXPECT_EQ(0u, vmkmgmtsim::handleCounts().openNow);
}

TEST_F(NativePair, TheRequestRecordsOnTheWire) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    // Clears the traffic of the build, so that entries 0 and 1 below belong to these two reads.
    vrksim::clearCalls();
    mri._get_link_status("vmnic2");
    mri._get_link_status("vmnic4");
    const auto calls = vrksim::calls("vmkmgmt.invoke");
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("elxnet:20", calls[0].args);
    // The elxnet request is 28 bytes long and selects the interface by PCI address. The text takes
    // bytes 0 to 11, byte 20 holds the length 4, and all the rest must be zero, so the record has
    // to be cleared before it is filled.
    std::vector<unsigned char> elx(28, 0);
    const std::string address = "0000:06:00.0";
    std::copy(address.begin(), address.end(), elx.begin());
    elx[20] = 4;  // the link state's result length
    EXPECT_EQ(elx, calls[0].bytes);
    EXPECT_EQ("nmlx4_en:19", calls[1].args);
    // The nmlx request is 36 bytes long and selects by interface name, not by address.
    std::vector<unsigned char> mlx(36, 0);
    const std::string name = "vmnic4";
    std::copy(name.begin(), name.end(), mlx.begin());
    EXPECT_EQ(mlx, calls[1].bytes);
    // The signatures, as the init calls handed them over.
    const auto inits = vrksim::calls("vmkmgmt.vmk_MgmtUserInit");
    ASSERT_EQ(2u, inits.size());
    EXPECT_EQ("elxnet cookie 401", inits[0].args);
    EXPECT_EQ("nmlx4_en cookie 444", inits[1].args);
    ASSERT_EQ(76u, inits[0].bytes.size());
    // The name starts behind the four-byte version, so its 18 characters take bytes 4 to 21.
    EXPECT_EQ(std::string("elxnetMgmtToKernel", 18),
              std::string(inits[0].bytes.begin() + 4, inits[0].bytes.begin() + 22));
    EXPECT_EQ(13, inits[0].bytes[68]);
    EXPECT_EQ(11, inits[1].bytes[68]);
}

// A statistics read asks for the count, then the names, then the values. Without names no value
// can be assigned, so a failure in the middle must end the read before any counter changes.
TEST_F(NativePair, AFailedNamesReadLeavesEveryCounter) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    // The driver's value moves to 999 while the record holds 10, which makes any write to the
    // counter visible.
    vrksim::set("nics.interfaces.0.counters.0.1", 999);
    fault("vmkmgmt.status[elxnet:27]");
    vrksim::clearCalls();
    net_if* r = mri._get_eth_stats("vmnic2");
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(10u, r->rx_bytes);
    EXPECT_EQ(20u, r->tx_packets);
    EXPECT_EQ(2u, vrksim::callCount("vmkmgmt.invoke")) << "count and names were asked, values not";
    // The by-name call above returned the record regardless of the failure; only the family's own
    // function reports it, with 1.
    EXPECT_EQ(1, mri._get_eth_stats_550(*r));
    vrksim::clearFaults();
    EXPECT_EQ(0, mri._get_eth_stats_550(*r));
    EXPECT_EQ(999u, r->rx_bytes);
}

TEST_F(NativePair, FailuresOfEachKindLeaveTheRecord) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    net_if& elx = mri.records[0];
    net_if& mlx = mri.records[1];
    // Both links go down before the failing reads, so a record that still says LINK_UP was not
    // written.
    vrksim::set("nics.interfaces.0.link", false);
    vrksim::set("nics.interfaces.1.link", false);
    LogCapture capture;

    fault("vmkmgmt.invoke[nmlx4_en:19]");
    EXPECT_EQ(1, mri._get_link_status_600(mlx));
    EXPECT_EQ(net_if::LINK_UP, mlx.link_status);
    EXPECT_TRUE(capture.contains("vmk_MgmtUserCallbackInvoke failed for NMLX_EN_MGMTIF_CB_GET_LINK_STATUS"));

    // The driver's status of 3 is not passed on; the read returns 1 like any other failure.
    fault("vmkmgmt.status[elxnet:20]", 3);
    EXPECT_EQ(1, mri._get_link_state_550(elx));
    EXPECT_EQ(net_if::LINK_UP, elx.link_status);
    // The single match is the line of the nmlx failure before, since this capture is still the
    // same one.
    EXPECT_EQ(1u, capture.count("vmk_MgmtUserCallbackInvoke failed for")) << "elxnet reads log nothing";

    vrksim::clearFaults();
    fault("vmkmgmt.vmk_MgmtUserInit[elxnet]");
    // The init message goes to standard output as well as to the log. Capturing has to start
    // before the call and end before the next capture begins.
    testing::internal::CaptureStdout();
    EXPECT_EQ(1, mri._get_link_state_550(elx));
    EXPECT_EQ(" elx_native_mgmt Initialization Failed!", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(capture.contains(" elx_native_mgmt Initialization Failed!"));
    fault("vmkmgmt.vmk_MgmtUserInit[nmlx4_en]");
    testing::internal::CaptureStdout();
    EXPECT_EQ(1, mri._get_eth_stats_600(mlx));
    // This message ends in a line break and the elxnet one does not; both are compared exactly.
    EXPECT_EQ(" nmlx_native_mgmt Initialization Failed!\n", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(capture.contains(" nmlx_native_mgmt Initialization Failed!"));
    EXPECT_EQ(30u, mlx.rx_bytes);

    // With the faults gone the next read works at once, so a failed init leaves no state behind
    // that blocks later reads.
    vrksim::clearFaults();
    EXPECT_EQ(0, mri._get_link_state_550(elx));
    EXPECT_EQ(net_if::LINK_DOWN, elx.link_status);
    EXPECT_EQ(0, vrksim::balance("vmkmgmt.handle"));
}

// Zero counters count as a failure and not as an empty success: the read returns 1 and the record
// keeps its 30.
TEST_F(NativePair, ACountOfZeroFailsTheStatisticsRead) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    vrksim::set("nics.interfaces.1.counters", json::array());
    EXPECT_EQ(1, mri._get_eth_stats_600(mri.records[1]));
    EXPECT_EQ(30u, mri.records[1].rx_bytes);
}

// Both drivers report 1500 counters, more than the fixed buffers take: 1200 for elxnet and 256 for
// nmlx. Whatever lies beyond is dropped, and the rest must still be read correctly.
TEST_F(NativePair, MoreCountersThanTheBuffersHoldWithUnterminatedNames) {
    json elxCounters = json::array(), mlxCounters = json::array();
    for (int i = 0; i < 1500; ++i) {
        elxCounters.push_back(json::array({"e" + std::to_string(i) + std::string(50, 'x'), 1}));
        mlxCounters.push_back(json::array({"m" + std::to_string(i) + std::string(70, 'x'), 1}));
    }
    // Names as long as their slot or longer fill it without a terminator;
    // a pattern inside the slot still counts, one past it not.
    elxCounters[3] = json::array({"rx_bytes" + std::string(34, 'z'), 5});
    // The pattern starts at character 40, past the end of the slot. If it were found by reading
    // on, the sum would be 1005 and not 5.
    elxCounters[4] = json::array({std::string(40, 'z') + "rx_bytes", 1000});
    // Index 1199 is the last that fits and 1200 the first that does not; counting both would give
    // 7006.
    elxCounters[1199] = json::array({"tx_pkts", 6});
    elxCounters[1200] = json::array({"tx_pkts", 7000});
    mlxCounters[0] = json::array({"rxBytes" + std::string(57, 'z'), 8});
    // The same edge for nmlx at 255 and 256, where counting both would give 9009.
    mlxCounters[255] = json::array({"txPackets", 9});
    mlxCounters[256] = json::array({"txPackets", 9000});
    vrksim::set("nics.interfaces.0.counters", elxCounters);
    vrksim::set("nics.interfaces.0.unterminatedNames", true);
    vrksim::set("nics.interfaces.1.counters", mlxCounters);
    vrksim::set("nics.interfaces.1.unterminatedNames", true);
    EthernetMRI mri(log);
    // The lists were changed before the build, so the first read of all already meets the
    // oversized counts.
    ASSERT_EQ(0, mri.get_network_data());
    EXPECT_EQ(5u, mri.records[0].rx_bytes);
    EXPECT_EQ(6u, mri.records[0].tx_packets);
    EXPECT_EQ(8u, mri.records[1].rx_bytes);
    EXPECT_EQ(9u, mri.records[1].tx_packets);
    EXPECT_EQ("", refusals());
}

TEST(NativeTables, TheSignaturesAsTheDriversKnowThem) {
    EXPECT_EQ(0x01000000u, mgmtSig.record.version);
    EXPECT_STREQ("elxnetMgmtToKernel", mgmtSig.record.name);
    EXPECT_STREQ("emulex", mgmtSig.record.vendor);
    EXPECT_STREQ("nmlx4_en_mgmtIF", nmlx4_en_MgmtSig.record.name);
    EXPECT_STREQ("Mellanox", nmlx4_en_MgmtSig.record.vendor);
    // Compares addresses: each signature must refer to its own family's table, since a swapped one
    // would send commands under the other driver's ids.
    EXPECT_EQ(elxnet_mgmtCallbacks, vmk_MgmtCallbackTableOf(mgmtSig));
    EXPECT_EQ(nmlx_en_MgmtCallbacks, vmk_MgmtCallbackTableOf(nmlx4_en_MgmtSig));
    const vmk_MgmtCallbackInfo& c18 = elxnet_mgmtCallbacks[2];
    // A command's id is not its index. In both entries checked here it is the index plus 16: entry
    // 2 has id 18, and entry 9 of the other table has id 25.
    EXPECT_EQ(18u, vmk_MgmtCallbackIdOf(c18));
    EXPECT_EQ(65536u, c18.parmSizes[1]);
    EXPECT_EQ(2u, c18.parmTypes[1]);
    const vmk_MgmtCallbackInfo& c25 = nmlx_en_MgmtCallbacks[9];
    EXPECT_EQ(25u, vmk_MgmtCallbackIdOf(c25));
    EXPECT_EQ(5u, c25.parmSizes[0]);
    EXPECT_EQ(0u, c25.parmTypes[0]);
    // The same 28 bytes as the elxnet request in the wire test; if the record's layout changes,
    // this size has to change with it.
    EXPECT_EQ(28u, elxnet_mgmtCallbacks[12].parmSizes[0]);
    EXPECT_EQ(9604u, elxnet_mgmtCallbacks[12].parmSizes[1]);
}

}  // namespace
