// The six records, field by field, on the reference servers and on fixtures
// for the board layout and each processor layout.
#include "ResMemFixtures.h"

using namespace restest;

namespace {

// The numbers asked for and those carried back are kept apart because they can differ: a DIMM that
// does not exist can be answered with an empty entry numbered 0/0.
struct DimmExpect {
    int board, dimm;                   // the numbers asked for
    uint32_t recordBoard, recordDimm;  // what the records carry back
    uint32_t present, health, sizeMB, speed;
    const char* locator;
    const char* part;
};

// Reads the status and the configuration record for the same pair of numbers and checks that both
// carry the same board and DIMM. A failed ASSERT leaves only this helper, so the caller goes on to
// its next DIMM; the trace names the pair that failed.
void expectDimm(ResMemory& m, const DimmExpect& e) {
    SCOPED_TRACE(std::to_string(e.board) + "/" + std::to_string(e.dimm));
    _RESMEM_DIMM_STATUS s;
    ASSERT_EQ(m.MemoryGeneric(s, e.board, e.dimm), 1);
    EXPECT_EQ(s.board, e.recordBoard);
    EXPECT_EQ(s.dimm, e.recordDimm);
    EXPECT_EQ(s.health, e.health);
    _RESMEM_DIMM_CONFIG c;
    ASSERT_EQ(m.MemoryGeneric(c, e.board, e.dimm), 1);
    EXPECT_EQ(c.board, e.recordBoard);
    EXPECT_EQ(c.dimm, e.recordDimm);
    EXPECT_EQ(c.present, e.present);
    EXPECT_EQ(c.sizeMB, e.sizeMB);
    EXPECT_EQ(c.speed, e.speed);
    // Compared through text() with the field's size, because a text as long as its field has no
    // terminating zero.
    EXPECT_EQ(text(c.deviceLocator, sizeof c.deviceLocator), e.locator);
    EXPECT_EQ(text(c.partNumber, sizeof c.partNumber), e.part);
}

// The base constructor copies the reference server before the test body runs, so start() finds its
// SMBIOS table, memory model and BMC sensors in place.
class StandardServer : public ResMemTest {
protected:
    StandardServer() : ResMemTest(referenceServer("standard")) {}
};

// Same arrangement as StandardServer, with the larger reference server: four processors of twelve
// slots, three of them populated.
class PartitionableServer : public ResMemTest {
protected:
    PartitionableServer() : ResMemTest(referenceServer("partitionable")) {}
};

}  // namespace

TEST_F(StandardServer, Records) {
    ResMemory& m = start();
    EXPECT_EQ(m.managementProcessor, 0);
    EXPECT_EQ(m.reportingStyle(), 1);  // the "Memory Status" sensor
    const _RESMEM_CONFIG c = config(m);
    EXPECT_EQ(c.layout, 1);
    EXPECT_EQ(c.boardCount, 2u);
    EXPECT_EQ(c.dimmsPerBoard, 4u);
    EXPECT_EQ(c.advancedEccSupported, 1u);
    EXPECT_EQ(c.advancedEccActive, 1u);
    EXPECT_EQ(c.advancedEccConfigured, 1u);
    EXPECT_EQ(c.onlineSpareSupported, 1u);
    EXPECT_EQ(c.intraSocketMirrorSupported, 1u);
    EXPECT_EQ(c.intraSocketMirrorActive, 0u);
    // The fields are unsigned, so a zero sum means that each one is zero, short of a wraparound.
    EXPECT_EQ(c.raidSupported + c.lockstepSupported + c.mirroredSupported + c.onlineSpareActive, 0u);

    const _RESMEM_STATUS s = status(m);
    EXPECT_EQ(s.condition, 11u);  // raw status 0 under Advanced ECC
    EXPECT_EQ(s.speed, 2133u);
    // The two DIMMs of processor 1, 16384 + 65536 MB. All of it is available, as no spare or
    // mirror is active.
    EXPECT_EQ(s.installedMB, 81920u);
    EXPECT_EQ(s.availableMB, 81920u);
    EXPECT_EQ(s.spareMB, 0u);
    EXPECT_EQ(s.voltage, 1200);

    // Board 0 is answered with 1 but has no slots and all values zero, whereas board 2 is a real
    // board without DIMMs: presence 1, four slots. Presence 2 means that memory is installed.
    const struct {
        int board;
        uint32_t presence, installed, slots;
    } boards[] = {{0, 0, 0, 0}, {1, 2, 81920, 4}, {2, 1, 0, 4}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.board);
        _RESMEM_CART_STATUS st;
        ASSERT_EQ(m.MemoryGeneric(st, b.board), 1);
        EXPECT_EQ(st.board, static_cast<uint32_t>(b.board));
        EXPECT_EQ(st.presenceState, b.presence);
        // An empty board has health 6 as well, so health alone does not tell whether memory is
        // installed; presenceState does.
        EXPECT_EQ(st.health, b.board ? 6u : 0u);
        EXPECT_EQ(st.flagA + st.flagB, 0u);
        for (uint8_t fill : st.fillBytes) EXPECT_EQ(fill, 0xFF);
        _RESMEM_CARTRIDGE_CONFIG cc;
        ASSERT_EQ(m.MemoryGeneric(cc, b.board), 1);
        EXPECT_EQ(cc.installedMB, b.installed);
        EXPECT_EQ(cc.availableMB, b.installed);
        EXPECT_EQ(cc.dimmSlots, b.slots);
        EXPECT_EQ(cc.ownerNumber, 0u);
    }

    // An empty slot differs from a slot that does not exist. Processor 2's DIMM 1 keeps its own
    // numbers and locator with present 0, while the missing DIMM 2 of processor 1 comes back with
    // zeros and empty texts.
    const DimmExpect dimms[] = {
        {1, 1, 1, 1, 1, 2, 16384, 2133, "PROC 1 DIMM 1", "726719-S21"},
        {1, 4, 1, 4, 1, 2, 65536, 2400, "PROC 1 DIMM 4", "809085-S21"},
        // no DIMM 2 on processor 1: the empty entry after the last slot
        {1, 2, 0, 0, 0, 0, 0, 0, "", ""},
        {2, 1, 2, 1, 0, 0, 0, 0, "PROC 2 DIMM 1", ""},
    };
    for (const DimmExpect& d : dimms) expectDimm(m, d);

    _RESMEM_DIMM_CONFIG big;
    ASSERT_EQ(m.MemoryGeneric(big, 1, 4), 1);
    EXPECT_EQ(big.formFactor, 9u);
    EXPECT_EQ(big.memoryType, 26u);
    EXPECT_EQ(big.configuredClockSpeed, 2133u);
    EXPECT_EQ(big.dataWidth, 64u);
    EXPECT_EQ(big.totalWidth, 72u);
    EXPECT_EQ(text(big.serialNumber, 32), "00000002");
    EXPECT_EQ(text(big.manufacturer, 32), "QZX Memory");
    EXPECT_EQ(big.interleavePosition, 2u);
    EXPECT_EQ(big.partitionRowPosition, 1u);
    EXPECT_EQ(big.kelvoMemory, 2);
    EXPECT_EQ(big.lrDimm, 1);
    EXPECT_EQ(big.minVoltage, 1200);
    EXPECT_EQ(big.rank, 4);
    EXPECT_EQ(big.memoryTypeDetails, 0x2080);
    EXPECT_EQ(big.spdValid, 1u);
    // The expected image comes from the simulated memory document, so the test follows the model's
    // data. The size is asserted first: an empty image would make std::equal succeed without
    // comparing anything, and a longer one would read past the 256 bytes expected here.
    const auto image = vrksim::memory::spd(*vrksim::memory::document(), 1, 4);
    ASSERT_EQ(image.size(), 256u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), big.spd));
    EXPECT_EQ(big.spdDetail0 + big.spdDetail1 + big.spdDetail2, 0u);  // DDR4: no details
}

TEST_F(PartitionableServer, Records) {
    ResMemory& m = start();
    EXPECT_EQ(m.managementProcessor, 1);
    EXPECT_EQ(m.reportingStyle(), 1);
    const _RESMEM_CONFIG c = config(m);
    EXPECT_EQ(c.layout, 1);
    EXPECT_EQ(c.boardCount, 4u);
    EXPECT_EQ(c.dimmsPerBoard, 12u);
    EXPECT_EQ(c.advancedEccActive, 1u);
    EXPECT_EQ(c.advancedEccConfigured, 1u);
    // Four flags that add up to 4, each being 0 or 1, means that all four are supported.
    EXPECT_EQ(c.spareRankSupported + c.spareChannelSupported + c.intraSocketMirrorSupported +
                  c.interSocketMirrorSupported,
              4u);
    EXPECT_EQ(c.spareRankActive + c.intraSocketMirrorActive, 0u);
    const _RESMEM_STATUS s = status(m);
    EXPECT_EQ(s.condition, 11u);
    // Three processors with twelve DIMMs of 32768 MB each, 1179648 MB in all. The fourth processor
    // adds only empty slots.
    EXPECT_EQ(s.installedMB, 36u * 32768u);
    EXPECT_EQ(s.availableMB, 36u * 32768u);
    EXPECT_EQ(s.speed, 2400u);
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        _RESMEM_CART_STATUS st;
        ASSERT_EQ(m.MemoryGeneric(st, p), 1);
        EXPECT_EQ(st.presenceState, p <= 3 ? 2u : 1u);
        EXPECT_EQ(st.health, 6u);
        _RESMEM_CARTRIDGE_CONFIG cc;
        ASSERT_EQ(m.MemoryGeneric(cc, p), 1);
        EXPECT_EQ(cc.dimmSlots, 12u);
        EXPECT_EQ(cc.installedMB, p <= 3 ? 12u * 32768u : 0u);
    }
    // All 48 slots must be answered, the empty ones included; the count then separates them, 3 *
    // 12 = 36 present.
    int present = 0;
    for (int p = 1; p <= 4; ++p) {
        for (int d = 1; d <= 12; ++d) {
            _RESMEM_DIMM_CONFIG dc;
            ASSERT_EQ(m.MemoryGeneric(dc, p, d), 1);
            present += static_cast<int>(dc.present);
            EXPECT_EQ(dc.spdValid, p <= 3 ? 1u : 0u);
        }
    }
    EXPECT_EQ(present, 36);
    expectDimm(m, {3, 12, 3, 12, 1, 2, 32768, 2400, "1/2/1/00C", "846740-S21"});
    // The empty slot still has its locator from the SMBIOS table, so a user can be told where it
    // is.
    expectDimm(m, {4, 10, 4, 10, 0, 0, 0, 0, "1/2/2/00A", ""});
}

// ---- fixtures for the layouts ------------------------------------------------------------

namespace {

class Layouts : public ResMemTest {
protected:
    // Two boards on memory arrays off the system board, 202 records without
    // a processor: the board layout.
    Table boardLayout() const {
        Table t;
        t.arrays = {memoryArray(0x1000, 4, 2), memoryArray(0x1001, 4, 2)};
        Dimm a, b, c;
        // The handles must be distinct, since the records of types 202, 20 and 232 refer to their
        // DIMM by the type 17 handle.
        a.board = 1, a.dimm = 1, a.processorByte = false, a.handle = 0x1100, a.locator = "Board 1 DIMM 1";
        b.board = 1, b.dimm = 2, b.processorByte = false, b.handle = 0x1101, b.locator = "Board 1 DIMM 2";
        c.board = 2, c.dimm = 1, c.processorByte = false, c.handle = 0x1102, c.locator = "Board 2 DIMM 1";
        t.dimms = {a, b, c};
        return t;
    }
};

}  // namespace

TEST_F(Layouts, BoardLayout) {
    writeTable(server, boardLayout());
    memory(
        {{"romDriver", true},
         {"activeMode", 1},
         {"boards",
          {{"1", {{"status", 0}, {"flags", {0, 1, 0, 0}}}}, {"2", {{"status", 4}, {"flags", {0, 0, 1, 0}}}}}},
         {"modules",
          {{"1/1", module(spdImage(1))}, {"1/2", module(spdImage(2))}, {"2/1", module({}, 0, 0)}}}});
    ResMemory& m = start();
    const _RESMEM_CONFIG c = config(m);
    EXPECT_EQ(c.layout, 0);
    EXPECT_EQ(c.boardCount, 2u);
    EXPECT_EQ(c.dimmsPerBoard, 2u);
    // Installed and available differ on board 2, whose only module has usage 0: its 8192 MB count
    // as installed, with 0 available. Board 1 has two modules in use, 2 * 8192 = 16384 for both.
    const struct {
        int board;
        uint32_t presence, flagA, flagB, health, installed, available;
    } boards[] = {{1, 2, 1, 1, 6, 16384, 16384}, {2, 2, 0, 0, 6, 8192, 0}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.board);
        _RESMEM_CART_STATUS st;
        ASSERT_EQ(m.MemoryGeneric(st, b.board), 1);
        EXPECT_EQ(st.presenceState, b.presence);
        EXPECT_EQ(st.flagA, b.flagA);
        EXPECT_EQ(st.flagB, b.flagB);
        EXPECT_EQ(st.health, b.health);
        _RESMEM_CARTRIDGE_CONFIG cc;
        ASSERT_EQ(m.MemoryGeneric(cc, b.board), 1);
        EXPECT_EQ(cc.installedMB, b.installed);
        EXPECT_EQ(cc.availableMB, b.available);
    }
    // Board numbers stay the caller's on the board layout; a module not in
    // use is present but not counted as usable (health 1).
    expectDimm(m, {1, 2, 1, 2, 1, 2, 8192, 2400, "Board 1 DIMM 2", "700001-S21"});
    expectDimm(m, {2, 1, 2, 1, 1, 1, 8192, 2400, "Board 2 DIMM 1", "700001-S21"});
    _RESMEM_DIMM_CONFIG d;
    ASSERT_EQ(m.MemoryGeneric(d, 1, 2), 1);
    EXPECT_EQ(d.boardNumber, 0u);
    EXPECT_EQ(d.spdValid, 1u);
    // With seed 2, byte 0 is 2 and byte 255 is (255 + 2) & 0xFF = 1, so both ends of the image are
    // known to be copied.
    EXPECT_EQ(d.spd[0], 2);
    EXPECT_EQ(d.spd[255], 1);
    ASSERT_EQ(m.MemoryGeneric(d, 2, 1), 1);
    EXPECT_EQ(d.spdValid, 0u);  // the model has no image for it

    // Board 10 is past the board table.
    _RESMEM_CARTRIDGE_CONFIG cc;
    // A refused request returns 0 but still fills the record: the number asked for and zeros, not
    // what the caller had in it before.
    EXPECT_EQ(m.MemoryGeneric(cc, 10), 0);
    EXPECT_EQ(cc.board, 10u);
    EXPECT_EQ(cc.dimmSlots + cc.installedMB, 0u);
    _RESMEM_CART_STATUS st;
    // A negative number is refused in the same way as one past the end.
    EXPECT_EQ(m.MemoryGeneric(st, -1), 0);
}

TEST_F(Layouts, OneSystemBoardArrayNumbersBoardsFromZero) {
    // Only the array differs from BoardLayout, location 3 in place of 4 and one array in place of
    // two, so the changed numbering comes from there and not from the DIMM records.
    Table t = boardLayout();
    t.arrays = {memoryArray(0x1000, 3, 2)};  // one array, on the system board
    writeTable(server, t);
    memory({{"romDriver", true},
            {"activeMode", 1},
            {"boards", {{"0", {{"status", 0}}}, {"1", {{"status", 0}}}}}});
    ResMemory& m = start();
    // Board 0 must have slots here, whereas on the standard server's processor layout entry 0 is
    // answered with none.
    for (int b : {0, 1}) {
        _RESMEM_CARTRIDGE_CONFIG cc;
        ASSERT_EQ(m.MemoryGeneric(cc, b), 1);
        EXPECT_EQ(cc.dimmSlots, 2u) << b;
    }
}

TEST_F(Layouts, ProcessorLayouts) {
    // Each case is a set of type 202 records, the layout they must lead to, and one DIMM followed
    // through the lookup. In the rows, 0xFF stands for a number the record does not give.
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> dimms;  // board, processor, dimm of each 202 record
        bool sensor;
        uint8_t layout;
        std::vector<uint32_t> owners;  // ownerNumber of entries 1, 2, ...
        // one DIMM asked as (entry, dimm) and what its records carry
        int entry, dimm;
        // With running numbers, processor 1 has DIMMs 1 and 2 and processor 2 has 3 and 4. Asking
        // for entry 2, DIMM 1 therefore finds the first DIMM of processor 2, and the record
        // carries 3.
        uint32_t recordBoard, recordBoardNumber, recordDimm;
    } cases[] = {
        // clang-format off
        {"DIMMs on processors", {{0xFF, 1, 1}, {0xFF, 2, 1}, {0xFF, 2, 2}}, true, 1, {0, 0}, 2, 2, 2, 0, 2},
        {"boards on processors", {{1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {4, 2, 2}}, true, 2, {1, 1, 2, 2}, 4, 2, 4, 2, 2},
        {"boards without processors", {{1, 0xFF, 1}, {2, 0xFF, 1}}, true, 4, {0, 0}, 2, 1, 2, 0xFF, 1},
        {"running numbers", {{0xFF, 1, 1}, {0xFF, 1, 2}, {0xFF, 2, 3}, {0xFF, 2, 4}}, false, 3, {0, 0}, 2, 1, 2, 0, 3},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.arrays = {memoryArray(0x1000, 3, 4)};
        json modules = json::object();
        uint16_t handle = 0x1100;
        for (const auto& [board, processor, dimm] : c.dimms) {
            Dimm d;
            d.handle = handle++;
            d.board = static_cast<uint8_t>(board);
            d.processor = static_cast<uint8_t>(processor);
            d.dimm = static_cast<uint8_t>(dimm);
            d.locator =
                "L" + std::to_string(board) + "/" + std::to_string(processor) + "/" + std::to_string(dimm);
            t.dimms.push_back(d);
            // Module data is addressed by the entry (0 with running numbers)
            // and the DIMM number.
            const int entry = c.layout == 3 ? 0 : c.layout == 1 ? processor : board;
            modules[std::to_string(entry) + "/" + std::to_string(dimm)] = module(spdImage(3));
        }
        // The table, the memory model and the sensor must all be written before start(), because
        // the layout and the reporting style are settled there.
        writeTable(server, t);
        memory({{"romDriver", true}, {"activeMode", 1}, {"modules", modules}});
        bmcSensor(c.sensor);
        ResMemory& m = start();
        const _RESMEM_CONFIG cfg = config(m);
        // The record carries only the low two bits of the layout, so layout 4 is reported as 0,
        // the same as the board layout. The store keeps the full value, which is why both are
        // checked.
        EXPECT_EQ(cfg.layout, c.layout & 3);
        EXPECT_EQ(m.storeCopy().layout, c.layout);
        for (std::size_t e = 0; e < c.owners.size(); ++e) {
            _RESMEM_CARTRIDGE_CONFIG cc;
            ASSERT_EQ(m.MemoryGeneric(cc, static_cast<int>(e + 1)), 1);
            // Entries count from 1 and the vector from 0. In the second case boards 1 and 2 belong
            // to processor 1 and boards 3 and 4 to processor 2; the other layouts report 0 for no
            // owner.
            EXPECT_EQ(cc.ownerNumber, c.owners[e]) << "entry " << e + 1;
        }
        _RESMEM_DIMM_CONFIG d;
        ASSERT_EQ(m.MemoryGeneric(d, c.entry, c.dimm), 1);
        EXPECT_EQ(d.present, 1u);
        EXPECT_EQ(d.board, c.recordBoard);
        EXPECT_EQ(d.boardNumber, c.recordBoardNumber);
        EXPECT_EQ(d.dimm, c.recordDimm);
        EXPECT_EQ(d.spdValid, 1u);
        _RESMEM_DIMM_STATUS ds;
        ASSERT_EQ(m.MemoryGeneric(ds, c.entry, c.dimm), 1);
        EXPECT_EQ(ds.health, 2u);
        const _RESMEM_STATUS s = status(m);
        // Every DIMM has the default 8192 MB, so the three DIMMs of the first case give 24576. A
        // DIMM lost or entered twice by a layout would show here.
        EXPECT_EQ(s.installedMB, 8192u * c.dimms.size());
        // The old object has to go before the next case rewrites the table and the model; start()
        // alone would drop it only after the new one is built.
        mem.reset();
    }
}

TEST_F(Layouts, SpdDetailsByMemoryType) {
    // The seed 0x80 sets the top bit in the bytes used, so that a missing mask shows. For type
    // 0x12, byte 14 is 0x8E = 142 and must come out as 14; for type 0x14, byte 4 is 0x84 and its
    // low two bits are 0.
    const struct {
        uint8_t type;
        uint32_t detail0, detail1, detail2;
    } cases[] = {
        // image byte n holds n + 0x80
        {0x12, (14 + 0x80) & 0x7F, 17 + 0x80, 18 + 0x80},
        {0x13, (14 + 0x80) & 0x7F, 17 + 0x80, 18 + 0x80},
        {0x14, (7 + 0x80) & 0x07, (4 + 0x80) & 0x03, 13 + 0x80},
        {0x18, 8, 8, 16 + 0x80},
        {0x1A, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Dimm d;
        d.type = c.type;
        oneDimm(module(spdImage(0x80)), d);
        bmcSensor(true);
        ResMemory& m = start();
        _RESMEM_DIMM_CONFIG r;
        ASSERT_EQ(m.MemoryGeneric(r, 1, 1), 1);
        EXPECT_EQ(r.spdDetail0, c.detail0);
        EXPECT_EQ(r.spdDetail1, c.detail1);
        EXPECT_EQ(r.spdDetail2, c.detail2);
        mem.reset();
    }
}

// Three lengths against the field widths: the part number (40) and the locator (70) are cut to 32
// and 64, and the serial number (32) fills its field exactly. None of them leaves room for a
// terminating zero, so readers must limit themselves to the width.
TEST_F(Layouts, TextsAsWideAsTheirFields) {
    Dimm d;
    d.part = std::string(40, 'P');
    d.serial = std::string(32, 'S');
    d.locator = std::string(70, 'L');
    d.size = 0x7FFF;
    d.ext = 131072;
    oneDimm(module(), d);
    bmcSensor(true);
    ResMemory& m = start();
    _RESMEM_DIMM_CONFIG r;
    ASSERT_EQ(m.MemoryGeneric(r, 1, 1), 1);
    EXPECT_EQ(text(r.partNumber, sizeof r.partNumber), std::string(32, 'P'));
    EXPECT_EQ(text(r.serialNumber, sizeof r.serialNumber), std::string(32, 'S'));
    EXPECT_EQ(text(r.deviceLocator, sizeof r.deviceLocator), std::string(64, 'L'));
    EXPECT_EQ(r.sizeMB, 131072u);  // 0x7FFF: the extended size holds it
}

TEST_F(Layouts, SmbiosLookups) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 2)};
    Dimm a, b;
    b.handle = 0x1101;
    b.dimm = 2;
    b.attributes = false;
    t.dimms = {a, b};
    // a second mapped-address record of DIMM 1: the last one is found
    Dimm again = a;
    again.interleave = 7;
    // structures() appends the extra records after those of all DIMMs, which makes this one the
    // last type 20 record for DIMM 1.
    t.extra = {mappedAddress(0x14F0, again)};
    writeTable(server, t);
    // The lookups work on the SMBIOS table alone, so the ROM driver is switched off.
    memory({{"romDriver", false}});
    ResMemory& m = start();
    EXPECT_EQ(m.CountSMBIOSRecordsByType(17), 2);
    // One type 20 record per DIMM and the extra one make 3; type 232 gives 1 because DIMM 2 has no
    // attributes.
    EXPECT_EQ(m.CountSMBIOSRecordsByType(20), 3);
    EXPECT_EQ(m.CountSMBIOSRecordsByType(232), 1);
    EXPECT_EQ(m.CountSMBIOSRecordsByType(202), 2);
    EXPECT_EQ(m.CountSMBIOSRecordsByType(16), 1);
    EXPECT_EQ(m.CountSMBIOSRecordsByType(1), 0);
    void* out = nullptr;
    // The index counts from 0 within the type: 1 is the second type 17 record, and 2 is already
    // past the end.
    ASSERT_EQ(m.GetSMBIOSRecordByType(17, 1, &out), 1);
    EXPECT_EQ(static_cast<DmiMemoryDevice*>(out)->handle, 0x1101);
    EXPECT_EQ(m.GetSMBIOSRecordByType(17, 2, &out), 0);
    EXPECT_EQ(m.GetSMBIOSRecordByType(4, 0, &out), 0);
    // The handle is that of the DIMM's type 17 record, and the last argument chooses which kind of
    // record referring to it is wanted. An interleave position of 7 shows that the later record
    // won; the first one has 1.
    ASSERT_EQ(m.GetSMBIOSRecordByHandle(0x1100, &out, 20), 1);
    EXPECT_EQ(static_cast<DmiMemoryDeviceMappedAddress*>(out)->interleavePosition, 7);
    // DIMM 2 has no type 232 record, so the handle is known but the answer is 0. A type 16 record
    // cannot be reached through a DIMM's handle either.
    EXPECT_EQ(m.GetSMBIOSRecordByHandle(0x1101, &out, 232), 0);
    EXPECT_EQ(m.GetSMBIOSRecordByHandle(0x1101, &out, 16), 0);
}

// Location records that name numbers past the tables, and a memory array of
// more devices than a board holds: those records are refused, nothing is
// read or written outside the tables.
TEST_F(Layouts, NumbersOutsideTheTables) {
    Table t;
    t.arrays = {memoryArray(0x1000, 4, 64)};
    Dimm good, farBoard, farDimm;
    good.board = 1, good.dimm = 2, good.processorByte = false;
    farBoard.board = 12, farBoard.dimm = 1, farBoard.processorByte = false, farBoard.handle = 0x1101;
    farDimm.board = 1, farDimm.dimm = 40, farDimm.processorByte = false, farDimm.handle = 0x1102;
    t.dimms = {good, farBoard, farDimm};
    writeTable(server, t);
    // The model does have modules at 12/1 and 1/40. If they are missing from the records, it is
    // because ResMemory refused their numbers, not because there was no data.
    memory({{"romDriver", true},
            {"activeMode", 1},
            {"boards", {{"1", {{"status", 0}}}}},
            {"modules", {{"1/2", module()}, {"12/1", module()}, {"1/40", module()}}}});
    ResMemory& m = start();
    EXPECT_TRUE(log.contains("outside the memory tables"));
    // The board count follows the highest number in the location records, even one past the table.
    // It must not be used as the limit for an index: board 12 is counted here and refused below.
    EXPECT_EQ(config(m).boardCount, 12u);
    _RESMEM_CARTRIDGE_CONFIG cc;
    EXPECT_EQ(m.MemoryGeneric(cc, 12), 0);
    ASSERT_EQ(m.MemoryGeneric(cc, 1), 1);
    EXPECT_EQ(cc.dimmSlots, 64u);
    EXPECT_EQ(cc.installedMB, 8192u);  // DIMM 2 only
    _RESMEM_DIMM_CONFIG d;
    EXPECT_EQ(m.MemoryGeneric(d, 1, 40), 0);
    EXPECT_EQ(m.MemoryGeneric(d, 1, 5), 0);  // not found among 64 slots: index 65
    ASSERT_EQ(m.MemoryGeneric(d, 1, 2), 1);
    EXPECT_EQ(d.present, 1u);
    _RESMEM_DIMM_STATUS s;
    EXPECT_EQ(m.MemoryGeneric(s, 9, 1), 0);  // board 9: 64 slots, nothing found
    EXPECT_EQ(m.MemoryGeneric(s, 12, 1), 0);
    // Looks through the log of ROM calls for a request with a board number past the table. Only
    // the module data and board status calls are checked, as bl need not hold a board in others.
    // The cast prints the number instead of a character.
    for (const romsim::RomCall& c : romsim::calls()) {
        const bool addressed = c.ax == qrv::MODULE_DATA || c.ax == qrv::BOARD_STATUS;
        EXPECT_TRUE(!addressed || c.bl <= 9) << "ROM asked for board " << int(c.bl);
    }
}

TEST_F(Layouts, ProcessorNumbersOutsideTheTable) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 2)};
    Dimm a, far;
    far.processor = 40, far.handle = 0x1101;
    t.dimms = {a, far};
    writeTable(server, t);
    memory({{"romDriver", true}, {"activeMode", 1}, {"modules", {{"1/1", module()}, {"40/1", module()}}}});
    bmcSensor(true);
    ResMemory& m = start();
    // As with boards, the count is the highest processor number found, 40, while the table ends at
    // 32. Entry 32 is still answered, as an empty one, and 33 is refused.
    EXPECT_EQ(config(m).boardCount, 40u);
    _RESMEM_CART_STATUS s;
    EXPECT_EQ(m.MemoryGeneric(s, 33), 0);
    ASSERT_EQ(m.MemoryGeneric(s, 32), 1);
    EXPECT_EQ(s.presenceState, 1u);
    // Only the DIMM of processor 1 counts; the one on processor 40 adds nothing to the total.
    EXPECT_EQ(status(m).installedMB, 8192u);
}

// Replies with every bit set: the records hold what the rules make of them,
// nothing past the tables.
TEST_F(Layouts, RepliesWithEveryBitSet) {
    Table t = boardLayout();
    writeTable(server, t);
    memory({{"romDriver", true},
            {"activeMode", "0xFFFFFFFF"},
            {"configuredMode", "0xFFFFFFFF"},
            {"capabilities", "0xFFFFFFFF"},
            {"subsystemStatus", "0xFFFFFFFF"},
            {"boards", {{"1", {{"status", "0xFFFFFFFF"}, {"flags", {1, 1, 1, 1}}}}}},
            {"mirrorGroups", {"0xFFFFFFFF", "0xFFFFFFFF", "0xFFFFFFFF", "0xFFFFFFFF", "0xFFFFFFFF"}},
            {"modules", {{"1/1", {{"rawStatus", "0xFFFFFFFF"}, {"info", {255, 255, 255}}}}}}});
    ResMemory& m = start();
    // The first event names no valid board or DIMM but is grouped, so it may concern every board;
    // the second names board 9 and DIMM 32, on a board that has no DIMMs in this table.
    vrksim::memory::pushEvent({{"type", 2}, {"subtype", 2}, {"board", 255}, {"dimm", 255}, {"group", true}});
    vrksim::memory::pushEvent({{"type", 2}, {"subtype", 2}, {"board", 9}, {"dimm", 32}});
    ASSERT_TRUE(clock.poll());
    _RESMEM_CART_STATUS s;
    ASSERT_EQ(m.MemoryGeneric(s, 1), 1);
    EXPECT_EQ(s.presenceState, 3u);
    _RESMEM_DIMM_STATUS d;
    ASSERT_EQ(m.MemoryGeneric(d, 1, 1), 1);
    EXPECT_EQ(d.health, 9u);  // degraded bit
    // Both events were drained in the one poll, so they count once.
    EXPECT_EQ(m.eventCounter(), 1);
}
