// The PCI-level helpers: location tuples, the partition tests.
#include <gtest/gtest.h>

#include <array>

#include "EthernetMRI.h"
#include "LogCapture.h"
#include "NicFixture.h"
#include "PartitionablePlatform.h"

namespace {

using nictest::json;
using nictest::nic;
using nictest::NicServer;
using Tuple = std::array<uint8_t, 8>;

// Copies the location's eight bytes into an array that compares by value, so one EXPECT_EQ checks
// the whole tuple and a mismatch prints every byte.
Tuple bytes(const physloc_t& p) {
    Tuple t;
    for (int i = 0; i < 8; ++i) t[i] = p.byte[i];
    return t;
}

// The leading 0 is the first member of the PCI address; the tests vary only bus, device and
// function.
pcidev_t at(uint32_t bus, uint32_t device, uint32_t function) { return pcidev_t{0, bus, device, function}; }

TEST(DeviceLocation, SlotAndEmbeddedOnARackServer) {
    NicServer s;
    // The slot record gives number 3 and bus 6, with 0 as its last value, yet the function looked
    // up below is 6:0.1. The match therefore cannot depend on function 0 being asked for.
    s.smbios("RackServer", {{"PCI-E Slot 3", 3, 6, 0}});
    s.function(2, 0, 0, 0x8086, 0x1521, "vmnic0");
    s.function(6, 0, 1, 0x19A2, 0x0710, "vmnic3");
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    // Byte 0 holds the kind and byte 2 the slot. Function 6:0.1 finds slot 3 and gets kind 0x85;
    // 2:0.0 has no slot record and stays at 0x88 with slot 0. Bytes that carry nothing are 0xFF.
    EXPECT_EQ((Tuple{0x85, 0xFF, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), bytes(mri.get_dev_loc(at(6, 0, 1))));
    EXPECT_EQ((Tuple{0x88, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), bytes(mri.get_dev_loc(at(2, 0, 0))));
    EXPECT_TRUE(capture.contains("get_dev_loc: Final slot is 3"));
    // A function the inventory does not hold keeps the start tuple.
    EXPECT_EQ((Tuple{0x88, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), bytes(mri.get_dev_loc(at(9, 0, 0))));
    EXPECT_TRUE(capture.contains("get_dev_loc: PCIMRI getPCIDeviceSlotNum FAILED!"));
}

// On this platform the slot's designation supplies the tuple. For "1/4/1/5/2" the fourth field
// goes to byte 3 (5), the third to byte 4 (1), the second to byte 5 (4) and the first to byte 7
// (1), while byte 2 takes slot 2. The fourth field also goes with the kind: 5 and 7 give 0x84, 3
// gives 0x83, and 2 leaves 0x88.
TEST(DeviceLocation, RootPortsOnThePartitionablePlatform) {
    NicServer s;
    s.smbios(
        VRK::smbios::PartitionableProductIds[0],
        {{"1/4/1/5/2", 2, 5, 0}, {"1/1/1/3/1", 1, 4, 0}, {"2/3/0/7/4", 4, 7, 0}, {"1/1/1/2/6", 6, 8, 0}});
    s.function(5, 0, 0, 0x15B3, 0x1007, "vmnic2");
    s.function(4, 0, 0, 0x19A2, 0x0710, "vmnic0");
    s.function(7, 0, 0, 0x19A2, 0x0710, "vmnic4");
    s.function(8, 0, 0, 0x19A2, 0x0710, "vmnic6");
    s.function(1, 0, 0, 0x19A2, 0x0710, "vmnic8");
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    EXPECT_EQ((Tuple{0x84, 0xFF, 0x02, 0x05, 0x01, 0x04, 0x00, 0x01}), bytes(mri.get_dev_loc(at(5, 0, 0))));
    // The blade number is the second field of "1/4/1/5/2", the same 4 that byte 5 holds.
    EXPECT_TRUE(capture.contains(" bladeNum returned is 4"));
    EXPECT_EQ((Tuple{0x83, 0xFF, 0x01, 0x03, 0x01, 0x01, 0x00, 0x01}), bytes(mri.get_dev_loc(at(4, 0, 0))));
    EXPECT_EQ((Tuple{0x84, 0xFF, 0x04, 0x07, 0x00, 0x03, 0x00, 0x02}), bytes(mri.get_dev_loc(at(7, 0, 0))));
    // Another root port keeps the embedded kind; an embedded function slot 0.
    EXPECT_EQ((Tuple{0x88, 0xFF, 0x06, 0x02, 0x01, 0x01, 0x00, 0x01}), bytes(mri.get_dev_loc(at(8, 0, 0))));
    EXPECT_EQ((Tuple{0x88, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), bytes(mri.get_dev_loc(at(1, 0, 0))));
    // Bus 9 is not in the inventory, so the lookup itself fails and the start tuple comes back. It
    // equals the tuple of the embedded function above; only the log line tells the two apart.
    EXPECT_EQ((Tuple{0x88, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), bytes(mri.get_dev_loc(at(9, 0, 0))));
    EXPECT_TRUE(capture.contains("get_dev_loc: PCIMRI getPCIDeviceSlotInfoforKW FAILED!"));
}

// Partitioned means exactly eight inventory entries for one bus and device, neither fewer nor
// more. Function 5 is the one asked about because it exists in every case, even with seven
// functions (0 to 6).
TEST(Partitions, EightFunctionsOnOneDeviceArePartitioned) {
    const struct {
        int functions;
        bool partitioned;
    } cases[] = {{7, false}, {8, true}, {9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.functions);
        NicServer s;
        // A ninth entry names function 0 again; another device of the bus
        // does not count.
        for (int f = 0; f < c.functions; ++f) s.function(8, 0, f % 8, 0x19A2, 0x0710);
        // With seven functions on 8:0, a count taken over the whole bus would reach 8 here and
        // wrongly report a partitioned adapter.
        s.function(8, 1, 0, 0x8086, 0x1521);
        Logger log("Test");
        LogCapture capture;
        EthernetMRI mri(log);
        EXPECT_EQ(c.partitioned, mri.isAdapterPartitioned(at(8, 0, 5)));
        EXPECT_EQ(c.partitioned,
                  capture.contains("isAdapterPartitioned(): Ethernet interface is partitioned"));
    }
    // With no inventory at all the answer is still false, but an error line is logged.
    NicServer empty;
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    EXPECT_FALSE(mri.isAdapterPartitioned(at(8, 0, 0)));
    EXPECT_TRUE(capture.contains("ERROR finding any PCI Devices from PCIMRI!!!"));
}

TEST(Partitions, BroadcomFunctionsBeyondTwo) {
    NicServer s;
    for (int f = 0; f < 3; ++f) s.function(9, 0, f, 0x14E4, 0x1650);
    s.function(10, 0, 0, 0x14E4, 0x1650);
    s.function(10, 0, 1, 0x14E4, 0x1650);
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    // The start value 7 is neither answer, so a 0 or 1 afterwards shows that the call wrote it.
    uint32_t partitioned = 7;
    // Three functions on 9:0 count as partitioned and two on 10:0 do not. The return value only
    // says whether the question could be answered; the answer itself is in the last argument.
    EXPECT_EQ(0, mri._getBrcmPartitionInfo(0x1650, at(9, 0, 0), partitioned));
    EXPECT_EQ(1u, partitioned);
    EXPECT_EQ(0, mri._getBrcmPartitionInfo(0x1650, at(10, 0, 0), partitioned));
    EXPECT_EQ(0u, partitioned);
    partitioned = 7;
    // The refusal rests on the device id passed in, since 9:0 was just reported as partitioned
    // under 0x1650. The call returns 1 and leaves the argument at 7.
    EXPECT_EQ(1, mri._getBrcmPartitionInfo(0x1657, at(9, 0, 0), partitioned));
    EXPECT_EQ(7u, partitioned);
    EXPECT_TRUE(capture.contains("Ethernet interface is not a Broadcom Partix Capable device."));
}

TEST(Partitions, TheNetXenRequestGoesOnlyToItsOwnDriver) {
    NicServer s;
    s.function(2, 0, 0, 0x4040, 0x0100, "vmnic0");
    json netxen = nic("vmnic0", "legacy", "0000:02:00.0");
    netxen["driver"] = EthernetMRI::NetXenDriver;
    netxen["partitionInfo"] = 1;
    json other = nic("vmnic1", "legacy", "0000:02:00.1");
    s.nics(json::array({netxen, other}));
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    // The partition read looks the name up among the records, so they must be built first.
    ASSERT_EQ(0, mri.get_network_data());
    uint32_t partitioned = 7;
    EXPECT_EQ(0, mri._getNtXnPartitionInfo("vmnic0", partitioned));
    EXPECT_EQ(1u, partitioned);
    EXPECT_TRUE(capture.contains("NetXen ioctl rv returns Success."));
    EXPECT_TRUE(capture.contains("Returning partitionInfo value 1"));

    // An error result from the driver is logged and gives partition value 0, but the call still
    // returns 0.
    vrksim::set("nics.interfaces.0.partitionResult", 5);
    EXPECT_EQ(0, mri._getNtXnPartitionInfo("vmnic0", partitioned));
    EXPECT_EQ(0u, partitioned);
    EXPECT_TRUE(capture.contains("NetXen ioctl rv returns ERROR (0x5)."));

    // Drops the requests logged so far; otherwise those sent for vmnic0 would be found by the
    // search below.
    vrksim::clearCalls();
    partitioned = 7;
    EXPECT_EQ(1, mri._getNtXnPartitionInfo("vmnic1", partitioned));
    // Unlike the Broadcom check, a refusal here also resets the argument, from 7 to 0.
    EXPECT_EQ(0u, partitioned);
    for (const auto& call : vrksim::calls("nics.ioctl"))
        EXPECT_EQ(std::string::npos, call.args.find("0x89f1"));
    EXPECT_EQ(1, mri._getNtXnPartitionInfo("vmnic9", partitioned));
    EXPECT_TRUE(capture.contains("ERROR finding vmnic9 in EthMRI data struct"));
}

}  // namespace
