// Discovery, the building of the records and the re-reads by name, on
// scripted servers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Devices.h"
#include "EthernetMRI.h"
#include "LogCapture.h"
#include "NicFixture.h"

namespace {

using nictest::json;
using nictest::nic;
using nictest::NicServer;
using Names = std::vector<std::string>;

// A name counts when it contains "vmnic" anywhere and does not start with a dot: "xvmnic3" and the
// bare "vmnic" stay, ".vmnic0" and "foo" go. Sorting is by byte, not by number, so "vmnic10" comes
// before "vmnic2".
TEST(LegacyDiscovery, KeepsVmnicEntriesInByteOrder) {
    NicServer s;
    for (const char* n : {".vmnic0", "foo", "xvmnic3", "vmnic2", "vmnic10", "vmnic1", "vmnic"})
        s.driverEntry(n);
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    // The old entry must be gone afterwards, as the call replaces the list instead of appending to
    // it.
    Names names{"stale"};
    EXPECT_EQ(0, mri._get_interface_list(names));
    EXPECT_EQ((Names{"vmnic", "vmnic1", "vmnic10", "vmnic2", "xvmnic3"}), names);
    EXPECT_TRUE(capture.contains("Interface name xvmnic3 Found! "));
    EXPECT_TRUE(capture.contains("Total valid Interface names found is 5"));
}

// Two different causes give the same return value of 1, and only the log line tells them apart: a
// directory without entries, and entries of which none is a network interface.
TEST(LegacyDiscovery, NoDirectoryOrNoInterfaceGivesOne) {
    NicServer s;
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    Names names;
    EXPECT_EQ(1, mri._get_interface_list(names));
    EXPECT_TRUE(capture.contains("No file entries in /vmfs/devices/char/vmkdriver/ found "));
    // The same server now has an entry, so the second call gets past the first check and fails on
    // the name instead.
    s.driverEntry("tvxss-c0d0");
    EXPECT_EQ(1, mri._get_interface_list(names));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(capture.contains("No valid interface names found! "));
}

// The vendor id picks the family: 0x19A2 and 0x10DF go to elxnet, 0x15B3 to nmlx. A name already
// found among the legacy entries is left out of both, so no interface is listed twice.
TEST(FullDiscovery, SortsTheInventoryByDriverFamily) {
    NicServer s;
    s.driverEntry("vmnic0");
    s.function(2, 0, 0, 0x19A2, 0x0710, "vmnic0");  // also a legacy interface: legacy only
    s.function(3, 0, 0, 0x19A2, 0x0710, "vmnic1");
    s.function(3, 0, 1, 0x10DF, 0x0720, "vmnic2");
    s.function(4, 0, 0, 0x15B3, 0x1007, "vmnic3");
    s.function(5, 0, 0, 0x14E4, 0x1657, "vmnic4");  // a vendor of no family
    s.function(6, 0, 0, 0x19A2, 0x0710, "vmhba1");  // not a NIC
    s.function(7, 0, 0, 0x19A2, 0x0710, "vmn");     // too short to be one
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    Names legacy, elxnet, nmlx, addresses;
    EXPECT_EQ(0, mri._get_interface_list_550(legacy, elxnet, nmlx, addresses));
    EXPECT_EQ(Names{"vmnic0"}, legacy);
    EXPECT_EQ((Names{"vmnic1", "vmnic2"}), elxnet);
    // The addresses run parallel to the elxnet names: entry i of one belongs to entry i of the
    // other. The nmlx names get no such list.
    EXPECT_EQ((Names{"0000:03:00.0", "0000:03:00.1"}), addresses);
    EXPECT_EQ(Names{"vmnic3"}, nmlx);
    EXPECT_TRUE(capture.contains("Total devname nic Count 1"));
    // The device total counts all seven functions, including those that end up in no list.
    EXPECT_TRUE(capture.contains("Total pci Device Count 7"));
    EXPECT_TRUE(capture.contains("MELLANOX_CONTROLLER devname: vmnic3"));
    // Only vmnic4 draws the error. The entries "vmhba1" and "vmn" are passed over by name, before
    // their vendor matters.
    EXPECT_EQ(1u, capture.count("ERROR : found an unsupported ethernet card from PCIMRI!!!"));
    EXPECT_TRUE(capture.contains("Ethernet card  devname vmnic4"));
    EXPECT_TRUE(capture.contains("Ethernet card busdevfuncstr 0000:05:00.0"));
}

// The legacy interface exists here, but the inventory was given no function. Discovery then stops
// before any record is built, so the legacy path also needs at least one PCI function.
TEST(FullDiscovery, AnEmptyInventoryGivesOneEvenWithLegacyInterfaces) {
    NicServer s;
    s.nics(json::array({nic("vmnic0", "legacy", "0000:02:00.0")}));
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    EXPECT_EQ(1, mri.get_network_data());
    EXPECT_EQ(0, mri.recordCount);
    EXPECT_TRUE(capture.contains("ERROR finding any PCI Devices from PCIMRI!!!"));
}

// The inventory is not empty this time, so the failure comes from the later check that all the
// name lists are empty.
TEST(FullDiscovery, NoInterfaceOfAnyFamilyGivesOne) {
    NicServer s;
    s.function(6, 0, 0, 0x19A2, 0x0710, "vmhba1");
    Logger log("Test");
    LogCapture capture;
    EthernetMRI mri(log);
    EXPECT_EQ(1, mri.get_network_data());
    EXPECT_TRUE(capture.contains("No valid interface names found! "));
}

// A server with one interface of each family.
struct ThreeFamilies : ::testing::Test {
    NicServer s;
    Logger log{"Test"};

    // The counter values 11, 22 and 33 differ so that each record shows which driver filled it.
    // The name differs too: the nmlx driver calls its counter "rxBytes", the other two "rx_bytes".
    void SetUp() override {
        s.function(2, 0, 0, 0x19A2, 0x0710, "vmnic0");  // a legacy interface the inventory also names
        s.function(3, 0, 0, 0x19A2, 0x0710, "vmnic1");
        s.function(4, 0, 0, 0x15B3, 0x1007, "vmnic2");
        json legacy = nic("vmnic0", "legacy", "0000:02:00.0");
        legacy["counters"] = json::array({json::array({"rx_bytes", 11})});
        json elx = nic("vmnic1", "elxnet", "0000:03:00.0");
        elx["speed"] = 10000;
        elx["counters"] = json::array({json::array({"rx_bytes", 22})});
        json mlx = nic("vmnic2", "nmlx4_en", "0000:04:00.0");
        mlx["speed"] = 25000;
        mlx["counters"] = json::array({json::array({"rxBytes", 33})});
        s.nics(json::array({legacy, elx, mlx}));
    }
};

TEST_F(ThreeFamilies, RecordsComeLegacyFirstAndALegacyFunctionIsReadOnce) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    ASSERT_EQ(3, mri.recordCount);
    EXPECT_EQ("vmnic0", mri.records[0].if_name);
    EXPECT_EQ("vmnic1", mri.records[1].if_name);
    EXPECT_EQ("vmnic2", mri.records[2].if_name);
    // vmnic0 went the legacy way only: its own device, no PCI identity.
    EXPECT_NE(-1, mri.records[0].fd);
    // The inventory lists vmnic0 with vendor 0x19A2, so a 0 here shows that the native path did
    // not touch this record.
    EXPECT_EQ(0u, mri.records[0].vendor_id);
    EXPECT_EQ("igb", mri.records[0].driver);
    EXPECT_EQ(11u, mri.records[0].rx_bytes);
    EXPECT_EQ(0x19A2u, mri.records[1].vendor_id);
    EXPECT_EQ("0000:03:00.0", mri.records[1].busdevfunc);
    EXPECT_EQ(22u, mri.records[1].rx_bytes);
    EXPECT_EQ(0x15B3u, mri.records[2].vendor_id);
    EXPECT_EQ("0000:04:00.0", mri.records[2].busdevfunc);
    EXPECT_EQ(33u, mri.records[2].rx_bytes);
    EXPECT_TRUE(vrksim::calls("vmkmgmt.refused").empty());
    for (const net_if& r : mri.records) EXPECT_EQ(0xFFFFu, r.mtu) << r.if_name;
}

TEST_F(ThreeFamilies, ReReadsByNameGoThroughEachFamily) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    for (const char* name : {"vmnic0", "vmnic1", "vmnic2"}) {
        SCOPED_TRACE(name);
        // The digit after "vmnic" is also the interface's index in the server's list: "vmnic2"
        // gives 2.
        const int i = name[5] - '0';
        // The server changes only after the records were built, so the new values can reach a
        // record only through a fresh read.
        vrksim::set("nics.interfaces." + std::to_string(i) + ".link", false);
        vrksim::set("nics.interfaces." + std::to_string(i) + ".speed", 100);
        vrksim::set("nics.interfaces." + std::to_string(i) + ".duplex", "half");
        json counters = json::array({json::array({i == 2 ? "rxBytes" : "rx_bytes", 1000 + i})});
        vrksim::set("nics.interfaces." + std::to_string(i) + ".counters", counters);
        net_if* rec = mri._get_link_status(name);
        ASSERT_NE(nullptr, rec);
        EXPECT_EQ(net_if::LINK_DOWN, rec->link_status);
        // Every re-read must return the same pointer, since it updates the existing record in
        // place.
        ASSERT_EQ(rec, mri._get_eth_settings(name));
        EXPECT_EQ(100, rec->link_speed);
        EXPECT_EQ(0, rec->duplex);
        ASSERT_EQ(rec, mri._get_eth_stats(name));
        EXPECT_EQ(static_cast<uint64_t>(1000 + i), rec->rx_bytes);
    }
    EXPECT_TRUE(vrksim::calls("vmkmgmt.refused").empty());
}

TEST_F(ThreeFamilies, AnUnknownNameIsReadFromNoDriver) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    // Building the records sent requests of its own; they must be dropped for the two empty checks
    // at the end to mean anything.
    vrksim::clearCalls();
    EXPECT_EQ(nullptr, mri._find_interface("vmnic9"));
    EXPECT_EQ(nullptr, mri._get_link_status("vmnic9"));
    EXPECT_EQ(nullptr, mri._get_eth_settings("vmnic9"));
    EXPECT_EQ(nullptr, mri._get_eth_stats("vmnic9"));
    EXPECT_EQ(nullptr, mri._update_network_data("vmnic9"));
    // "vmnic" is the start of every record's name, so finding nothing shows that the lookup
    // compares whole names.
    EXPECT_EQ(nullptr, mri._find_interface("vmnic"));
    EXPECT_TRUE(vrksim::calls("nics.ioctl").empty());
    EXPECT_TRUE(vrksim::calls("vmkmgmt.invoke").empty());
}

// One device that fails to open costs only its own record. The build still returns 0 and the
// native interfaces follow, now from index 0, so code must look records up by name and not by a
// fixed position.
TEST_F(ThreeFamilies, ALegacyDeviceThatCannotBeOpenedGetsNoRecord) {
    vrksim::Fault gone;
    gone.err = ENOENT;
    vrksim::setFault("nics.open[/dev/vmnic0]", gone);
    LogCapture capture;
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    EXPECT_TRUE(capture.contains("ERROR! Cannot open network device!"));
    EXPECT_EQ(2, mri.recordCount);
    EXPECT_EQ(nullptr, mri._find_interface("vmnic0"));
    EXPECT_NE(nullptr, mri._find_interface("vmnic1"));
    EXPECT_NE(nullptr, mri._find_interface("vmnic2"));
}

// Each legacy record owns an open descriptor. A rebuild must close the old ones before its records
// are replaced, and the destructor closes the last set; otherwise each rebuild would leak one
// descriptor per legacy interface.
TEST_F(ThreeFamilies, EveryLegacyDeviceIsClosedByARebuildAndByTheDestructor) {
    int first = -1, second = -1;
    {
        EthernetMRI mri(log);
        ASSERT_EQ(0, mri.get_network_data());
        first = mri.records[0].fd;
        ASSERT_TRUE(VRK::sys::isSimulatedDescriptor(first));
        ASSERT_EQ(0, mri.get_network_data());
        second = mri.records[0].fd;
        // The first descriptor is closed while the second is open, so the rebuild opened the
        // device anew and did not carry the old one over.
        EXPECT_FALSE(VRK::sys::isSimulatedDescriptor(first));
        EXPECT_TRUE(VRK::sys::isSimulatedDescriptor(second));
    }
    // Checked outside the inner block, because the destructor has to run first.
    EXPECT_FALSE(VRK::sys::isSimulatedDescriptor(second));
}

}  // namespace
