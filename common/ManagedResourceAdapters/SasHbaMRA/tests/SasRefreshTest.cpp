// Refresh scenarios over scripted topologies: what the lists hold after one
// refresh and after the next, when drives, boxes, logical drives, tapes and
// adapters change between them.
#include "SasTopology.h"

namespace {

using namespace sastest;

const std::string D1 = address(0xC50A1B, 1), D2 = address(0xC50A1B, 2), D3 = address(0xC50A1B, 3),
                  D4 = address(0xC50A1B, 4), X1 = address(0x0A0B1C, 0x5000), E1 = address(0x0A0B1C, 0x503E),
                  T1 = address(0xE11100, 1);

// Adds nothing to SasScenario; it gives these tests a suite name of their own.
class Refresh : public SasScenario {};

TEST_F(Refresh, APulledDirectDriveIsMissingForOneRefreshThenFreed) {
    start(json::array({adapter(0, 0, kSecondGeneration, {D1, D2}, {disk(D1), disk(D2)})}));
    refresh();
    SasPhyDrv* d = drive(hba(), D1);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(SAS_DRIVE_STATUS_OK, d->bStatus);
    // The number is saved because the record may be freed by a later refresh. A lookup by number
    // stays valid then and simply finds nothing, while `d` would dangle.
    const uint32_t number = d->uDrvNumber;

    setDevice(0, D1, "present", false);
    refresh();
    d = FindPhyDrv(hba()->pPhyDrvList, number);
    ASSERT_NE(nullptr, d);
    // The first refresh without the drive marks its record and keeps it, so a reader gets one
    // chance to see the loss. The failed condition goes up to the HBA as well.
    EXPECT_EQ(SAS_DRIVE_STATUS_MISSING_OK, d->bStatus);
    EXPECT_EQ(SAS_CONDITION_FAILED, d->bCondition);
    EXPECT_EQ(SAS_CONDITION_FAILED, hba()->bCondition);

    // The second refresh drops the record. D2 is the one left, and with the missing drive gone the
    // HBA is OK again.
    refresh();
    EXPECT_EQ(nullptr, FindPhyDrv(hba()->pPhyDrvList, number));
    EXPECT_EQ(1u, count(hba()->pPhyDrvList));
    EXPECT_EQ(SAS_CONDITION_OK, hba()->bCondition);
}

TEST_F(Refresh, AnUnreachableMemberStaysAndAMovedDriveKeepsItsNumber) {
    start(json::array({adapter(0, 0, kSecondGeneration, {D1, D2, D3}, {disk(D1), disk(D2), disk(D3)},
                               {{"raid", {{"sets", {raidSet(0, 2, {D1, D2})}}}}})}));
    refresh();
    const uint32_t member = drive(hba(), D1)->uDrvNumber, moved = drive(hba(), D3)->uDrvNumber;
    change([&](json& doc) {
        device(doc, 0, D1)["present"] = false;
        // D3 moves from phy 2 to phy 5.
        doc["adapters"][0]["phys"][2].erase("attached");
        // The address moves to another phy within one refresh. Matching by phy would take D3 for a
        // new drive, so its number is kept only if the address decides.
        doc["adapters"][0]["phys"][5]["attached"] = D3;
        doc["adapters"][0]["raid"]["sets"][0]["drives"][0]["status"] = 2;  // the set reports it failed
    });
    // Two refreshes, since that is when an unassigned drive would already be freed. Finding D1
    // after the second shows that membership in the set keeps it.
    refresh(2);
    SasPhyDrv* m = FindPhyDrv(hba()->pPhyDrvList, member);
    ASSERT_NE(nullptr, m) << "a RAID member is kept";
    EXPECT_EQ(SAS_DRIVE_STATUS_FAILED, m->bStatus) << "its status follows the RAID configuration";
    EXPECT_EQ(SAS_ROLE_MEMBER, m->bConfigRole);
    SasPhyDrv* d3 = drive(hba(), D3);
    ASSERT_NE(nullptr, d3);
    EXPECT_EQ(moved, +d3->uDrvNumber);
    // For a direct drive the slot is the phy number, so it follows the move from 2 to 5 while the
    // drive number does not.
    EXPECT_EQ(5u, +d3->position.uSlot);
    EXPECT_EQ(SAS_DRIVE_STATUS_OK, d3->bStatus);
}

TEST_F(Refresh, ALogicalDriveWhoseConfigurationCannotBeReadDisappears) {
    start(json::array({adapter(0, 0, kSecondGeneration, {D1, D2}, {disk(D1), disk(D2)},
                               {{"raid", {{"sets", {raidSet(0, 2, {D1}), raidSet(1, 1, {D2})}}}}})}));
    refresh();
    ASSERT_EQ(2u, count(hba()->pLogDrvList));
    // The second set no longer answers.
    change([](json& doc) {
        doc["adapters"][0]["raid"]["sets"].erase(1);
        // The adapter goes on claiming two sets while the data of the second is gone. This makes
        // the read of that set fail, which is different from an adapter that reports fewer sets.
        doc["adapters"][0]["raid"]["setCount"] = 2;
    });
    refresh();
    ASSERT_EQ(1u, count(hba()->pLogDrvList));
    // Logical drives are numbered from 1, so the set with index 0 is the one that remains.
    EXPECT_EQ(1u, +hba()->pLogDrvList->uLogDrvNumber);
}

TEST_F(Refresh, AFailedLogicalDriveWithAFailedSpareFailsTheHbaAndTheMemberListHoldsSixteen) {
    std::vector<std::string> members;
    std::vector<json> devices;
    for (unsigned i = 0; i < 17; ++i) {
        members.push_back(address(0xC50B00, i + 1));
        devices.push_back(disk(members.back()));
    }
    json set = raidSet(0, 1, members, {D4});
    set["status"] = 3;                // failed
    // The 17 members take indexes 0 to 16, which puts the spare at 17.
    set["drives"][17]["status"] = 2;  // the spare failed too
    devices.push_back(disk(D4));
    json extra = {{"raid", {{"maxDrivesPerSet", 18}, {"sets", {set}}}}};
    start(json::array({adapter(0, 0, kSecondGeneration, {D4}, devices, extra)}));
    refresh();
    ASSERT_EQ(1u, count(hba()->pLogDrvList));
    const SasLogDrv* ld = hba()->pLogDrvList;
    EXPECT_EQ(SAS_CONDITION_FAILED, ld->bCondition);
    // Members go into a list of 16 places, and InsertItemInList refuses a number once it is full.
    // The spare isn't affected: it is recognised by its role in the drive record.
    const SasDriveList list = ld->members;
    EXPECT_EQ(16u, +list.uCount) << "a 17th member is not recorded";
    EXPECT_EQ(SAS_CONDITION_FAILED, hba()->bCondition);
    EXPECT_EQ(SAS_ROLE_SPARE, drive(hba(), D4)->bConfigRole);
}

TEST_F(Refresh, AnHbaWithoutDevicesIsOkOrDegradedByItsControllerStatus) {
    start(json::array({adapter(0, 0, kSecondGeneration, {}, {}),
                       adapter(0, 1, kSecondGeneration, {}, {}, {{"status", 2}})}));
    refresh();
    EXPECT_EQ(SAS_CONDITION_OK, hba(0)->bCondition);
    // A failed controller without devices is reported as failed in its status but counts only as
    // degraded in its condition. The root then takes the worse of its two HBAs.
    EXPECT_EQ(SAS_CONDITION_DEGRADED, hba(1)->bCondition);
    EXPECT_EQ(SAS_HBA_STATUS_FAILED, hba(1)->bStatus);
    EXPECT_EQ(SAS_CONDITION_DEGRADED, root.bWorstCondition);
}

TEST_F(Refresh, AVanishedBoxOfASecondGenerationHbaIsKeptOnceWithItsDrivesMissing) {
    const std::string B1 = address(0xC50C00, 1), B2 = address(0xC50C00, 2);
    start(json::array(
        {adapter(0, 0, kSecondGeneration, {"", "", "", "", X1},
                 {expander(X1, {B1, B2}, E1), enclosure(E1, X1, 8, {B1, B2}), disk(B1), disk(B2)})}));
    refresh();
    ASSERT_EQ(1u, count(hba()->pBoxList));
    // The presence value already tells what will happen on a loss: this box will be kept as
    // missing for one refresh before it is freed.
    EXPECT_EQ(SAS_BOX_PRESENT_KEPT, hba()->pBoxList->bPresence);
    EXPECT_STREQ("Port 2I Box 1", hba()->pBoxList->szName);
    EXPECT_STREQ("Port 2I Box 1 Bay 2", drive(hba(), B2)->szLocation);
    EXPECT_EQ(1u, gSasBoxCount);

    // Just the expander is switched off. The enclosure and both drives are reached through it, so
    // they vanish too, although their own entries still say that they are present.
    setDevice(0, X1, "present", false);  // the box and its expander are gone
    refresh();
    ASSERT_EQ(1u, count(hba()->pBoxList));
    EXPECT_EQ(SAS_BOX_MISSING_KEPT, hba()->pBoxList->bPresence);
    EXPECT_EQ(SAS_CONDITION_FAILED, hba()->pBoxList->bCondition);
    EXPECT_EQ(SAS_DRIVE_STATUS_MISSING_OK, drive(hba(), B1)->bStatus);
    EXPECT_EQ(SAS_CONDITION_FAILED, hba()->bCondition);

    refresh();
    EXPECT_EQ(0u, count(hba()->pBoxList));
    EXPECT_EQ(0u, count(hba()->pPhyDrvList));
    // The global table has to give up its entry together with the list, or it would point at a
    // freed box.
    EXPECT_EQ(0u, gSasBoxCount);
}

TEST_F(Refresh, ABoxOfAFirstGenerationHbaIsFreedAtOnce) {
    const std::string B1 = address(0xC50C00, 1);
    start(json::array({adapter(0, 0, kFirstGeneration, {"", "", "", "", X1},
                               {expander(X1, {B1}, E1), enclosure(E1, X1, 4, {B1}), disk(B1)})}));
    refresh();
    ASSERT_EQ(1u, count(hba()->pBoxList));
    // SAS_BOX_PRESENT has no kept state behind it, so the first refresh without the enclosure
    // removes the box from the list and the table.
    EXPECT_EQ(SAS_BOX_PRESENT, hba()->pBoxList->bPresence);
    EXPECT_STREQ("Port 1I Box 1", hba()->pBoxList->szName) << "the fixed port table: model 3, phy 4";
    setDevice(0, E1, "present", false);
    refresh();
    EXPECT_EQ(0u, count(hba()->pBoxList));
    EXPECT_EQ(0u, gSasBoxCount);
}

TEST_F(Refresh, AnArrayBoxThatReturnsStaysMissingAndGoesAtOnceTheNextTime) {
    // This adapter is first generation, where an ordinary box goes at once. The product name makes
    // it an array box, and that kind is kept when missing. Its bay count is 255, not the 12 slots
    // of the enclosure.
    json box = enclosure(E1, X1, 12, {},
                         {{"product", "TBM-A2000 Mk1"}, {"managementAddresses", {"10.0.0.5", "10.0.0.6"}}});
    start(json::array({adapter(0, 0, kFirstGeneration, {"", "", "", "", X1}, {expander(X1, {}, E1), box})}));
    refresh();
    ASSERT_EQ(1u, count(hba()->pBoxList));
    const SasBox* b = hba()->pBoxList;
    EXPECT_EQ(SAS_BOX_KIND_ARRAY, b->bKind);
    EXPECT_EQ(255, b->bBayCount);
    EXPECT_STREQ("10.0.0.5", b->szMgmtAddress1);
    EXPECT_STREQ("10.0.0.6", b->szMgmtAddress2);
    EXPECT_STREQ("", b->szSerialNumber);
    setDevice(0, E1, "present", false);
    refresh();
    ASSERT_EQ(1u, count(hba()->pBoxList));
    EXPECT_EQ(SAS_BOX_MISSING_KEPT, hba()->pBoxList->bPresence);
    // The enclosure answers again, but the record stays missing and failed. The missing state is
    // thus not a retry: once the enclosure is lost again, the next refresh frees the box without
    // another round of waiting.
    setDevice(0, E1, "present", true);
    refresh();
    ASSERT_EQ(1u, count(hba()->pBoxList));
    EXPECT_EQ(SAS_BOX_MISSING_KEPT, hba()->pBoxList->bPresence) << "not recomputed once missing";
    EXPECT_EQ(SAS_CONDITION_FAILED, hba()->pBoxList->bCondition);
    setDevice(0, E1, "present", false);
    refresh();
    EXPECT_EQ(0u, count(hba()->pBoxList));
}

TEST_F(Refresh, ALostTapeDriveIsOfflineAndFailsItsHba) {
    start(json::array({adapter(1, 0, kFirstGeneration, {T1}, {tape(T1)})}));
    refresh();
    ASSERT_NE(nullptr, hba()->pTapeDrvList);
    EXPECT_EQ(2, hba()->pTapeDrvList->bStatus);
    EXPECT_STREQ("QZ Tape LT7 Mk2", hba()->pTapeDrvList->szModel);
    // The tape drive is on phy 0, so the device number in its location is counted from 1.
    EXPECT_STREQ("Device 1", hba()->pTapeDrvList->szLocation);
    setDevice(0, T1, "present", false);
    // After two refreshes a direct disk would be gone. The tape record is still there with status
    // 3, and it keeps its HBA failed for as long as it stays.
    refresh(2);
    ASSERT_NE(nullptr, hba()->pTapeDrvList) << "tape drives are kept";
    EXPECT_EQ(3, hba()->pTapeDrvList->bStatus);
    EXPECT_EQ(SAS_CONDITION_FAILED, hba()->pTapeDrvList->bCondition);
    EXPECT_EQ(SAS_CONDITION_FAILED, hba()->bCondition);
}

TEST_F(Refresh, AnEmptyRootHasWorstConditionOne) {
    start(json::array());
    EXPECT_EQ(nullptr, root.pHbaList);
    // An update without any HBA succeeds and still notes that a refresh took place. The worst
    // condition is then OTHER rather than OK, as there was nothing to judge.
    EXPECT_EQ(0, UpdateSasData(&root));
    EXPECT_EQ(SAS_CONDITION_OTHER, root.bWorstCondition);
    EXPECT_EQ(1, root.bRefreshedOnce);
}

TEST_F(Refresh, ASecondCreateFindsTheSameHbasAndKeepsTheirRecords) {
    start(json::array(
        {adapter(0, 0, kSecondGeneration, {D1}, {disk(D1)}), adapter(1, 0, kFirstGeneration, {}, {})}));
    refresh();
    const SasHba* first = hba(0);
    EXPECT_EQ(9, root.bReserved9);
    // Called on a root that is already filled, without freeing it first. The HBAs must be matched
    // with the existing records, since the drive lists hang from them and new records would lose
    // those.
    ASSERT_EQ(0, CreateSasLists(&root));
    ASSERT_NE(nullptr, hba(1));
    EXPECT_EQ(first, hba(0)) << "the record found again is kept";
    ASSERT_NE(nullptr, drive(hba(0), D1));
    refresh();
    EXPECT_EQ(SAS_DRIVE_STATUS_OK, drive(hba(0), D1)->bStatus);
}

TEST_F(Refresh, TheProvidersBytesAreKeptAcrossRefreshes) {
    start(json::array({adapter(0, 0, kSecondGeneration, {D1}, {disk(D1)})}));
    refresh();
    // Values that no refresh computes, written as the reader of the lists would. They survive only
    // if a refresh updates records in place and doesn't clear or recreate them.
    hba()->bPrevStatus = 77;
    drive(hba(), D1)->bPrevStatus = 66;
    refresh(3);
    EXPECT_EQ(77, hba()->bPrevStatus);
    EXPECT_EQ(66, drive(hba(), D1)->bPrevStatus);
}

TEST_F(Refresh, The129thBoxIsNotEnteredInTheBoxTable) {
    std::vector<std::string> boxes;
    std::vector<json> devices;
    json phys = json::array();
    for (unsigned i = 0; i < 129; ++i) {
        boxes.push_back(address(0x0B0000, i + 1));
        devices.push_back(enclosure(boxes.back(), X1, 1, {}));
        // The expander is made without devices and then gets this list of 129 phys, one for each
        // enclosure. That brings one box more than the table can hold.
        phys.push_back({{"phy", i}, {"attached", boxes.back()}, {"virtual", true}});
    }
    json x = expander(X1, {});
    x["phys"] = phys;
    devices.push_back(x);
    start(json::array({adapter(0, 0, kSecondGeneration, {"", "", "", "", X1}, devices)}));
    testing::internal::CaptureStderr();
    refresh();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("rvasasd: Storage Box Array Full\n")) << err;
    EXPECT_EQ(129u, count(hba()->pBoxList)) << "the box stays in its HBA's list";
    EXPECT_EQ(128u, gSasBoxCount);
    // The instance of a box is its index in the table, so the entries must be without gaps. ASSERT
    // ends the test at the first wrong one instead of reporting up to 128.
    for (unsigned i = 0; i < gSasBoxCount; ++i) ASSERT_EQ(i, gSasBoxTable[i]->bInstance);
    // GoogleTest allows one capture of stderr at a time, so the first was closed before this one
    // starts. Freeing the box that was never entered in the table gives the message, and the count
    // must still end at 0.
    testing::internal::CaptureStderr();
    FreeSasList(&root);
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStderr().find("rvasasd:Error Deleting storbox entry\n"));
    EXPECT_EQ(0u, gSasBoxCount);
}

TEST_F(Refresh, ElevenAdaptersAreAllListed) {
    json adapters = json::array();
    for (int i = 0; i < 11; ++i) adapters.push_back(adapter(0, i, kSecondGeneration, {}, {}));
    start(adapters);
    refresh();
    unsigned n = 0;
    // EXPECT_EQ evaluates its arguments once, so n counts the HBAs while it checks that the list
    // runs from index 0 upwards without gaps.
    for (const SasHba* h = root.pHbaList; h; h = h->pNext) EXPECT_EQ(n++, +h->uHbaIndex);
    EXPECT_EQ(11u, n);
    EXPECT_EQ(11u, mapper.size());
}

}  // namespace

// The fixture and the constants come from the unnamed namespace above, which can still be used
// here because its names are visible in the whole translation unit.
TEST_F(Refresh, ADriveAtTheFirstPhyDoesNotTakeTheRecordOfAMemberKnownOnlyFromTheConfiguration) {
    // D4 is a member that never answered: a record from the RAID data alone.
    start(json::array({adapter(0, 0, kSecondGeneration, {"", D2}, {disk(D2)},
                               {{"raid", {{"sets", {raidSet(0, 2, {D2, D4})}}}}})}));
    refresh();
    const SasPhyDrv* member = drive(hba(), D4);
    ASSERT_NE(nullptr, member);
    ASSERT_EQ(1, member->bConfigOnly);
    // Saved before the refresh, to prove afterwards that the new drive received a number of its
    // own and not that of D4.
    const uint32_t configOnly = member->uDrvNumber;
    // A new, unassigned drive shows up on phy 0.
    change([&](json& doc) {
        doc["adapters"][0]["devices"].push_back(disk(D1));
        // A device is found through the phy it is attached to, so adding it to the list of devices
        // alone would not be enough.
        doc["adapters"][0]["phys"][0]["attached"] = D1;
    });
    refresh();
    const SasPhyDrv* fresh = drive(hba(), D1);
    ASSERT_NE(nullptr, fresh);
    EXPECT_NE(configOnly, +fresh->uDrvNumber);
    EXPECT_EQ(SAS_ROLE_UNASSIGNED, fresh->bConfigRole);
    // D2, the member known from the configuration and the new drive: none was merged with another
    // and none was lost.
    EXPECT_EQ(3u, count(hba()->pPhyDrvList));
}
