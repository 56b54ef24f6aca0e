// The decoders of device answers, fed bytes written by hand from the SCSI,
// SES and CSMI layouts (not from the simulator), including answers whose
// counts and lengths reach past their buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SasHbaMRA.h"

namespace {

using Bytes = std::vector<uint8_t>;

// SasSpeedFromModePage reads the rotation rate as a big-endian number and maps it to a speed code.
// A rate that fits no band gives 1, which is also the answer for rates 0 and 1.
TEST(SasDecoders, RigidDiskGeometryPage) {
    // Mode parameter header (4), page 04h of length 16h, rotation rate at 24-25.
    Bytes page(28, 0);
    page[4] = 0x04;
    page[5] = 0x16;
    // The expected codes fix a band around each nominal rate whose edges lie outside it: 7101
    // gives 2 but 7100 gives 1, and 10099 gives 3 but 10100 gives 1.
    struct Case {
        uint16_t rpm;
        uint8_t speed;
    } cases[] = {{7200, 2}, {7100, 1}, {7101, 2}, {10099, 3}, {10100, 1}, {14901, 4}, {0, 1}, {1, 1}};
    for (const Case& c : cases) {
        // High byte first: 7200 is 1C20h, so 1Ch goes to offset 24 and 20h to offset 25.
        page[24] = static_cast<uint8_t>(c.rpm >> 8);
        page[25] = static_cast<uint8_t>(c.rpm);
        EXPECT_EQ(c.speed, SasSpeedFromModePage(page.data(), page.size())) << c.rpm;
    }
    page[5] = 21;  // too short to hold the rotation rate
    EXPECT_EQ(1, SasSpeedFromModePage(page.data(), page.size()));
    EXPECT_EQ(1, SasSpeedFromModePage(page.data(), 20));
}

TEST(SasDecoders, InformationalExceptionsAndDefects) {
    // A 4-byte page head and a 4-byte parameter head come first, so the additional sense code sits
    // at offset 8 and its qualifier at offset 9. Both zero means that no failure is predicted,
    // which is answer 2.
    Bytes log(12, 0);
    EXPECT_EQ(2, SasSmartStatusFromLogPage(log.data(), log.size()));
    log[8] = 0x5D;
    log[9] = 0x10;
    EXPECT_EQ(4, SasSmartStatusFromLogPage(log.data(), log.size()));
    // The qualifier alone moves the answer from 4 to 18, so the decoder must look at both bytes.
    log[9] = 0xF3;
    EXPECT_EQ(18, SasSmartStatusFromLogPage(log.data(), log.size()));
    // The bytes still hold 5Dh and F3h, but a size of 9 leaves the qualifier outside the buffer.
    // The answer then falls back to 1 instead of 18.
    EXPECT_EQ(1, SasSmartStatusFromLogPage(log.data(), 9));

    // The format decides the size of one defect entry: 40 bytes are 10 entries of 4 bytes in
    // formats 0 and 6, and 5 entries of 8 bytes in formats 4 and 5. Format 1 has no known size
    // here and counts 0. A length of 65535 in format 5 gives 8191, the remainder of 7 being
    // dropped.
    struct Case {
        uint8_t format;
        uint16_t length;
        uint32_t count;
    } cases[] = {{0, 40, 10}, {6, 40, 10}, {4, 40, 5}, {5, 40, 5}, {1, 40, 0}, {5, 0xFFFF, 8191}};
    for (const Case& c : cases) {
        const Bytes defects = {0, static_cast<uint8_t>(0x08 | c.format), static_cast<uint8_t>(c.length >> 8),
                               static_cast<uint8_t>(c.length)};
        // Just the 4-byte head is passed. The count is derived from the length that the device
        // states, so it must not depend on the entries themselves being in the buffer.
        EXPECT_EQ(c.count, SasDefectCount(defects.data(), defects.size())) << int(c.format);
    }
}

TEST(SasDecoders, SupportedLogPagesAndTheWorkloadLog) {
    SasPhyDrv d{};
    // A list that claims 65535 codes: only the 248 inside the 252 bytes count.
    Bytes pages(252, 0x30);
    pages[2] = 0xFF;
    pages[3] = 0xFF;
    // Offset 251 is the last byte of the buffer, so a walk that ended one code early would miss
    // 11h and report a spinning drive.
    pages[251] = 0x11;
    pages[250] = 0x36;
    SasApplySupportedLogPages(&d, pages.data(), pages.size());
    EXPECT_EQ(SAS_SSD_YES, d.bSsdKind);
    EXPECT_EQ(SAS_SPEED_SOLID_STATE, d.bSpeed);
    EXPECT_EQ(1, d.bWorkloadLog);
    SasPhyDrv spinning{};
    // Replacing 11h alone turns the result into SAS_SSD_NO, although 36h is still in the list.
    // Code 11h is therefore what marks a drive as solid state.
    pages[251] = 0x30;
    SasApplySupportedLogPages(&spinning, pages.data(), pages.size());
    EXPECT_EQ(SAS_SSD_NO, spinning.bSsdKind);

    Bytes log(128, 0);
    // The revision at offset 64 decides whether the log is understood. The two counters are
    // big-endian pairs: 1388h is 5000 and 2580h is 9600.
    std::memcpy(log.data() + 64, "QZ03", 4);
    log[14] = 0x08;
    log[18] = 0x13;  // 5000 hours
    log[19] = 0x88;
    log[26] = 0x25;  // 9600
    log[27] = 0x80;
    EXPECT_EQ(0, SasApplyWorkloadLog(&d, log.data(), log.size()));
    EXPECT_EQ(5000u, +d.uPowerOnHours);
    EXPECT_EQ(9600u, +d.uEnduranceUsed);
    EXPECT_EQ(1, d.bWearOutReported);
    // The counters are unchanged and just the revision differs, yet the log is now refused with 1.
    // A caller has to test the result before it uses the wear fields.
    std::memcpy(log.data() + 64, "QZ02", 4);
    EXPECT_EQ(1, SasApplyWorkloadLog(&d, log.data(), log.size()));
    EXPECT_EQ(1, SasApplyWorkloadLog(&d, log.data(), 60));
}

TEST(SasDecoders, StandardInquiryToModelAndFirmware) {
    Bytes inquiry(116, 0);
    // Eight bytes of vendor, sixteen of product and four of revision make 28. The length is given
    // explicitly because the text has NUL bytes inside it, where a string copy would stop.
    std::memcpy(inquiry.data() + 8, "QZX\0\0\0\0\0Mk4 SAS 300GB   QZ04", 28);
    SasPhyDrv d{};
    ProcessPhyDrvIdentifyInfo(&d, inquiry.data());
    EXPECT_STREQ("QZX     Mk4 SAS 300GB   ", d.szModel) << "NUL bytes become blanks";
    EXPECT_STREQ("QZ04", d.szFirmwareRev);
    // A NUL as the first vendor byte empties the whole model, even though the product text behind
    // it is still there.
    inquiry[8] = 0;
    ProcessPhyDrvIdentifyInfo(&d, inquiry.data());
    EXPECT_STREQ("", d.szModel);
}

// A configuration page (01h) with the given type headers, and a status
// page (02h) with the given element codes.
struct SesPages {
    Bytes page1, page2;
};

// The order of the types is what ties the two pages together: the header at position n in page 1
// describes the element group at position n in page 2. For one type with codes {1, 5}, page 1 has
// 12 + 4 = 16 bytes and page 2 has 8 + 4 + 8 = 20.
SesPages sesPages(const std::vector<std::pair<uint8_t, Bytes>>& types) {
    SesPages p;
    p.page1.assign(12, 0);
    p.page1[0] = 1;
    p.page1[10] = static_cast<uint8_t>(types.size());
    p.page1[11] = 0;  // an enclosure descriptor without identification
    p.page2.assign(8, 0);
    p.page2[0] = 2;
    for (const auto& [type, codes] : types) {
        p.page1.insert(p.page1.end(), {type, static_cast<uint8_t>(codes.size()), 0, 0});
        // Each group starts with an overall element before the individual ones. A walk that did
        // not skip it would read every later element one place too early.
        p.page2.insert(p.page2.end(), {0, 0, 0, 0});
        for (uint8_t c : codes) p.page2.insert(p.page2.end(), {c, 0, 0, 0});
    }
    return p;
}

TEST(SasDecoders, EnclosureStatusLevels) {
    // The three scales differ, so a code can't be carried from one column to another: a critical
    // state is 4 for power and temperature but 3 for fans, and absence is 5, 4 and 5. A single
    // good supply also gives 5, since 2 needs two good ones, while one good fan is enough for 2.
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, Bytes>> types;
        uint8_t power, fan, temp;
    } cases[] = {
        {"nothing reported", {}, 5, 4, 5},
        {"supply OK and not installed", {{0x02, {1, 5}}}, 5, 4, 5},
        {"two supplies OK", {{0x02, {1, 1}}, {0x03, {1}}, {0x04, {1}}}, 2, 2, 2},
        {"unknown codes only", {{0x02, {6, 7}}, {0x03, {6}}, {0x04, {7}}}, 1, 1, 1},
        {"codes 0 and 8 to 15 ignored", {{0x02, {0, 8, 15}}, {0x03, {9}}}, 5, 4, 5},
        {"unrecoverable everywhere", {{0x02, {4}}, {0x03, {4}}, {0x04, {4}}}, 4, 3, 4},
        {"one of two fans critical", {{0x03, {1, 2}}}, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SesPages p = sesPages(c.types);
        SasBox box{};
        SasApplySesStatus(&box, p.page1.data(), p.page1.size(), p.page2.data(), p.page2.size());
        EXPECT_EQ(c.power, box.bPowerStatus);
        EXPECT_EQ(c.fan, box.bFanStatus);
        EXPECT_EQ(c.temp, box.bTempStatus);
    }
}

TEST(SasDecoders, EnclosurePagesThatClaimMoreThanTheyHold) {
    // Slots first, then a supply OK, then the page ends in the middle of
    // a second supply type that claims 255 elements.
    SesPages p = sesPages({{0x17, {1, 1, 5}}, {0x02, {1}}, {0x02, Bytes(255, 2)}});
    // The full page has 8 + 16 + 8 + 1024 = 1056 bytes. Taking away 1020 for the 255 elements and
    // adding back 8 for two of them leaves 44.
    p.page2.resize(p.page2.size() - 255 * 4 + 8);  // two of the 255 elements are there: critical
    SasBox box{};
    SasApplySesStatus(&box, p.page1.data(), p.page1.size(), p.page2.data(), p.page2.size());
    EXPECT_EQ(3, box.bBayCount);
    // Slot statuses are indexed from 1, so the third slot, with code 5, is found at index 3.
    EXPECT_EQ(1, box.abSlotStatus[1]);
    EXPECT_EQ(5, box.abSlotStatus[3]);
    EXPECT_EQ(3, box.bPowerStatus) << "OK and critical: degraded";

    // A configuration page whose counts point past its end.
    Bytes page1(16, 0);
    page1[10] = 255;
    // With a descriptor of 255 bytes the type headers would begin at 12 + 255 = 267, far past the
    // 16 bytes given. The result has to equal that of an enclosure which reports nothing.
    page1[11] = 255;
    SasBox other{};
    SasApplySesStatus(&other, page1.data(), page1.size(), p.page2.data(), p.page2.size());
    EXPECT_EQ(5, other.bPowerStatus);
    EXPECT_EQ(4, other.bFanStatus);

    // 300 possible slots, the status table holds 256.
    Bytes codes(255, 1);
    SesPages many = sesPages({{0x17, codes}});
    SasBox slots{};
    SasApplySesStatus(&slots, many.page1.data(), many.page1.size(), many.page2.data(), many.page2.size());
    EXPECT_EQ(255, slots.bBayCount);
    // One byte can count at most 255 elements, and numbering from 1 puts the last of them at index
    // 255.
    EXPECT_EQ(1, slots.abSlotStatus[255]);
}

struct Visit {
    unsigned k, slot;
    uint8_t address[8];
};

// Callback for SasWalkAdditionalStatus, where `context` is the vector to fill. `phy` points at a
// phy descriptor inside the page, whose bytes 12 to 19 are the device's own address. The address
// is copied, so a visit doesn't depend on the page afterwards.
void collect(void* context, unsigned k, unsigned slot, const uint8_t* phy) {
    Visit v{k, slot, {}};
    std::memcpy(v.address, phy + 12, 8);
    static_cast<std::vector<Visit>*>(context)->push_back(v);
}

// One SAS descriptor: element index present, `phys` phy descriptors of
// which the first has an attached address.
Bytes slotDescriptor(uint8_t slotNumber, uint8_t deviceLow, uint8_t phys = 1, uint8_t typeBits = 0) {
    Bytes d(8 + 28 * phys, 0);
    d[0] = 0x16;
    // The length leaves out the first two bytes: one phy makes 8 + 28 = 36 bytes and a length of
    // 34. It has to fit in one byte, so `phys` may be at most 8; nine would need 258.
    d[1] = static_cast<uint8_t>(d.size() - 2);
    d[4] = phys;
    d[5] = typeBits;
    d[7] = slotNumber;
    d[8] = 0x10;
    d[11] = 0x08;
    d[12 + 7] = 0x01;  // attached: the expander
    d[20] = 0x50;      // the device's own address
    d[27] = deviceLow;
    return d;
}

TEST(SasDecoders, AdditionalElementStatusWalk) {
    Bytes page(8, 0);
    page[0] = 0x0A;
    for (const Bytes& d : {slotDescriptor(4, 0xA1), slotDescriptor(0, 0xA2), slotDescriptor(9, 0xA3, 1, 0x40),
                           slotDescriptor(0, 0xA4)})
        page.insert(page.end(), d.begin(), d.end());
    // The page length leaves out the first four bytes: 8 + 4 * 36 = 152 bytes give 148.
    page[2] = static_cast<uint8_t>((page.size() - 4) >> 8);
    page[3] = static_cast<uint8_t>(page.size() - 4);
    std::vector<Visit> visits;
    SasWalkAdditionalStatus(page.data(), page.size(), collect, &visits);
    ASSERT_EQ(3u, visits.size()) << "the expander descriptor is stepped over";
    EXPECT_EQ(1u, visits[0].k);
    EXPECT_EQ(4u, visits[0].slot);
    EXPECT_EQ(0xA1, visits[0].address[7]);
    EXPECT_EQ(2u, visits[1].k);
    EXPECT_EQ(2u, visits[1].slot) << "slot number 0: the counter";
    // The expander descriptor doesn't use up a number. The fourth descriptor is therefore visit 3,
    // and with slot number 0 such a counter is also what supplies the slot.
    EXPECT_EQ(3u, visits[2].k);
    EXPECT_EQ(0xA4, visits[2].address[7]);

    // A descriptor that claims 255 phys and a length past the page.
    Bytes hostile = page;
    // The first descriptor starts at offset 8, so these are its phy count and its length. 255 phys
    // would take 7140 bytes, and the next descriptor would start at 8 + 2 + 255 = 265, while the
    // page has 152.
    hostile[8 + 4] = 255;
    hostile[8 + 1] = 255;
    hostile[2] = 0xFF;
    hostile[3] = 0xFF;
    visits.clear();
    SasWalkAdditionalStatus(hostile.data(), hostile.size(), collect, &visits);
    EXPECT_LE(visits.size(), 4u);
    SasWalkAdditionalStatus(hostile.data(), 7, collect, &visits);
}

TEST(SasDecoders, RaidConfigurationEntriesStayInsideTheBuffer) {
    // The head claims 200 drives; the buffer holds two entries.
    Bytes config(56 + 2 * 136, 0);
    config[32] = 2;    // RAID 1
    config[33] = 2;    // rebuilding
    config[34] = 40;   // percent
    // Offsets 32 to 35 belong to the 56-byte head, and drive entries of 136 bytes follow it. The
    // buffer of 328 bytes has room for (328 - 56) / 136 = 2 of them, which bounds the walk.
    config[35] = 200;  // drive count
    for (int i = 0; i < 2; ++i) {
        uint8_t* e = config.data() + 56 + 136 * i;
        std::memcpy(e, "QZX Mk4 SAS 300GB", 17);
        std::memcpy(e + 48, i ? "SERIAL B" : "SERIAL A", 8);
        e[88] = 0x50;
        e[95] = static_cast<uint8_t>(0xB0 + i);
        e[104] = i ? 1 : 0;  // the second entry rebuilds
        e[105] = 1;
    }
    SasHba hba{};
    hba.bModel = 9;
    SasLogDrv ld{};
    EXPECT_EQ(0, UpdateLogDrvData(&hba, &ld, config.data(), config.size()));
    const SasDriveList members = ld.members;
    EXPECT_EQ(2u, +members.uCount);
    EXPECT_EQ(3, ld.bRaidLevel);
    EXPECT_EQ(SAS_LOGDRV_STATUS_REBUILDING, ld.bStatus);
    EXPECT_EQ(40, ld.bRebuildPercent);
    EXPECT_EQ(+members.auDrvNumber[1], +ld.uRebuildDrvNumber);
    EXPECT_EQ(SAS_CONDITION_DEGRADED, ld.bCondition);
    // The HBA starts without drives, so neither entry can match a known one. UpdateLogDrvData then
    // makes records itself, flags them bConfigOnly and links them into the HBA's list.
    const SasPhyDrv* made = FindPhyDrv(hba.pPhyDrvList, members.auDrvNumber[0]);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(1, made->bConfigOnly);
    EXPECT_STREQ("SERIALA", made->szSerialNumber) << "blanks removed";
    EXPECT_EQ(SAS_HOTPLUG_YES, made->bHotPlug);
    // The HBA is a local object, and the records made for it are on its list, so the test has to
    // release them itself.
    FreePhysDrvList(hba.pPhyDrvList);
    EXPECT_EQ(-1, UpdateLogDrvData(&hba, &ld, config.data(), 40)) << "shorter than the head";
}

TEST(SasDecoders, RaidLevelsAndStatuses) {
    // Neither column is a plain shift of its input: types 1 to 5 give level type + 1, but 8 gives
    // 7 and the unlisted 7 gives 1. Statuses 3 and 4 stay distinct as 5 and 6 yet share condition
    // 4.
    struct Case {
        uint8_t type, status;
        uint8_t level, logicalStatus, condition;
    } cases[] = {{1, 0, 2, 2, 2}, {2, 1, 3, 3, 3}, {3, 3, 4, 5, 4}, {4, 4, 5, 6, 4},
                 {5, 0, 6, 2, 2}, {8, 0, 7, 2, 2}, {7, 9, 1, 1, 1}};
    for (const Case& c : cases) {
        // A bare head with drive count 0 creates no drive records, so there is nothing to free
        // after a case.
        Bytes config(56, 0);
        config[32] = c.type;
        config[33] = c.status;
        SasHba hba{};
        SasLogDrv ld{};
        UpdateLogDrvData(&hba, &ld, config.data(), config.size());
        EXPECT_EQ(c.level, ld.bRaidLevel) << int(c.type);
        EXPECT_EQ(c.logicalStatus, ld.bStatus) << int(c.status);
        EXPECT_EQ(c.condition, ld.bCondition) << int(c.status);
        EXPECT_EQ(SAS_NO_REBUILD_DRIVE, +ld.uRebuildDrvNumber);
    }
}

TEST(SasDecoders, LocationAnswers) {
    Bytes buffer(28 + 96, 0);
    buffer[25] = 1;
    uint8_t* id = buffer.data() + 28;
    id[0] = 0x21;  // SAS address and bay valid
    id[4] = 0x50;
    id[11] = 0x07;
    id[92] = 6;   // bay
    id[95] = 17;  // carrier address
    SasPhyDrv d{};
    d.abSasAddress[0] = 0x50;
    d.abSasAddress[7] = 0x07;
    // The first argument is null in these calls, so the answer must come from the buffer and the
    // drive alone.
    EXPECT_EQ(0, FindMatchingPhyDrvLocation(nullptr, &d, buffer.data(), static_cast<int>(buffer.size())));
    EXPECT_EQ(6, d.bBay);
    EXPECT_EQ(17, d.bCarrierAddress);
    SasPhyDrv other{};
    // 255 entries of 96 bytes would need 28 + 24480 bytes, and the buffer has 124. The walk has to
    // stop after the one entry that fits.
    buffer[25] = 255;  // a count past the buffer
    EXPECT_EQ(-1,
              FindMatchingPhyDrvLocation(nullptr, &other, buffer.data(), static_cast<int>(buffer.size())));
    buffer[25] = 1;
    id[0] = 0x01;  // no bay
    EXPECT_EQ(-1,
              FindMatchingPhyDrvLocation(nullptr, &other, buffer.data(), static_cast<int>(buffer.size())));
    EXPECT_EQ(-1, FindMatchingPhyDrvLocation(nullptr, &other, buffer.data(), 100));
}

TEST(SasLists, MemberListsAndMatchingByName) {
    SasDriveList list{};
    for (uint32_t n : {9u, 3u, 12u, 1u}) EXPECT_EQ(0, InsertItemInList(&list, 16, n));
    EXPECT_EQ((std::vector<uint32_t>{1, 3, 9, 12}),
              std::vector<uint32_t>(list.auDrvNumber, list.auDrvNumber + 4));
    // Twelve more numbers fill the list to its 16. The next insertion must fail without pushing
    // out a larger number, although 2 would sort near the front.
    for (uint32_t n = 20; n < 32; ++n) InsertItemInList(&list, 16, n);
    EXPECT_EQ(16u, +list.uCount);
    EXPECT_EQ(-1, InsertItemInList(&list, 16, 2));
    EXPECT_EQ(16u, +list.uCount);

    SasPhyDrv a{}, b{};
    a.uDrvNumber = 1;
    std::strcpy(a.szSerialNumber, "QZD4A0010001");
    a.abSasAddress[0] = 0x50;
    a.abSasAddress[7] = 1;
    b.uDrvNumber = 2;
    std::strcpy(b.szSerialNumber, "qzs3b0020002");
    b.bType = SAS_DRIVE_TYPE_SATA;
    b.abSasAddress[0] = 0x50;
    b.abSasAddress[7] = 2;
    // InsertPhyDrv links the records themselves and makes no copies, as the later comparisons with
    // &a and &b show. They live on the stack, so this list must not be passed to a freeing
    // function.
    SasPhyDrv* head = InsertPhyDrv(InsertPhyDrv(nullptr, &b), &a);
    const uint8_t byAddress[8] = {0x50, 0, 0, 0, 0, 0, 0, 1};
    const uint8_t none[8] = {};
    EXPECT_EQ(&a, FindPhyDrvByName(head, byAddress, "x", 1));
    const uint8_t elsewhere[8] = {0x50, 0, 0, 0, 0, 0, 0, 9};
    EXPECT_EQ(&b, FindPhyDrvByName(head, elsewhere, " QZS3 B002 0002 ", 16))
        << "a SATA drive matches by serial";
    // For a drive that isn't SATA a different address outweighs an equal serial. The SATA drive
    // above is found by serial despite its different address, with blanks and letter case ignored.
    EXPECT_EQ(nullptr, FindPhyDrvByName(head, elsewhere, "QZD4A0010001", 12)) << "addresses differ";
    EXPECT_EQ(&a, FindPhyDrvByName(head, none, "QZD4A001 0001", 13));
    EXPECT_EQ(nullptr, FindPhyDrvByName(head, none, "QZD4A0019999", 12));
    EXPECT_EQ(&a, head);
    // A serial of blanks is no serial: it names no drive, not even one that
    // has no serial either.
    SasPhyDrv c{};
    c.uDrvNumber = 3;
    head = InsertPhyDrv(head, &c);
    EXPECT_EQ(nullptr, FindPhyDrvByName(head, none, "                ", 16));
    EXPECT_EQ(nullptr, FindPhyDrvByName(head, none, "", 0));
}

TEST(SasTexts, BlanksAndHexadecimal) {
    char text[16] = "Mk4 SAS   ";
    RemoveTrailingBlanks(text);
    EXPECT_STREQ("Mk4 SAS", text);
    // Room for five characters and the terminator, so the sixth letter is cut off.
    char out[6];
    RemoveLeadingBlanks(out, sizeof out, " A B C D E F", 12);
    EXPECT_STREQ("ABCDE", out) << "every blank, cut to the output";
    const uint8_t bytes[] = {0x50, 0x0A, 0xFF};
    // Two digits for each of the three bytes, plus the terminator.
    char hex[7];
    HexArrayToString(hex, bytes, 3);
    EXPECT_STREQ("500AFF", hex);
    EXPECT_EQ(0x01020304u, ReorderDword(0x04030201u));
    EXPECT_EQ(0x0102030405060708ULL, ReorderUlongLong(0x0807060504030201ULL));
    // The names are padded to 16 characters, the width of the product field in an inquiry. The
    // third one shares its first 11 characters with the second and is still refused, so the check
    // must look beyond the common prefix.
    EXPECT_EQ(1, CheckTBMSupported("TBM-A2000 Mk1   "));
    EXPECT_EQ(1, CheckTBMSupported("TBM-X9000-SAS   "));
    EXPECT_EQ(0, CheckTBMSupported("TBM-X9000-S     "));
    EXPECT_EQ(0, CheckTBMSupported("SAS Bay Mk2     "));
}

}  // namespace
