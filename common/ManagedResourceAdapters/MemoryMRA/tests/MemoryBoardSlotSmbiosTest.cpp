// The board lists from SMBIOS: the x86 build and its counting, the device
// locator formats, and the build for other machines.
#include "MemoryMRAFixtures.h"

using namespace memtest;
using restest::memoryArray;

namespace {

// x86 fixtures: no route to the ROM's memory functions (no type 212 or 219
// record, no driver).
class X86 : public MemTest {
protected:
    // The flags are cleared on a by-value copy, so a test can alter its own table and write it
    // again. This only writes the simulated server; load() has to follow before a board list sees
    // the new table.
    void table(Table t) const {
        t.romRecord = false;
        restest::writeTable(server, t);
        memory({{"romDriver", false}});
    }
    // "PROC p DIMM d" for 12 DIMMs on each of `processors` processors.
    static std::vector<Dimm> procDimms(int processors, int perProcessor = 12) {
        // The handle is taken before the push, so handles run on without a gap across processors:
        // with 12 per processor, PROC 1 DIMM 1 gets 0x1100 and PROC 2 DIMM 1 gets 0x110C. The
        // index of a DIMM is (p - 1) * perProcessor + d - 1, which the tests rely on when they
        // pick one to change.
        std::vector<Dimm> dimms;
        for (int p = 1; p <= processors; ++p) {
            for (int d = 1; d <= perProcessor; ++d) {
                Dimm x;
                x.handle = static_cast<uint16_t>(0x1100 + dimms.size());
                x.processor = static_cast<uint8_t>(p);
                x.dimm = static_cast<uint8_t>(d);
                x.locator = "PROC " + std::to_string(p) + " DIMM " + std::to_string(d);
                dimms.push_back(x);
            }
        }
        return dimms;
    }
};

}  // namespace

// With the location records left out, processor and DIMM numbers can come only from the "PROC p
// DIMM d" texts. The numbering mode is read after the list is built, because the build sets it.
TEST_F(X86, DeviceLocatorsWithoutLocationRecords) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 24)};
    t.dimms = procDimms(2);
    t.dimms[13].size = 0;  // PROC 2 DIMM 2 empty
    t.locationRecords = false;
    table(t);
    load();
    EXPECT_FALSE(gQRVDriverIsLoaded);
    MemoryBoardSlotMRA mra(logger);
    EXPECT_EQ(gMem_UseProcessorNumbers(), 1);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 2u);
    for (std::size_t b = 0; b < 2; ++b) {
        // Sixteen hex digits for the eight location bytes, and the terminating null.
        char expected[17];
        // Byte 3 carries the board number, here the processor: b = 1 gives "7AFFFF02FFFFFFFF".
        std::snprintf(expected, sizeof expected, "7AFFFF%02zXFFFFFFFF", b + 1);
        EXPECT_EQ(list[b].location, expected);
        ASSERT_EQ(list[b].sockets.size(), 12u);
        for (std::size_t d = 0; d < 12; ++d) {
            // A socket repeats its board's byte 3 and adds the DIMM number, in hex, in byte 2:
            // DIMM 12 of PROC 2 is "79FF0C02FFFFFFFF".
            std::snprintf(expected, sizeof expected, "79FF%02zX%02zXFFFFFFFF", d + 1, b + 1);
            EXPECT_EQ(list[b].sockets[d].location, expected);
        }
        // Starts as true so that the check proves the getter wrote false.
        bool hosting = true;
        mra[static_cast<unsigned>(b)].getHostingBoard(hosting);
        EXPECT_FALSE(hosting);
    }
    EXPECT_FALSE(list[1].sockets[1].populated);
    int total = 0;
    mra[1].getTotalMemory(total);
    // The emptied socket still counts among the 12 sockets but adds no memory: 11 * 8192 = 90112.
    EXPECT_EQ(total, 11 * 8192);
    std::string label;
    ASSERT_EQ(mra[0].memModuleSlots[0].getBankLabel(label), 0);
    EXPECT_EQ(label, "PROC 1 DIMM 1 Bank 0");
    unsigned short type = 0;
    ASSERT_EQ(mra[0].memModuleSlots[0].getType(type), 0);  // from the DIMM's own type 232 record
    EXPECT_EQ(type, 2);
}

// Devices are dealt out in equal groups, one per board, with the group size rounded down. Both
// ways the division can miss the real number of devices are covered: one device too many, and
// groups larger than the devices can fill.
TEST_F(X86, GroupsStopAtTheLastMemoryDevice) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 25)};
    t.dimms = procDimms(2);
    Dimm extra = t.dimms.back();
    // The copy needs a handle of its own, since the record it was copied from keeps 0x1117.
    extra.handle = 0x11F0;
    extra.locator = "PROC 1 DIMM 13";
    t.dimms.push_back(extra);  // 25 records, 2 boards: 12 each
    t.locationRecords = false;
    table(t);
    load();
    MemoryBoardSlotMRA mra(logger);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 2u);
    // 25 / 2 is 12 in whole numbers, so two boards take 24 devices and the last record lands on
    // neither.
    EXPECT_EQ(list[0].sockets.size() + list[1].sockets.size(), 24u);

    // More location records than memory devices: the last group is short.
    Table more;
    more.arrays = {memoryArray(0x1000, 3, 8)};
    more.dimms = procDimms(2, 4);
    // Each of the 8 DIMMs brings its own location record here, as locationRecords keeps its
    // default; these two raise the count to 10 without adding a memory device.
    more.extra = {restest::dimmLocation(0xCAF0, Dimm{}), restest::dimmLocation(0xCAF1, Dimm{})};
    table(more);
    load();
    MemoryBoardSlotMRA shorter(logger);
    const std::vector<Board> l2 = boards(shorter);
    ASSERT_EQ(l2.size(), 2u);
    EXPECT_EQ(l2[0].sockets.size(), 5u);  // 10 location records: 5 per board
    EXPECT_EQ(l2[1].sockets.size(), 3u);  // only 8 memory devices
}

// The locator texts hold no numbers at all, so the board and socket numbers checked here must come
// from the location records.
TEST_F(X86, LocationRecordsNumberTheBoards) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 8)};
    t.dimms = procDimms(2, 4);
    for (Dimm& d : t.dimms) d.locator = "socket with an odd name";
    table(t);
    load();
    MemoryBoardSlotMRA mra(logger);
    EXPECT_EQ(gMem_UseProcessorNumbers(), 1);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].location, "7AFFFF02FFFFFFFF");
    // Fourth DIMM of processor 2: DIMM number 04 in byte 2, processor 02 in byte 3.
    EXPECT_EQ(list[1].sockets[3].location, "79FF0402FFFFFFFF");

    // Boards numbered without processors.
    for (std::size_t i = 0; i < t.dimms.size(); ++i) {
        // A zero processor number leaves the board number as the one to use. Whole-number division
        // puts indexes 0 to 3 on board 1 and 4 to 7 on board 2.
        t.dimms[i].processor = 0;
        t.dimms[i].board = static_cast<uint8_t>(1 + i / 4);
    }
    table(t);
    load();
    MemoryBoardSlotMRA byBoard(logger);
    // The mode is global and was 1 after the first list, so this also shows that a later build
    // sets it back to 0.
    EXPECT_EQ(gMem_UseProcessorNumbers(), 0);
    EXPECT_EQ(boards(byBoard).size(), 2u);
}

// On this family both the locator and the bank locator are four numbers with slashes, and the
// boards are told apart by keys made from them. Two arrays of 12 devices should give two boards,
// and a table with neither arrays nor bank locators should give none.
TEST_F(X86, PartitionableFamilyKeysAndNoBoards) {
    Table t;
    t.family = "1EF7PID47110010";
    t.locationRecords = false;
    for (int s = 1; s <= 2; ++s) {
        t.arrays.push_back(memoryArray(static_cast<uint16_t>(0x1000 + s), 3, 12));
        for (int d = 1; d <= 12; ++d) {
            Dimm x;
            x.handle = static_cast<uint16_t>(0x1100 + t.dimms.size());
            char text[32];
            // The last part is the DIMM number in three hex digits, so DIMM 12 is written "00C".
            std::snprintf(text, sizeof text, "1/2/%d/%03X", s, d);
            x.locator = text;
            // Three DIMMs share a bank: DIMMs 1 to 3 give bank 1, and DIMMs 10 to 12 give bank 4.
            std::snprintf(text, sizeof text, "1/2/%d/%d", s, (d - 1) / 3 + 1);
            x.bank = text;
            // the type 232 records come in reverse order: each DIMM finds its own
            x.voltage = static_cast<uint16_t>(1100 + t.dimms.size());
            // Every DIMM gets a voltage of its own, from 1100 to 1123, so a voltage read back
            // tells which DIMM's record it came from.
            x.minVoltage = x.voltage;
            t.dimms.push_back(x);
        }
    }
    // Only the devices are reversed; the arrays keep their order. Socket 2 therefore comes first
    // in the table, and its board is expected first in the list.
    std::reverse(t.dimms.begin(), t.dimms.end());
    table(t);
    load();
    EXPECT_TRUE(memoryMRA_isKorrowind());
    MemoryBoardSlotMRA mra(logger);
    // The locator parts 1/2/2 give 1220 and 1/2/1 give 1210.
    EXPECT_EQ(gMemBoard, (std::vector<unsigned int>{1220, 1210}));
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].location, "71FFFF0202FF0001");  // bank bytes, then the board number
    for (std::size_t b = 0; b < 2; ++b) {
        for (const MemoryMRAMemModuleSlotObject& s : mra[static_cast<unsigned>(b)].memModuleSlots) {
            std::string label;
            s.getBankLabel(label);
            unsigned int volts = 0;
            ASSERT_EQ(s.getMinVoltage(volts), 0);
            physloc_t l = BMC_physloc_NULL;
            ASSERT_EQ(s.getSlotPhysLoc(l), 0);
            // Works back from the location to the DIMM's place in the building loop. Socket 2,
            // DIMM 12 gives 1100 + 12 + 11 = 1123, the voltage set when 23 DIMMs were already in
            // the list. Matching by record order instead of by DIMM would fail here.
            const int socket = l.byte[3], dimm = l.byte[2] * 16 + l.byte[1];
            EXPECT_EQ(volts, 1100u + static_cast<unsigned>((socket - 1) * 12 + dimm - 1)) << label;
        }
    }
    bool hosting = true;
    mra[0].getHostingBoard(hosting);
    EXPECT_FALSE(hosting);

    // Neither arrays nor bank locators: no board at all.
    Table none;
    none.family = "1EF7PID47110010";
    none.locationRecords = false;
    Dimm d;
    d.bank = "";
    d.locator = "1/1/1/001";  // nor a "word number word number" locator
    none.dimms = {d};
    table(none);
    load();
    MemoryBoardSlotMRA empty(logger);
    EXPECT_EQ(empty.GetCount(), 0u);
    MemoryMRAMemBoardSlotObject out;
    // With an empty list the first read returns 2 and not 0.
    EXPECT_EQ(empty.getFirstData(false, out), 2);
}

// One locator has a first word of 40 letters, the other a number too large for 32 bits. Both must
// be treated as texts that do not fit the format, with an error in the log, while the readable
// first record still yields the board.
TEST_F(X86, OverlongLocatorsCountAsNoMatch) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 3)};
    t.dimms = procDimms(1, 3);
    t.dimms[1].locator = std::string(40, 'P') + " 7 DIMM 2";
    t.dimms[2].locator = "PROC 99999999999999 DIMM 3";
    t.locationRecords = false;
    table(t);
    load();
    MemoryBoardSlotMRA mra(logger);
    EXPECT_EQ(mra.GetCount(), 1u);  // the counts come from the first record
    EXPECT_TRUE(log.contains("ERROR: Unexpected string format in Type17 deviceLocator!"));
}

// ---- the device locator formats --------------------------------------------------------

namespace {

// One call of parseDimmLocator: the locator and bank texts and the counter go in; the return value
// and both locations, as 16 hex digits, are expected back.
struct LocatorCase {
    const char* locator;
    const char* bank;
    unsigned short counter;
    bool result;
    const char* socket;
    const char* board;
};

}  // namespace

TEST(DimmLocator, Formats) {
    // The digits of the text are taken as hex, so "DIMM 11" gives byte 0x11. The counter supplies
    // the board number only when the text names none: "DIMM 0A" with counter 1 is on board 01, but
    // "Board 2, DIMM 05" stays on 02. A three-digit slot is split: in "Slot 1A3" the 1A goes to
    // byte 2 and the 3 to byte 1. With a riser, the riser number fills byte 3 and the CPU number
    // is dropped; with a blade, byte 3 is the CPU and byte 4 the blade. A cell's DIMM digit and
    // bank share byte 2, B and 4 giving B4.
    const LocatorCase cases[] = {
        {"DIMM 0A", "", 1, true, "79FF0A01FFFFFFFF", "7AFFFF01FFFFFFFF"},
        {"Board 2, DIMM 05", "", 1, true, "79FF0502FFFFFFFF", "7AFFFF02FFFFFFFF"},
        {"BOARD 3, DIMM 11", "", 0, true, "79FF1103FFFFFFFF", "7AFFFF03FFFFFFFF"},
        {"CPU 1, Riser 2, Slot 1A3", "", 0, true, "79031A02FFFFFFFF", "7AFFFF02FFFFFFFF"},
        {"Riser 4, CPU 2,Slot 012", "", 0, true, "79020104FFFFFFFF", "7AFFFF04FFFFFFFF"},
        {"Blade 3, CPU 1, Slot 102", "", 0, true, "7902100103FFFFFF", "7AFFFFFF03FFFFFF"},
        {"Cell 1 Dimm 0B", "4", 0, true, "79FFB4FF01FFFFFF", "7AFFFFFF01FFFFFF"},
        // the cell's bank locator does not read: the locations built so far stay
        {"Cell 1 Dimm 0B", "Z", 0, false, "79FFFFFF01FFFFFF", "7AFFFFFF01FFFFFF"},
        {"Slot 3", "", 0, false, "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF"},
        {"DIMM", "", 0, false, "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF"},
    };
    for (const LocatorCase& c : cases) {
        SCOPED_TRACE(c.locator);
        restest::Dimm d;
        d.locator = c.locator;
        d.bank = c.bank;
        Logger logger("test");
        SmBios smbios(logger);
        const auto image = smbiostest::image(std::vector<smbiostest::Structure>{restest::memoryDevice(d)});
        ASSERT_EQ(smbios.scanImage(image.data(), image.size()), 0);
        std::vector<DmiMemoryDevice*> devices;
        smbios.getMemoryDevices(devices);
        physloc_t socket, board;
        EXPECT_EQ(parseDimmLocator(c.counter, devices[0], &socket, &board), c.result);
        // The locations are compared after a false result too. Both variables start without a
        // value, so the call itself has to fill them, with FF in every byte when nothing could be
        // read.
        EXPECT_EQ(hex(socket), c.socket);
        EXPECT_EQ(hex(board), c.board);
    }
}

// ---- other machines: SMBIOS, then the BMC -----------------------------------------------

namespace {

// Writes the same kind of table as the x86 fixture, with the machine name changed as well; that
// name is what leads the library to the other build.
class OtherMachine : public MemTest {
protected:
    void table(Table t) const {
        t.romRecord = false;
        restest::writeTable(server, t);
        memory({{"romDriver", false}});
        machine("ia64");
    }
};

}  // namespace

// Board numbers in the locator texts group the devices: two on board 1 and one on board 2. The
// differing types and speeds of b and c check the conversions of this build.
TEST_F(OtherMachine, LocatorsMakeTheBoards) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 3)};
    Dimm a, b, c;
    a.locator = "Board 1, DIMM 01", a.bank = "";
    b.locator = "Board 1, DIMM 02", b.handle = 0x1101, b.bank = "", b.type = 1, b.typeDetail = 0x0080,
    b.speed = 1333;
    c.locator = "Board 2, DIMM 01", c.handle = 0x1102, c.bank = "", c.type = 1, c.typeDetail = 0,
    c.speed = 800;
    t.dimms = {a, b, c};
    t.locationRecords = false;
    table(t);
    load();
    MemoryBoardSlotMRA mra(logger);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].location, "7AFFFF01FFFFFFFF");
    EXPECT_EQ(list[0].sockets.size(), 2u);
    EXPECT_EQ(list[1].sockets.size(), 1u);
    unsigned short type = 0;
    unsigned int speed = 0;
    mra[0].memModuleSlots[1].getMemoryType(type);
    EXPECT_EQ(type, 24);  // SMBIOS "Other" with the registered bit
    mra[0].memModuleSlots[1].getSpeed(speed);
    EXPECT_EQ(speed, 0u);  // 1000 / 1333, no lower bound here
    mra[1].memModuleSlots[0].getMemoryType(type);
    // Same SMBIOS type as the module before, but with no detail bits set, so the type stays 1.
    EXPECT_EQ(type, 1);
    mra[1].memModuleSlots[0].getSpeed(speed);
    // 1000 / 800 in whole numbers.
    EXPECT_EQ(speed, 1u);
    int total = 0;
    mra[1].getTotalMemory(total);
    // Board 2 holds a single module, yet reports 24576, the sum of all three.
    EXPECT_EQ(total, 3 * 8192);  // the array's sum goes to its last board
    EXPECT_TRUE(log.contains("Entering RebuildList (BMC)"));
}

// An unreadable locator does not stop the build. It is logged, and the device is then either
// skipped, when there is no board to put it on, or listed on a board without a location.
TEST_F(OtherMachine, DevicesWithoutABoard) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 3)};
    Dimm a, b, c;
    a.locator = "nothing to read";
    b.locator = "DIMM 02", b.handle = 0x1101, b.bank = "";
    c.locator = "still nothing", c.handle = 0x1102;
    t.dimms = {a, b, c};
    t.locationRecords = false;
    table(t);
    load();
    MemoryBoardSlotMRA mra(logger);
    EXPECT_TRUE(log.contains("Error in parsing SMBIOS Memory Module Locator: nothing to read"));
    EXPECT_TRUE(log.contains("has no memory board to be placed on; skipped"));
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 2u);  // board 0 of "DIMM 02", then one without a location
    // "DIMM 02" names no board, so the number in byte 3 is the counter, still 0.
    EXPECT_EQ(list[0].location, "7AFFFF00FFFFFFFF");
    EXPECT_EQ(list[1].location, "");
    ASSERT_EQ(list[1].sockets.size(), 1u);
    EXPECT_EQ(list[1].sockets[0].location, "");
}
