// Answers whose counts and lengths reach past their buffers, end to end
// through the simulated adapter: the refresh reads only what lies inside
// (AddressSanitizer watches), and the records come from the valid part.
#include "Hex.h"
#include "SasTopology.h"

namespace {

using namespace sastest;

// Feeds the refresh with adapters whose answers claim more drives, identifiers, list entries or
// phys than their bytes hold, and checks the records built from what is there. The tests falsify a
// JSON description, by a wrong count or by raw page bytes, and must do so before start or through
// change. A refresh then fills the lists under hba(), where the checks look.
const std::string D1 = address(0xC50A1B, 1), D2 = address(0xC50A1B, 2), X1 = address(0x0A0B1C, 0x5000),
                  E1 = address(0x0A0B1C, 0x503E);

class Bounds : public SasScenario {};

// The first set has 16 members and claims 200; the second really has 301 drives, D1 and 300 more.
// With a maximum of 16 per set, both have to end at 16 entries.
TEST_F(Bounds, RaidDriveCountsBeyondTheBuffer) {
    std::vector<std::string> members;
    std::vector<json> devices;
    for (unsigned i = 0; i < 16; ++i) {
        members.push_back(address(0xC50B00, i + 1));
        devices.push_back(disk(members.back()));
    }
    json counted = raidSet(0, 1, members);
    counted["driveCount"] = 200;
    json wide = raidSet(1, 1, {D1});
    for (unsigned i = 0; i < 300; ++i)
        wide["drives"].push_back({{"sasAddress", address(0xC50E00, i + 1)},
                                  {"usage", 1},
                                  {"model", "QZX Mk4"},
                                  {"serialNumber", "W" + std::to_string(i)}});
    wide["sg"] = 9;
    wide["scsi"] = {{"channel", 1}, {"id", 0}, {"lun", 0}};
    devices.push_back(disk(D1));
    start(json::array({adapter(0, 0, kSecondGeneration, {members[0], members[1], D1}, devices,
                               {{"raid", {{"maxDrivesPerSet", 16}, {"sets", {counted, wide}}}}})}));
    refresh();
    ASSERT_EQ(2u, count(hba()->pLogDrvList));
    const SasDriveList first = hba()->pLogDrvList->members;
    EXPECT_EQ(16u, +first.uCount) << "16 entries fit the buffer";
    const SasDriveList second = hba()->pLogDrvList->pNext->members;
    EXPECT_EQ(16u, +second.uCount) << "only the entries inside the buffer are read";
    // The first set brings 16 drives. The 16 entries read from the second are D1 and the first 15
    // of its 300 extra drives, which makes 32.
    EXPECT_EQ(16u + 1u + 15u, count(hba()->pPhyDrvList)) << "15 drives known only from the configuration";

    // A maximum per set that no buffer could hold: the request is capped.
    FreeSasList(&root);
    // At 136 bytes an entry, this maximum exceeds what 32 bits can hold, and the RAID
    // configuration wrapper refuses sizes above 65536. The refresh must therefore limit the size
    // itself, or both sets would be missing.
    change([](json& doc) { doc["adapters"][0]["raid"]["maxDrivesPerSet"] = 4294967295u; });
    ASSERT_EQ(0, CreateSasLists(&root));
    refresh();
    EXPECT_EQ(2u, count(hba()->pLogDrvList));
    const SasLogDrv* ld = FindLogDrv(hba()->pLogDrvList, 2);
    ASSERT_NE(nullptr, ld);
    EXPECT_STREQ("/dev/sg9", ld->szDevicePath) << "255 location identifiers, read within the buffer";
    for (const csmisim::Request& r : csmisim::requests()) {
        if (r.code == CSMI_CC_GET_RAID_CONFIG) {
            EXPECT_LE(r.size, 65536u);
        }
    }
}

// The description does name bay 2 and a device node, but neither may reach the record, because a
// location answer counts for a drive only when it holds exactly one identifier.
TEST_F(Bounds, LocationCountsBeyondTheAnswer) {
    json d = disk(D1, {{"bay", 2}, {"sg", 1}});
    d["locationCount"] = 255;  // one identifier, a head that claims 255
    start(json::array({adapter(0, 0, kSecondGeneration, {D1}, {d})}));
    refresh();
    const SasPhyDrv* drv = drive(hba(), D1);
    ASSERT_NE(nullptr, drv);
    EXPECT_EQ(0, drv->bBay) << "the count is not one: no bay";
    EXPECT_STREQ("", drv->szDevicePath);
}

TEST_F(Bounds, LongInquiryPagesAndLogLists) {
    // The serial number starts "A B C" and runs to 300 characters. Its spaces are dropped, so the
    // record begins "ABCSSS", and the rest is cut at 40.
    std::string longSerial(300, 'S');
    longSerial.replace(0, 5, "A B C");
    // Bytes 2 and 3 claim a list of 65535 entries, but only 248 follow the 4-byte header. Page
    // code 0x11 at offset 200 lies in the real part and must still be found, which marks the drive
    // as an SSD.
    std::vector<unsigned char> pages(252, 0x30);
    pages[2] = 0xFF;
    pages[3] = 0xFF;
    pages[200] = 0x11;
    start(json::array({adapter(0, 0, kSecondGeneration, {D1, D2},
                               {disk(D1, {{"serialNumber", longSerial}}),
                                disk(D2, {{"raw", {{"log00", vrksim::toHex(pages)}}}})})}));
    refresh();
    const SasPhyDrv* a = drive(hba(), D1);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(40u, std::strlen(a->szSerialNumber));
    EXPECT_EQ(0, std::strncmp(a->szSerialNumber, "ABCSSS", 6));
    const SasPhyDrv* b = drive(hba(), D2);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(SAS_SSD_YES, b->bSsdKind);
}

TEST_F(Bounds, HostileEnclosurePages) {
    // Configuration: 255 type headers claimed behind a 255-byte descriptor.
    std::vector<unsigned char> page1(64, 0);
    // Byte 3 gives 60 bytes after the first 4, the whole 64. Byte 11 puts the first type header at
    // 8 + 4 + 20 = 32, so just eight 4-byte headers fit of the 255 that byte 10 claims.
    page1[0] = 1;
    page1[3] = 60;
    page1[10] = 255;
    page1[11] = 20;
    page1[32] = 0x02;  // a supply type at the first header ...
    page1[33] = 2;
    page1[36] = 0x17;  // ... then slots that claim 255 bays
    page1[37] = 255;
    // Status: the two supplies OK and not installed, then the page ends.
    std::vector<unsigned char> page2 = {2, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0};
    // Additional status: a descriptor claiming 255 phys and a page of 65535 bytes.
    std::vector<unsigned char> page10(2048, 0);
    page10[0] = 0x0A;
    page10[2] = 0xFF;
    page10[3] = 0xFF;
    // Each descriptor says 255 bytes follow its first 2, hence the step of 257. The last one
    // starts at 1807 and would end at 2064, past the 2048 bytes. The low byte of the offset makes
    // the addresses differ: 8, 9, 10 and so on.
    for (std::size_t at = 8; at + 2 < page10.size(); at += 257) {
        page10[at] = 0x16;
        page10[at + 1] = 255;
        page10[at + 4] = 255;
        page10[at + 8] = 0x10;
        page10[at + 12 + 7] = 0x01;
        page10[at + 20] = 0x50;
        page10[at + 27] = static_cast<unsigned char>(at);
    }
    json box = enclosure(E1, X1, 8, {},
                         {{"raw",
                           {{"diag01", vrksim::toHex(page1)},
                            {"diag02", vrksim::toHex(page2)},
                            {"diag0a", vrksim::toHex(page10)}}}});
    start(json::array({adapter(0, 0, kSecondGeneration, {"", "", "", "", X1}, {expander(X1, {}, E1), box},
                               {{"phyCount", 200}})}));
    refresh();
    ASSERT_EQ(1u, count(hba()->pBoxList));
    const SasBox* b = hba()->pBoxList;
    // In page2 the first supply has status 1 at offset 12 and the second has 5 at offset 16; the
    // box takes the 5.
    EXPECT_EQ(5, b->bPowerStatus) << "from the two supplies inside the page";
    EXPECT_EQ(2, b->bPowerCondition);
    EXPECT_EQ(4, b->bFanStatus);
}

TEST_F(Bounds, ExpandersThatClaimManyPhys) {
    json x = expander(X1, {D1});
    x["phyCount"] = 255;
    start(json::array({adapter(0, 0, kSecondGeneration, {"", "", "", "", X1}, {x, disk(D1)})}));
    refresh();
    EXPECT_NE(nullptr, drive(hba(), D1));
    // The record keeps the count as the expander claims it, while the one drive behind it is still
    // found.
    EXPECT_EQ(255, hba()->pExpanderList->bPhyCount);
}

}  // namespace
