// The legacy reads against the simulated NIC device, with the faults the
// kernel will not give on demand.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "EthernetMRI.h"
#include "LogCapture.h"
#include "NicFixture.h"

namespace {

using nictest::json;
using nictest::nic;
using nictest::NicServer;

// One legacy interface whose description stays in a member, so that a test can copy it, change a
// few entries and install the copy in place of the original.
struct LegacyServer : ::testing::Test {
    NicServer s;
    Logger log{"Test"};
    json vmnic0 = nic("vmnic0", "legacy", "0000:02:00.1");

    void SetUp() override {
        s.function(2, 0, 1, 0x8086, 0x1521, "vmnic0");
        // The two addresses differ in the last byte, 55 against 66, so a test can tell which one
        // was read. Likewise the bus text has domain 1 while the inventory's address has domain 0.
        vmnic0["mac"] = "02:11:22:33:44:55";
        vmnic0["permanentMac"] = "02:11:22:33:44:66";
        vmnic0["busInfo"] = "0001:02:00.1";
        vmnic0["counters"] = json::array({json::array({"rx_bytes", 100}), json::array({"tx_packets", 5})});
        s.nics(json::array({vmnic0}));
    }
    // Builds a fault for one command of one interface: fault("GLINK", ENODEV) sets
    // "nics.ioctl[vmnic0:GLINK]", and the other commands keep working.
    void fault(const std::string& command, int err) {
        vrksim::Fault f;
        f.err = err;
        vrksim::setFault("nics.ioctl[vmnic0:" + command + "]", f);
    }
};

TEST_F(LegacyServer, TheSequenceFillsTheRecord) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    const net_if& r = mri.records[0];
    EXPECT_EQ("igb", r.driver);
    EXPECT_EQ("1.2.3", r.version);
    EXPECT_EQ("4.5.6", r.fw_version);
    EXPECT_EQ("0001:02:00.1", r.bus_info);
    // The PCI numbers are parsed from the driver's bus text: "0001:02:00.1" gives domain 1, bus 2
    // and function 1. A domain of 0 would mean that they came from the inventory.
    EXPECT_EQ(1, r.pci_domain);
    EXPECT_EQ(2, r.pci_bus);
    EXPECT_EQ(1, r.pci_function);
    EXPECT_EQ(2u, r.n_stats);
    EXPECT_EQ(net_if::LINK_UP, r.link_status);
    EXPECT_EQ(1000, r.link_speed);
    EXPECT_EQ(1, r.duplex);
    EXPECT_EQ(0, r.port_type);
    EXPECT_EQ(1, r.auto_neg);
    EXPECT_EQ(0x21, r.wakeOnLanSupported);
    EXPECT_EQ(0x20, r.wakeOnLanEnabled);
    EXPECT_EQ(7u, r.sample_interval);
    EXPECT_EQ(0xFFFFu, r.mtu);
    EXPECT_EQ("021122334455", r.curr_mac);
    EXPECT_EQ("", r.perm_mac) << "not part of the sequence";
    EXPECT_EQ(100u, r.rx_bytes);
    EXPECT_EQ(5u, r.tx_packets);
    EXPECT_TRUE(vrksim::calls("nics.overrun").empty());
}

// The reads of the sequence are independent: one that fails logs its line, leaves its own members
// at their start values and lets the rest go on. The build returns 0 and keeps the record each
// time. The lines are compared to the letter, including the double spaces some of them have.
TEST_F(LegacyServer, EachFailingCommandGivesItsLineAndKeepsTheRecord) {
    const struct {
        const char* command;
        int err;
        const char* line;
    } cases[] = {
        {"GDRVINFO", EIO, "ERROR: ETHTOOL_GDRVINFO ioctl to vmnic0 failed with errno 5 Input/output error\n"},
        {"GLINK", ENODEV, "ERROR: ETHTOOL_GLINK ioctl to vmnic0  failed with errno 19 No such device\n"},
        {"GSET", EIO, "ERROR: ETHTOOL_GSET ioctl to vmnic0 failed with rval -1, errno 5\n"},
        {"GSTRINGS", EIO, "ERROR: ETHTOOL_GSTRINGS ioctl to vmnic0 failed with errno 5 Input/output error\n"},
        {"GSTATS", EIO, "ERROR: ETHTOOL_GSTATS ioctl to vmnic0 failed with errno 5 Input/output error\n"},
        {"GCOALESCE", EOPNOTSUPP,
         "ERROR: ETHTOOL_GCOALESCE ioctl to vmnic0  failed with errno 95 Operation not supported\n"},
        {"GWOL", EOPNOTSUPP,
         "ERROR! ETHTOOL_GWOL ioctl to vmnic0 failed with errno 95 Operation not supported\n"},
        {"SIOCGIFHWADDR", ENODEV, "INFO: ioctl(SIOCGIFHWADDR) for vmnic0: errno=19, No such device, "},
        {"SIOCGIFHWADDR", EPERM,
         "ERROR: ioctl(SIOCGIFHWADDR) for vmnic0: errno=1, Operation not permitted, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.err));
        // Without this, the fault of the previous case would still be set and two commands would
        // fail at once.
        vrksim::clearFaults();
        fault(c.command, c.err);
        LogCapture capture;
        EthernetMRI mri(log);
        ASSERT_EQ(0, mri.get_network_data());
        ASSERT_EQ(1, mri.recordCount);
        EXPECT_TRUE(capture.contains(c.line)) << capture.dump();
        const net_if& r = mri.records[0];
        const std::string command = c.command;
        EXPECT_EQ(command == "GDRVINFO" ? "" : "igb", r.driver);
        // A failed read is visible only in the member's start value: LINK_UNKNOWN for the link,
        // 0xFFFF for the speed, an empty text or 0 for the others.
        EXPECT_EQ(command == "GLINK" ? net_if::LINK_UNKNOWN : net_if::LINK_UP, r.link_status);
        EXPECT_EQ(command == "GSET" ? 0xFFFF : 1000, r.link_speed);
        // The statistics read asks for the driver information first (the
        // count may have grown).
        EXPECT_EQ(command == "GSTRINGS" || command == "GSTATS" || command == "GDRVINFO" ? 0u : 100u,
                  r.rx_bytes);
        EXPECT_EQ(command == "SIOCGIFHWADDR" ? "" : "021122334455", r.curr_mac);
        EXPECT_EQ(command == "GWOL" ? 0 : 0x21, r.wakeOnLanSupported);
        EXPECT_EQ(command == "GCOALESCE" ? 0u : 7u, r.sample_interval);
    }
}

// A read that succeeds logs no failure, whatever errno an earlier call
// left; each failure logs its own line and keeps the member.
TEST_F(LegacyServer, PermanentAddressAndEachFailureLine) {
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    net_if& r = mri.records[0];
    // Capturing starts after the build, so the counts below cover only the direct calls.
    LogCapture capture;
    // Success does not reset errno, so a read that judged by errno instead of by the return value
    // would report a failure in the second round.
    for (int stale : {0, EOPNOTSUPP}) {
        r.perm_mac.clear();
        errno = stale;
        EXPECT_EQ(0, mri._get_perm_MAC(r));
        EXPECT_EQ("021122334466", r.perm_mac);
    }
    EXPECT_EQ(0u, capture.count("ETHTOOL_GPERMADDR")) << capture.dump();

    const struct {
        const char* what;
        int err;            // of a failing ioctl; 0: the driver answers
        int addressLength;  // of the driver's answer
        const char* line;
    } cases[] = {
        {"not supported", EOPNOTSUPP, 6,
         "ERROR: ETHTOOL_GPERMADDR ioctl to vmnic0 failed with rval -1, (errno 95) EOPNOTSUPP!\n"},
        {"another errno", EIO, 6, "ERROR: ETHTOOL_GPERMADDR ioctl to vmnic0 failed, (errno=5, -1), "},
        {"an address of another length", 0, 4,
         "ERROR: ETHTOOL_GPERMADDR ioctl to vmnic0 failed with rval 0, errno "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vrksim::clearFaults();
        if (c.err) fault("GPERMADDR", c.err);
        // Set in every round, since the change stays on the server. With length 4 the ioctl itself
        // succeeds, and the read must reject the answer by its length.
        vrksim::set("nics.interfaces.0.permanentMacLength", c.addressLength);
        capture.clear();
        // A marker no driver would return; finding it afterwards shows that the failed read did
        // not write to the member.
        r.perm_mac = "kept";
        EXPECT_EQ(-1, mri._get_perm_MAC(r));
        // Exactly one line per failure: the branches for the different causes must not log one
        // after the other.
        EXPECT_EQ(1u, capture.count("ETHTOOL_GPERMADDR")) << capture.dump();
        EXPECT_TRUE(capture.contains(c.line)) << capture.dump();
        EXPECT_EQ("kept", r.perm_mac);
    }
}

// The count stored in a record may be out of date, so each statistics read has to ask for it again
// and size its buffers by the answer. Buffers for 2 counters hold 64 bytes of names and 16 of
// values; 42 counters need 1344 and 336.
TEST_F(LegacyServer, ACounterCountThatGrewIsReadWithinFreshBuffers) {
    json big = vmnic0;
    big["counterGrowth"] = 40;
    s.nics(json::array({big}));
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    ASSERT_EQ(1, mri.recordCount);
    // The driver had 2 counters when the record was built and 42 now.
    vrksim::set("nics.interfaces.0.counters.0.1", 250);
    net_if* r = mri._get_eth_stats("vmnic0");
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(42u, r->n_stats);
    EXPECT_EQ(250u, r->rx_bytes);
    // The simulated driver logs writes beyond the buffer it was given, so an empty log shows that
    // the new size was used.
    EXPECT_TRUE(vrksim::calls("nics.overrun").empty()) << vrksim::calls("nics.overrun")[0].args;
}

// Each name is at least 42 characters long and fills its 32-byte slot without a terminator, so
// comparing it as an ordinary C string would run on into the next slot.
TEST_F(LegacyServer, FifteenHundredCountersWithUnterminatedNames) {
    json many = json::array();
    for (int i = 0; i < 1500; ++i)
        many.push_back(json::array({"q" + std::to_string(i) + std::string(40, 'x'), i}));
    many[700] = json::array({"tx_packets", 77});
    // The last index is used on purpose: a scan that stopped early would miss it.
    many[1499] = json::array({"rx_bytes", 1499});
    many[20] = json::array({"rx_bytes" + std::string(30, ' '), 3});  // fills its 32 bytes: no counter
    json wide = vmnic0;
    wide["counters"] = many;
    wide["unterminatedNames"] = true;
    s.nics(json::array({wide}));
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    const net_if& r = mri.records[0];
    EXPECT_EQ(1500u, r.n_stats);
    // This is the value of the last entry alone; adding the 3 of the padded name would give 1502.
    EXPECT_EQ(1499u, r.rx_bytes);
    EXPECT_EQ(77u, r.tx_packets);
    EXPECT_TRUE(vrksim::calls("nics.overrun").empty());
}

// Driver texts as long as their 32-byte fields fill them without a
// terminator: each is read within its own field.
TEST_F(LegacyServer, DriverTextsThatFillTheirFieldsEndThere) {
    json full = vmnic0;
    full["driver"] = std::string(40, 'd');
    full["driverVersion"] = std::string(40, 'v');
    full["firmwareVersion"] = std::string(40, 'f');
    // The text is 40 characters long and is cut to 32: the 12 of the address and 20 of the 28
    // spaces. The address must still parse with the spaces behind it.
    full["busInfo"] = "0001:02:00.1" + std::string(28, ' ');
    full["unterminatedTexts"] = true;
    s.nics(json::array({full}));
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    const net_if& r = mri.records[0];
    EXPECT_EQ(std::string(32, 'd'), r.driver);
    EXPECT_EQ(std::string(32, 'v'), r.version);
    EXPECT_EQ(std::string(32, 'f'), r.fw_version);
    EXPECT_EQ("0001:02:00.1" + std::string(20, ' '), r.bus_info);
    EXPECT_EQ(2, r.pci_bus);
    EXPECT_EQ(1, r.pci_function);
}

// The record is built with two counters first, so it holds a known value when the driver then
// reports 70000. The read logs that it has no memory and changes no counter.
TEST_F(LegacyServer, ACountTooLargeToHoldIsNotRead) {
    LogCapture capture;
    EthernetMRI mri(log);
    ASSERT_EQ(0, mri.get_network_data());
    json huge = json::array();
    for (int i = 0; i < 70000; ++i) huge.push_back(json::array({"c", i}));
    vrksim::set("nics.interfaces.0.counters", huge);
    net_if* r = mri._get_eth_stats("vmnic0");
    // The pointer only says that the name was found; it is not null even though the statistics
    // read gave up.
    ASSERT_NE(nullptr, r);
    EXPECT_TRUE(capture.contains("No memory available for ethtool strings and stats!\n"));
    EXPECT_EQ(100u, r->rx_bytes);
}

}  // namespace
