// The device queries as tables: what a drive's or a box's answers make of
// its record.
#include <map>

#include "SasTopology.h"

namespace {

using namespace sastest;

const std::string D1 = address(0xC50A1B, 1), X1 = address(0x0A0B1C, 0x5000), E1 = address(0x0A0B1C, 0x503E);

// Fixture for tests that turn one drive or box into a record and compare its fields. The returned
// pointer leads into the lists under `root`, so it is no longer valid once FreeSasList(&root) has
// run for the next case.
class Query : public SasScenario {
protected:
    // One drive on phy 0 of an adapter of the given board, refreshed once.
    const SasPhyDrv* single(const json& d, const char* board = kSecondGeneration) {
        // The address goes first in the list of attached devices, which puts the drive on phy 0.
        // The same address then finds its record after the refresh.
        start(json::array({adapter(0, 0, board, {d["sasAddress"].get<std::string>()}, {d})}));
        refresh();
        return drive(hba(), d["sasAddress"].get<std::string>());
    }
};

TEST_F(Query, RotationRatesGiveSpeeds) {
    // The same bands as in the decoder, now reached through a whole refresh: 7299 is still within
    // 100 of 7200, while 9900 and 15100 are exactly 100 away and give 1.
    struct Case {
        int rpm;
        uint8_t speed;
    } cases[] = {{7200, 2}, {7100, 1}, {7299, 2}, {10000, 3}, {9900, 1}, {15000, 4}, {15100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        // Each case has to begin with empty lists. A record left from the previous case has the
        // same address and could be found again with its old values.
        FreeSasList(&root);
        const SasPhyDrv* d = single(disk(D1, {{"rpm", c.rpm}}));
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(c.speed, d->bSpeed);
    }
}

TEST_F(Query, IdentityAndCapacity) {
    // The capacity is bytes divided by 1048576, rounded down: 585937500 * 512 gives 286102. The 3
    // TB drive has 5860533168 blocks, more than 32 bits can hold, so its block count is 0 while
    // its capacity is still right. With 4096-byte blocks the count fits and the capacity is the
    // same.
    struct Case {
        const char* name;
        json extra;
        uint8_t status;
        uint32_t capacityMB, blockCount;
        const char* model;
    } cases[] = {
        // clang-format off
        {"300 GB", json::object(), 2, 286102, 585937500, "QZX     Mk4 SAS 300GB   "},
        {"3 TB of 512-byte blocks", {{"blocks", 5860533168ULL}}, 2, 2861588, 0, "QZX     Mk4 SAS 300GB   "},
        {"4096-byte blocks", {{"blocks", 732566646}, {"blockSize", 4096}}, 2, 2861588, 732566646, "QZX     Mk4 SAS 300GB   "},
        {"an empty vendor", {{"vendor", ""}}, 4, 286102, 585937500, ""},
        {"no capacity", {{"blocks", 0}, {"blockSize", 0}}, 5, 0, 1, "QZX     Mk4 SAS 300GB   "},
        {"capacity unreadable", {{"fails", {"capacity10"}}}, 5, 0, 0, "QZX     Mk4 SAS 300GB   "},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeSasList(&root);
        const SasPhyDrv* d = single(disk(D1, c.extra));
        ASSERT_NE(nullptr, d);
        // A missing model gives status 4 even when the capacity was read, and a capacity of 0
        // gives status 5 whether the drive answered or not. Those last two cases differ in the
        // block count, 1 against 0.
        EXPECT_EQ(c.status, d->bStatus);
        EXPECT_EQ(c.capacityMB, +d->uCapacityMB);
        EXPECT_EQ(c.blockCount, +d->uBlockCount);
        EXPECT_STREQ(c.model, d->szModel);
    }
}

TEST_F(Query, SolidStateWear) {
    // Endurance is in hundredths of a percent, so 10000 is fully used, and the remaining hours are
    // hours * (10000 - used) / used. 12000 * 7500 / 2500 gives 36000 and 5000 * 400 / 9600 gives
    // 208. Past 10000 the result is held at 0 instead of wrapping around.
    struct Case {
        const char* name;
        json ssd;
        const char* board;
        uint8_t wear, status;
        uint32_t hours, used, remaining;
    } cases[] = {
        // clang-format off
        {"2500 of 10000 used", {{"endurance", 2500}, {"powerOnHours", 12000}}, kSecondGeneration, 2, 2, 12000, 2500, 36000},
        {"96 percent", {{"endurance", 9600}, {"powerOnHours", 5000}}, kSecondGeneration, 4, 2, 5000, 9600, 208},
        {"98 percent", {{"endurance", 9800}, {"powerOnHours", 5000}}, kSecondGeneration, 5, 2, 5000, 9800, 102},
        {"worn out", {{"endurance", 10000}, {"powerOnHours", 5000}, {"wearOut", true}}, kSecondGeneration, 6, 10, 5000,
         10000, 0},
        {"beyond its endurance", {{"endurance", 12000}, {"powerOnHours", 5000}}, kSecondGeneration, 5, 2, 5000, 12000, 0},
        {"56 days left", {{"endurance", 9400}, {"powerOnHours", 20000}}, kSecondGeneration, 3, 2, 20000, 9400, 1276},
        {"hours unreadable", {{"endurance", 5000}, {"powerOnHours", 0xFFFF}}, kSecondGeneration, 1, 2, 0xFFFFFFFF,
         0xFFFFFFFF, 0xFFFFFFFF},
        {"an older log", {{"endurance", 5000}, {"powerOnHours", 100}, {"logRevision", "QZ02"}}, kSecondGeneration, 1, 2,
         0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {"no workload log", {{"log", false}}, kSecondGeneration, 1, 2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {"first generation", {{"endurance", 2500}, {"powerOnHours", 12000}}, kFirstGeneration, 1, 2, 0xFFFFFFFF,
         0xFFFFFFFF, 0xFFFFFFFF},
        // clang-format on
    };
    for (const Case& c : cases) {
        // Both protocols must give the same record, so the expectations are shared. The lists are
        // freed inside this loop because the second drive has the same address as the first.
        for (const char* protocol : {"ssp", "sata"}) {
            SCOPED_TRACE(std::string(c.name) + " " + protocol);
            FreeSasList(&root);
            const SasPhyDrv* d = single(disk(D1, {{"ssd", c.ssd}, {"protocol", protocol}}), c.board);
            ASSERT_NE(nullptr, d);
            EXPECT_EQ(SAS_SSD_YES, d->bSsdKind);
            EXPECT_EQ(SAS_SPEED_SOLID_STATE, d->bSpeed);
            // The percentage comes before the time left: 9600 gives 4 although just 208 hours
            // remain, and 9400 gives 3 because 1276 hours are about 53 days. Code 6 and status 10
            // go with the drive's own wear-out flag, since 12000 used without it stays at 5 and 2.
            EXPECT_EQ(c.wear, d->bSsdWearStatus);
            EXPECT_EQ(c.status, d->bStatus);
            // 0xFFFFFFFF stands for unknown. Unreadable hours make the used endurance unknown as
            // well, although the log gave 5000 for it.
            EXPECT_EQ(c.hours, +d->uPowerOnHours);
            EXPECT_EQ(c.used, +d->uEnduranceUsed);
            EXPECT_EQ(c.remaining, +d->uRemainingHours);
        }
    }
    FreeSasList(&root);
    const SasPhyDrv* spinning = single(disk(D1));
    EXPECT_EQ(SAS_SSD_NO, spinning->bSsdKind);
    EXPECT_EQ(SAS_WEAR_OTHER, spinning->bSsdWearStatus);
}

TEST_F(Query, SmartAndCarrier) {
    // A drive's status follows SMART and the carrier separately: a predicted failure gives 3 and a
    // failed authentication gives 12. With prediction disabled the sense code 5Dh is disregarded,
    // so the status remains 2.
    struct Case {
        const char* name;
        json extra;
        uint8_t status, smart, carrier, app, boot;
    } cases[] = {
        // clang-format off
        {"failure predicted", {{"smart", {{"asc", "0x5D"}, {"ascq", "0x10"}}}}, 3, 4, 1, 0, 0},
        {"prediction disabled", {{"smart", {{"asc", "0x5D"}, {"disabled", true}}}}, 2, 1, 1, 0, 0},
        {"authenticated carrier",
         {{"bay", 3}, {"carrier", {{"address", 7}, {"authentication", 1}, {"application", 12}, {"bootLoader", 3}}}},
         2, 2, 4, 12, 3},
        {"no authentication", {{"bay", 3}, {"carrier", {{"address", 7}, {"authentication", 0}, {"application", 12}}}}, 2,
         2, 2, 0, 0},
        {"authentication failed", {{"bay", 3}, {"carrier", {{"address", 7}, {"authentication", 255}}}}, 12, 2, 3, 0, 0},
        {"carrier silent", {{"bay", 3}, {"carrier", {{"address", 7}, {"answers", false}}}}, 2, 2, 1, 0, 0},
        {"no bay: no carrier address", {{"carrier", {{"address", 7}, {"authentication", 1}}}}, 2, 2, 1, 0, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeSasList(&root);
        const SasPhyDrv* d = single(disk(D1, c.extra));
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(c.status, d->bStatus);
        EXPECT_EQ(c.smart, d->bSmartStatus);
        // The firmware revisions are filled in for the authenticated carrier alone. A carrier
        // without authentication keeps 0 even though it was set up with application 12. Without a
        // bay there is no carrier address to ask, which gives the same 1 as a silent carrier.
        EXPECT_EQ(c.carrier, d->bCarrierAuthStatus);
        EXPECT_EQ(c.app, d->bCarrierAppFwRev);
        EXPECT_EQ(c.boot, d->bCarrierBootFwRev);
    }
}

TEST_F(Query, BoxStatusesFromTheEnclosurePages) {
    // Each status has its own condition, and the box takes the worst of the three. A single good
    // supply has status 5 with condition 2, so missing redundancy is no fault. For fans 5 means
    // degraded and 3 failed, so a larger status is not always a worse one.
    struct Case {
        const char* name;
        json extra;
        uint8_t power, powerCondition, fan, fanCondition, temp, tempCondition, condition;
    } cases[] = {
        {"one supply OK, one not installed", {{"power", {1, 5}}}, 5, 2, 2, 2, 2, 2, 2},
        {"all OK", json::object(), 2, 2, 2, 2, 2, 2, 2},
        {"a supply critical", {{"power", {2, 2}}}, 4, 4, 2, 2, 2, 2, 4},
        {"a supply noncritical", {{"power", {1, 3}}}, 3, 3, 2, 2, 2, 2, 3},
        {"a fan noncritical", {{"cooling", {1, 3}}}, 2, 2, 5, 3, 2, 2, 3},
        {"every fan failed", {{"cooling", {4, 4}}}, 2, 2, 3, 4, 2, 2, 4},
        {"temperature critical", {{"temperature", {2}}}, 2, 2, 2, 2, 4, 4, 4},
        {"the status page unreadable", {{"fails", {"diag02"}}}, 5, 2, 4, 2, 5, 2, 2},
    };
    const std::string B1 = address(0xC50C00, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeSasList(&root);
        // Four empty places put the expander on phy 4. The enclosure and the drive are reached
        // through that expander, not directly from the adapter.
        start(
            json::array({adapter(0, 0, kSecondGeneration, {"", "", "", "", X1},
                                 {expander(X1, {B1}, E1), enclosure(E1, X1, 8, {B1}, c.extra), disk(B1)})}));
        refresh();
        const SasBox* b = hba()->pBoxList;
        ASSERT_NE(nullptr, b);
        EXPECT_EQ(c.power, b->bPowerStatus);
        EXPECT_EQ(c.powerCondition, b->bPowerCondition);
        EXPECT_EQ(c.fan, b->bFanStatus);
        EXPECT_EQ(c.fanCondition, b->bFanCondition);
        EXPECT_EQ(c.temp, b->bTempStatus);
        EXPECT_EQ(c.tempCondition, b->bTempCondition);
        EXPECT_EQ(c.condition, b->bCondition);
        // The number of bays comes from the slot elements of the status page. When that page can't
        // be read the 8 slots are unknown, and the count is 1 for this box with its one drive.
        EXPECT_EQ(c.name == std::string("the status page unreadable") ? 1 : 8, b->bBayCount);
        EXPECT_STREQ("QZX", b->szVendorId);
        EXPECT_STREQ("SAS Bay Mk2", b->szProductId);
        EXPECT_STREQ("0125", b->szRevision);
    }
}

TEST_F(Query, CarriersInABoxFollowTheSlotStatus) {
    const std::string B[4] = {address(0xC50C00, 1), address(0xC50C00, 2), address(0xC50C00, 3),
                              address(0xC50C00, 4)};
    json box = enclosure(E1, X1, 4, {B[0], B[1], B[2], B[3]}, {{"carrierAuthentication", true}});
    // Status codes of the slot elements for bays 1 to 4: OK, critical, noncritical and unknown.
    // The carrier result is taken from these codes, giving 4, 3, 3 and 1.
    const int statuses[4] = {1, 2, 3, 6};
    for (int i = 0; i < 4; ++i) box["slots"][i]["status"] = statuses[i];
    std::vector<json> devices = {expander(X1, {B[0], B[1], B[2], B[3]}, E1), box};
    for (const std::string& b : B)
        devices.push_back(disk(b, {{"carrier", {{"application", 21}, {"bootLoader", 5}}}}));
    start(json::array({adapter(0, 0, kSecondGeneration, {"", "", "", "", X1}, devices)}));
    refresh(2);
    const uint8_t expected[4] = {4, 3, 3, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SasPhyDrv* d = drive(hba(), B[i]);
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(expected[i], d->bCarrierAuthStatus);
        // The four carriers have the same revisions, but they are expected just for the slot whose
        // status is OK.
        EXPECT_EQ(i == 0 ? 21 : 0, d->bCarrierAppFwRev);
        EXPECT_EQ(i == 0 ? 5 : 0, d->bCarrierBootFwRev);
    }
    // An enclosure without carrier authentication: every drive has none.
    change([](json& doc) { device(doc, 0, E1)["carrierAuthentication"] = false; });
    refresh();
    EXPECT_EQ(SAS_CARRIER_NO_AUTHENTICATION, drive(hba(), B[0])->bCarrierAuthStatus);
}

TEST_F(Query, TheSlowQueriesRunFirstAndThenEvery120thRefreshAt30Seconds) {
    start(json::array({adapter(0, 0, kSecondGeneration, {D1}, {disk(D1)})}));
    // 120 refreshes of 30 seconds make one hour, so the slow queries come in refreshes 1, 121 and
    // 241. The loop runs to 242 to show that they stop again after the third time.
    root.uPollInterval = 30;
    std::vector<int> ran;
    for (int n = 1; n <= 242; ++n) {
        // The log is emptied before each refresh, so a request found afterwards belongs to refresh
        // n. Opcode 37h reads the defect list and serves as the mark of a slow round.
        csmisim::clearRequests();
        refresh();
        if (requestsOf(CSMI_CC_SSP_PASSTHRU, 0x37)) ran.push_back(n);
    }
    EXPECT_EQ((std::vector<int>{1, 121, 241}), ran);
    root.uPollInterval = 0;  // unknown: on every refresh
    // One refresh runs before the log is emptied, so the one that is counted directly follows
    // another and can't be explained by a first run.
    refresh();
    csmisim::clearRequests();
    refresh();
    EXPECT_EQ(1u, requestsOf(CSMI_CC_SSP_PASSTHRU, 0x37));
}

TEST_F(Query, LocationTexts) {
    const std::string A = address(0xC50D00, 1), B = address(0xC50D00, 2), C = address(0xC50D00, 3),
                      U = address(0xC50D00, 9), B1 = address(0xC50C00, 1);
    // U is named by the RAID set but is no device of the adapter, so its record can come from the
    // configuration alone. The model added below belongs to U, the second drive of the set.
    json set = raidSet(0, 2, {A, U});
    set["drives"][1]["model"] = "QZX Mk4 SAS 300GB";
    start(json::array(
        {adapter(1, 0, kFirstGeneration, {A, "", "", "", B, "", X1}, {disk(A, {{"bay", 3}}), disk(B)}),
         adapter(1, 1, kSecondGeneration, {C, "", "", "", X1},
                 {disk(C), expander(X1, {B1}, E1), enclosure(E1, X1, 8, {"", B1}), disk(B1)},
                 {{"raid", {{"sets", {set}}}}, {"connectors", {"3I", "1I", "1I", "1I", "2EXT"}}}),
         adapter(1, 2, kUnknownBoard, {"", "", "", "", X1},
                 {expander(X1, {B1}, E1), enclosure(E1, X1, 8, {B1}), disk(B1)})}));
    refresh();
    // A direct drive is named by its bay when it has one and by its phy otherwise, so B on phy 4
    // becomes Device 4. Connector names reported by the adapter are used as they are, and a board
    // without port names gives an index in place of the port.
    EXPECT_STREQ("Port 2I Bay 3", drive(hba(0), A)->szLocation);
    EXPECT_STREQ("Port 1I Device 4", drive(hba(0), B)->szLocation);
    EXPECT_STREQ("Port 3I Device 0", drive(hba(1), C)->szLocation);
    // B1 is in the second slot of this enclosure, after an empty one, hence Bay 2.
    EXPECT_STREQ("Port 2EXT Box 1 Bay 2", drive(hba(1), B1)->szLocation) << "a four-character connector name";
    EXPECT_STREQ("Index 1 Box 1 Bay 1", drive(hba(2), B1)->szLocation);
    const SasPhyDrv* u = drive(hba(1), U);
    ASSERT_NE(nullptr, u);
    EXPECT_EQ(1, u->bConfigOnly);
    // No place is known for such a drive, so the text carries its drive number, which tells
    // several of them apart.
    EXPECT_EQ("Unknown (" + std::to_string(+u->uDrvNumber) + ")", std::string(u->szLocation));
    EXPECT_EQ(SAS_HOTPLUG_YES, u->bHotPlug) << "second generation";
}

TEST(SasPorts, PortNamesAndInternalPorts) {
    struct Case {
        int model, phy;
        const char* port;
        int internal;
    } cases[] = {
        {3, 0, "2I", 1},  {3, 4, "1I", 1},  {4, 3, "1I", 1},  {4, 4, "??", 1},  {5, 0, "2I", 1},
        {5, 4, "1E", 0},  {6, 7, "??", 1},  {7, 0, "1E", 0},  {7, 5, "2E", 0},  {8, 1, "2E", 0},
        {8, 6, "1E", 0},  {9, 0, "??", 1},  {10, 2, "??", 0}, {11, 5, "??", 1}, {12, 1, "??", 1},
        {13, 3, "??", 0}, {13, 4, "??", 1}, {13, 8, "??", 0}, {2, 0, "??", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + "/" + std::to_string(c.phy));
        EXPECT_STREQ(c.port, GetPortId(c.model, c.phy));
        EXPECT_EQ(c.internal, IsInternalPort(c.model, c.phy));
    }
}

TEST_F(Query, GenericScsiNodesAreMappedByTheirScsiAddress) {
    // Drive B is attached to both adapters with the same channel, id and lun. The host must be
    // part of the comparison, or one HBA could take sg4 and the other sg2.
    const std::string A = address(0xC50D00, 1), B = address(0xC50D00, 2), T = address(0xE11100, 1);
    json set = raidSet(0, 2, {A});
    set["sg"] = 7;
    set["scsi"] = {{"channel", 1}, {"id", 0}, {"lun", 0}};
    json t = tape(T);
    t["sg"] = 3;
    t["scsi"] = {{"channel", 0}, {"id", 5}, {"lun", 0}};
    start(json::array(
        {adapter(0, 0, kSecondGeneration, {A, B, T},
                 {disk(A, {{"sg", 1}, {"scsi", {{"channel", 0}, {"id", 1}, {"lun", 0}}}}),
                  disk(B, {{"sg", 2}, {"bay", 6}, {"scsi", {{"channel", 0}, {"id", 2}, {"lun", 0}}}}), t},
                 {{"raid", {{"sets", {set}}}}}),
         // Another host's node with the same SCSI address is not this HBA's.
         adapter(0, 1, kSecondGeneration, {B},
                 {disk(B, {{"sg", 4}, {"scsi", {{"channel", 0}, {"id", 2}, {"lun", 0}}}})})}));
    refresh();
    EXPECT_STREQ("/dev/sg7", hba(0)->pLogDrvList->szDevicePath);
    EXPECT_STREQ("/dev/sg2", drive(hba(0), B)->szDevicePath);
    EXPECT_STREQ("", drive(hba(0), A)->szDevicePath) << "a member's own node is its logical drive's";
    EXPECT_STREQ("/dev/sg4", drive(hba(1), B)->szDevicePath);
    std::size_t scsiIds = 0;
    // Request 0x2276 is SG_GET_SCSI_ID. Two HBAs and five nodes make 10, so the nodes are not
    // asked again in both the start and the refresh.
    for (const csmisim::Request& r : csmisim::requests())
        if (r.code == 0x2276 && r.result == "ok") ++scsiIds;
    EXPECT_EQ(2u * 5u, scsiIds) << "every node asked once per HBA";
    std::map<std::uint32_t, std::size_t> locations;  // per controller
    // The first host has three disk nodes, sg7, sg1 and sg2, as the tape on sg3 is not counted.
    // Two rounds make 6 for it and 2 for the host with one node.
    for (const csmisim::Request& r : csmisim::requests())
        if (r.code == 0xCC770025u && r.result == "ok") ++locations[r.controller];
    // The start and the refresh each read the location of every disk node
    // of the HBA's host once, whether it names a logical drive or a drive.
    EXPECT_EQ(2u * 3u, locations[0]);
    EXPECT_EQ(2u * 1u, locations[1]);
}

}  // namespace
