#include <gtest/gtest.h>

#include <memory>

#include "Hex.h"
#include "LogCapture.h"
#include "MPMRASMIF.h"
#include "MPMRAVorbmc.h"
#include "SimState.h"
#include "TempServer.h"

namespace {

std::string server(const char* name) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name; }

class MPDataTest : public ::testing::Test {
protected:
    Logger logger{"test"};
};

}  // namespace

TEST_F(MPDataTest, FactoryChoosesTheKindByTheDeviceFile) {
    {
        vrksim::TempServer srv(server("standard"));
        std::unique_ptr<MPMRA> mp(mpMRAFactory(logger));
        EXPECT_NE(dynamic_cast<MPMRASMIF*>(mp.get()), nullptr);
    }
    {
        vrksim::TempServer srv(server("partitionable"));
        std::unique_ptr<MPMRA> mp(mpMRAFactory(logger));
        EXPECT_NE(dynamic_cast<MPMRAVorbmc*>(mp.get()), nullptr);
    }
}

TEST_F(MPDataTest, RecordOfTheStandardServer) {
    vrksim::TempServer srv(server("standard"));
    std::unique_ptr<MPMRA> mp(mpMRAFactory(logger));
    MPMRADataObject data(logger);
    EXPECT_EQ(mp->getFirstData(nullptr), 3);
    ASSERT_EQ(mp->getFirstData(&data), 0);
    MPMRADataObject none(logger);
    EXPECT_EQ(mp->getNextData(&none), 2);

    struct TextCase {
        int (MPMRADataObject::*get)(std::string&);
        const char* want;
    } texts[] = {
        {&MPMRADataObject::getMPHostName, "lumo-standard"},
        {&MPMRADataObject::getMPIPv4Addr, "192.0.2.10"},
        {&MPMRADataObject::getMPIPv4SubnetMask, "255.255.255.0"},
        {&MPMRADataObject::getMPIPv4GatewayAddr, "192.0.2.1"},
        {&MPMRADataObject::getMPPermanentAddr, "02:5a:4b:0b:1c:2e"},
        {&MPMRADataObject::getMPIPv6Addr, "2001:db8::10"},
        {&MPMRADataObject::getMPIPv6GatewayAddr, "2001:db8::1"},
        {&MPMRADataObject::getMPURL, "https://192.0.2.10"},
        {&MPMRADataObject::getMPFWVer, "2.05"},
        {&MPMRADataObject::getMPProductName, "Lumo 3"},
        {&MPMRADataObject::getMPFirmwareFamily, "LM3"},
    };
    for (const auto& t : texts) {
        std::string out;
        EXPECT_EQ((data.*t.get)(out), 0) << t.want;
        EXPECT_EQ(out, t.want);
    }
    uint32_t u = 0;
    EXPECT_EQ(data.getMPType(u), 0);
    EXPECT_EQ(u, 4u);
    data.getMPEnabled(u);
    EXPECT_EQ(u, 2u);
    data.getMPHWVer(u);
    EXPECT_EQ(u, 3u);
    uint16_t s = 0;
    data.getMPHackerAttemptThreshold(s);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(data.getMPIPv6SubnetPrefixLength(s), 0);
    EXPECT_EQ(s, 64);
    data.getMPIPv6AddressSource(s);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(data.getMPIPv6CurrentState(s), 0);
    long date = 0;
    EXPECT_EQ(data.getMPDate(date), 0);
    EXPECT_EQ(date, 1447286400);
    std::vector<uint16_t> list;
    data.getMPProtocols(list);
    EXPECT_EQ(list, (std::vector<uint16_t>{2, 7}));
    std::vector<std::string> addresses;
    EXPECT_EQ(data.getMPMangdAddr(addresses), 0);
    EXPECT_EQ(addresses, std::vector<std::string>{"fe80::3ea8:2aff:fe0b:1c2e"});
    EXPECT_EQ(data.getMPMangdState(list), 0);
    EXPECT_EQ(list, std::vector<uint16_t>{2});
    std::vector<MP_PCIData> pci;
    data.getPCIInfo(pci);
    ASSERT_EQ(pci.size(), 2u);
    EXPECT_EQ(pci[1].function, 4);
    EXPECT_EQ(data.nicCondition(), MP_NIC_OK);
}

TEST_F(MPDataTest, EmptyRecordReportsMissingValues) {
    MPMRADataObject data(logger);
    uint32_t u;
    std::string text;
    uint16_t s;
    long date;
    std::vector<std::string> list;
    EXPECT_EQ(data.getMPType(u), 1);
    EXPECT_EQ(data.getMPEnabled(u), 0);
    EXPECT_EQ(data.getMPHostName(text), 1);
    EXPECT_EQ(data.getMPIPv6SubnetPrefixLength(s), 1);
    EXPECT_EQ(data.getMPIPv6CurrentState(s), 1);
    EXPECT_EQ(data.getMPDate(date), 1);
    EXPECT_EQ(data.getMPMangdAddr(list), 1);
    EXPECT_EQ(data.getMPUID(text), 0);
    EXPECT_EQ(data.getMPFWVer(text), 0);
    EXPECT_EQ(text, "0.00");
    EXPECT_EQ(data.getMPProductName(text), 1);
    EXPECT_EQ(text, "Unknown");
}

TEST_F(MPDataTest, UpdatesReadFreshValuesAndKeepTheRecordOnFailure) {
    vrksim::TempServer srv(server("standard"));
    MPMRASMIF mp(logger);
    MPMRADataObject data(logger);
    ASSERT_EQ(mp.getFirstData(&data), 0);
    MPMRADataObject copy(data);

    vrksim::set("mp.processors.0.nicCondition", 5);
    vrksim::set("mp.processors.0.selfTestError", 17);
    vrksim::set("mp.processors.0.ipv4Address", "192.0.2.99");
    vrksim::set("mp.processors.0.fwMinor", 7);
    EXPECT_EQ(mp.getUpdatedNicStatus(data), 5);
    EXPECT_EQ(mp.getUpdatedMPStatus(data), 0);
    EXPECT_EQ(mp.getUpdatedMPIPAddresses(data), 0);
    EXPECT_EQ(mp.getUpdatedMPFW(data), 0);
    uint32_t code = 0;
    data.getMPSelfTestError(code);
    EXPECT_EQ(code, 17u);
    std::string text;
    data.getMPIPv4Addr(text);
    EXPECT_EQ(text, "192.0.2.99");
    data.getMPFWVer(text);
    EXPECT_EQ(text, "2.07");
    copy.getMPIPv4Addr(text);
    EXPECT_EQ(text, "192.0.2.10");  // a copy keeps its own record

    // An interface error keeps the last self-test code.
    vrksim::set("mp.processors.0.interfaceError", true);
    vrksim::set("mp.processors.0.selfTestError", 99);
    EXPECT_EQ(mp.getUpdatedMPStatus(data), 0);
    data.getMPSelfTestError(code);
    EXPECT_EQ(code, 17u);
    bool flag = false;
    data.getMPInterfaceError(flag);
    EXPECT_TRUE(flag);

    vrksim::set("mp.processors.0.nicCondition", 42);
    EXPECT_EQ(mp.getUpdatedNicStatus(data), 0);  // not recognised
    vrksim::setFault("mp.openMP", vrksim::Fault{vrksim::Fault::Mode::Always, 0, 1, 0, {}});
    EXPECT_EQ(mp.getUpdatedNicStatus(data), 0);  // held
    vrksim::set("mp.processors.0.nicCondition", 2);
    EXPECT_EQ(mp.getUpdatedNicStatus(data), 0);
    EXPECT_EQ(mp.getUpdatedMPStatus(data), 3);
    EXPECT_EQ(mp.getUpdatedMPIPAddresses(data), 3);
    EXPECT_EQ(mp.getUpdatedMPFW(data), 3);
    data.getMPIPv4Addr(text);
    EXPECT_EQ(text, "192.0.2.99");
    EXPECT_EQ(mp.setOSHostNameInMP("esx-1"), 3);
    MPMRADataObject fresh(logger);
    EXPECT_EQ(mp.getFirstData(&fresh), 2);
    EXPECT_EQ(vrksim::balance("mp.channel"), 0);
}

TEST_F(MPDataTest, HostNameReachesTheManagementProcessor) {
    vrksim::TempServer srv(server("standard"));
    MPMRASMIF mp(logger);
    EXPECT_EQ(mp.setOSHostNameInMP("esx-01.example.test"), 0);
    EXPECT_EQ(vrksim::get("mp.osHostName")->get<std::string>(), "esx-01.example.test");
    EXPECT_EQ(mp.setOSHostNameInMP(std::string(64, 'h')), 3);  // does not fit: nothing sent
    EXPECT_EQ(vrksim::get("mp.osHostName")->get<std::string>(), "esx-01.example.test");
}

TEST_F(MPDataTest, BmcKindOfThePartitionableServer) {
    vrksim::TempServer srv(server("partitionable"));
    MPMRAVorbmc mp(logger);
    MPMRADataObject data(logger);
    ASSERT_EQ(mp.getFirstData(&data), 0);
    std::string text;
    data.getMPFWVer(text);
    EXPECT_EQ(text, "1.42");
    data.getMPProductName(text);
    EXPECT_EQ(text, "Lumo Embedded");
    EXPECT_EQ(mp.getUpdatedMPStatus(data), 0);
    EXPECT_EQ(mp.getUpdatedMPIPAddresses(data), 0);
    EXPECT_EQ(data.getMPIPv4Addr(text), 1);
    EXPECT_EQ(mp.getUpdatedNicStatus(data), 0);
    std::string name = "partition-1.blade-2.enclosure-1.example.test";
    EXPECT_EQ(mp.setOSHostNameInMP(name), 0);
    EXPECT_EQ(vrksim::get("bmc.systemName")->get<std::string>(), name);
    vrksim::set("bmc.reachable", false);
    EXPECT_EQ(mp.getUpdatedMPFW(data), 3);
    EXPECT_EQ(mp.getFirstData(&data), 2);
    EXPECT_EQ(mp.setOSHostNameInMP("x"), 3);
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(MPDataTest, BlobReads) {
    vrksim::TempServer srv(server("standard"));
    std::vector<unsigned char> big(2500);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i % 251);  // NULs too
    vrksim::set("mp.blobs.perm/big", vrksim::toHex(big));
    MPMRASMIF mp(logger);
    std::string ns = "perm", name = "ipmanager", data = "old";
    EXPECT_EQ(mp.getLumoBlobData(ns, name, data), 0);
    EXPECT_EQ(data, "{\"dhcp: true\"}");
    name = "big";
    EXPECT_EQ(mp.getLumoBlobData(ns, name, data), 0);
    EXPECT_EQ(data, std::string(big.begin(), big.end()));
    EXPECT_EQ(vrksim::callCount("SMIFMRI::openMP"), 2u);

    struct Case {
        const char* fault;
        int rc;
    } failures[] = {
        {"mp.openMP", 1}, {"mp.getResponse[48]", 1}, {"mp.getResponse[49]", 1}, {"mp.blobPieceLength", 2000}};
    for (const auto& c : failures) {
        vrksim::clearFaults();
        vrksim::setFault(c.fault, vrksim::Fault{vrksim::Fault::Mode::Always, 0, c.rc, 0, {}});
        EXPECT_EQ(mp.getLumoBlobData(ns, name, data), 3) << c.fault;
    }
    vrksim::clearFaults();
    name = "missing";
    data = "keep";
    EXPECT_EQ(mp.getLumoBlobData(ns, name, data), 3);
    EXPECT_EQ(data, "keep");
    name = std::string(80, 'n');
    EXPECT_EQ(mp.getLumoBlobData(ns, name, data), 3);
    EXPECT_EQ(vrksim::balance("mp.channel"), 0);
}
