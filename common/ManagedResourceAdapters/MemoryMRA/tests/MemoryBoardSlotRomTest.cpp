// The board list from the resilient-memory records, on both reference
// servers and on fixtures for the ROM's cases, and the tables it uses.
#include "MemoryMRAFixtures.h"
#include "MemoryMRATables.h"

using namespace memtest;

namespace {

// The reference server whose boards are numbered by processor and have no enclosure or blade in
// their locations.
class StandardBoards : public MemTest {
protected:
    StandardBoards() : MemTest(restest::referenceServer("standard")) {}
};

// The reference server with blades, whose locators give enclosure, blade and socket.
class PartitionableBoards : public MemTest {
protected:
    PartitionableBoards() : MemTest(restest::referenceServer("partitionable")) {}
};

}  // namespace

// Each processor is listed as a board with its four DIMM sockets, filled or not. The first part
// checks the layout, the second the fields of board 1 and of its fourth DIMM.
TEST_F(StandardBoards, TwoProcessorsOfFourSockets) {
    load();
    MemoryBoardSlotMRA mra(logger);
    EXPECT_EQ(gMem_UseProcessorNumbers(), 1);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 2u);
    const char* boardLocations[] = {"7AFFFF01FFFFFFFF", "7AFFFF02FFFFFFFF"};
    for (std::size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(list[b].location, boardLocations[b]);
        EXPECT_EQ(list[b].numberResult, 0);
        EXPECT_EQ(list[b].number, b + 1);
        ASSERT_EQ(list[b].sockets.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            char expected[17];
            // Byte 2 is the DIMM and byte 3 the processor, both from 1: the third socket of
            // processor 1 is 79FF0301FFFFFFFF. The buffer holds 16 digits and the terminator.
            std::snprintf(expected, sizeof expected, "79FF%02zX%02zXFFFFFFFF", k + 1, b + 1);
            EXPECT_EQ(list[b].sockets[k].location, expected) << k;
            // Modules sit only in sockets 1 and 4 of processor 1, with 16384 and 65536 MB; the
            // board's total below, 81920, is their sum.
            const bool filled = b == 0 && (k == 0 || k == 3);
            EXPECT_EQ(list[b].sockets[k].populated, filled) << k;
        }
    }
    EXPECT_EQ(list[0].sockets[0].capacity, 16384u);
    EXPECT_EQ(list[0].sockets[3].capacity, 65536u);

    MemoryMRAMemBoardSlotObject& board = mra[0];
    unsigned short u16;
    // Starts as the opposite of the expected value, so a getter that leaves it alone is noticed.
    bool hosting = true;
    int total = 0;
    VRK::removalConditions removal;
    ASSERT_EQ(board.getHostingBoard(hosting), 0);
    EXPECT_FALSE(hosting);
    ASSERT_EQ(board.getLocked(u16), 0);
    EXPECT_EQ(u16, 3);
    ASSERT_EQ(board.getRemovalConditions(removal), 0);
    EXPECT_EQ(removal, VRK::REMOVAL_WHEN_OFF);
    ASSERT_EQ(board.getTotalMemory(total), 0);
    EXPECT_EQ(total, 81920);
    unsigned char proc;
    EXPECT_EQ(board.getProcNumber(proc), 1);  // no owner on this layout

    // Index 3 is DIMM 4, one of the two filled sockets, so its module fields are set.
    const MemoryMRAMemModuleSlotObject& dimm4 = board.memModuleSlots[3];
    std::string text;
    unsigned int u32;
    std::vector<unsigned char> spd;
    std::vector<unsigned short> status;
    ASSERT_EQ(dimm4.getBankLabel(text), 0);
    EXPECT_EQ(text, "PROC 1 DIMM 4");
    ASSERT_EQ(dimm4.getPartNumber(text), 0);
    EXPECT_EQ(text, "809085-S21");
    ASSERT_EQ(dimm4.getMaxMemSpeed(u32), 0);
    EXPECT_EQ(u32, 2400u);
    ASSERT_EQ(dimm4.getSpeed(u32), 0);
    EXPECT_EQ(u32, 1u);  // 1000 / 2400, at least 1
    ASSERT_EQ(dimm4.getTechnology(u16), 0);
    EXPECT_EQ(u16, 9);  // registered, load reduced
    ASSERT_EQ(dimm4.getType(u16), 0);
    EXPECT_EQ(u16, 2);
    ASSERT_EQ(dimm4.getRank(u16), 0);
    EXPECT_EQ(u16, 4);
    ASSERT_EQ(dimm4.getFormFactor(u16), 0);
    EXPECT_EQ(u16, 8);
    ASSERT_EQ(dimm4.getMemoryType(u16), 0);
    EXPECT_EQ(u16, 26);
    ASSERT_EQ(dimm4.getInterleavePosition(u32), 0);
    EXPECT_EQ(u32, 2u);
    ASSERT_EQ(dimm4.getSpd(spd), 0);
    EXPECT_EQ(spd.size(), 256u);
    EXPECT_EQ(spd[2], 0x0C);  // DDR4
    ASSERT_EQ(dimm4.getOperationalStatus(status), 0);
    EXPECT_EQ(status, (std::vector<unsigned short>{2}));
    EXPECT_EQ(board.memModuleSlots[1].getOperationalStatus(status), 1);  // an empty socket: no module status
    EXPECT_EQ(board.memModuleSlots[1].getSlotOperationalStatus(status), 0);
}

// Boards are numbered through the whole server, whereas sockets restart on each blade. The two
// numberings meet in the locations, so a board and its DIMMs can differ in byte 3.
TEST_F(PartitionableBoards, FourProcessorsOfTwelveSockets) {
    load();
    EXPECT_TRUE(memoryMRA_isKorrowind());
    MemoryBoardSlotMRA mra(logger);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 4u);
    // Processor sockets 1/1/1, 1/1/2, 1/2/1, 1/2/2 (enclosure/blade/socket)
    // from the locators; each DIMM socket is numbered by its DIMM in byte
    // 2 alone, the fourth board's empty ones too.
    const int blade[] = {1, 1, 2, 2}, socket[] = {1, 2, 1, 2};
    int modules = 0;
    for (std::size_t b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        char expected[17];
        // The third board (b = 2) is on blade 2, so its location is 7AFFFF0302FF0001 and its
        // number 2 * 10 + 3 = 23.
        std::snprintf(expected, sizeof expected, "7AFFFF%02zX%02XFF0001", b + 1, blade[b]);
        EXPECT_EQ(list[b].location, expected);
        EXPECT_EQ(list[b].number, blade[b] * 10 + b + 1);
        ASSERT_EQ(list[b].sockets.size(), 12u);
        for (int d = 1; d <= 12; ++d) {
            // Byte 3 is the socket on the blade, not the board number: DIMM 10 of the third board
            // is 79FF0A0102FF0001.
            std::snprintf(expected, sizeof expected, "79FF%02X%02X%02XFF0001", d, socket[b], blade[b]);
            EXPECT_EQ(list[b].sockets[static_cast<std::size_t>(d - 1)].location, expected) << d;
            modules += list[b].sockets[static_cast<std::size_t>(d - 1)].populated;
        }
    }
    // Three boards of twelve modules each; the fourth has sockets but no modules.
    EXPECT_EQ(modules, 36);
    unsigned short number;
    ASSERT_EQ(mra[2].memModuleSlots[9].getSocketNumber(number), 0);
    EXPECT_EQ(number, 10);
}

namespace {

class RomCases : public MemTest {};

}  // namespace

// Board 0 reports memory but none of its DIMM records can be read: it is
// listed without sockets and one more board is visited.
TEST_F(RomCases, BoardZeroWithoutDimmRecords) {
    Table t;
    t.arrays = {restest::memoryArray(0x1000, 3, 64), restest::memoryArray(0x1001, 4, 2)};
    Dimm a, b;
    // With the processor byte off, boards are not numbered by processor, hence the expected 0 from
    // gMem_UseProcessorNumbers below.
    a.board = 1, a.processorByte = false;
    b.board = 2, b.processorByte = false, b.handle = 0x1101;
    t.dimms = {a, b};
    restest::writeTable(server, t);
    // Modules are keyed "board/DIMM". All three boards answer with a status, but there is no entry
    // under board 0, which is what makes its DIMM records unreadable.
    memory({{"romDriver", true},
            {"activeMode", 1},
            {"boards", {{"0", {{"status", 0}}}, {"1", {{"status", 0}}}, {"2", {{"status", 0}}}}},
            {"modules", {{"1/1", restest::module()}, {"2/1", restest::module()}}}});
    load();
    MemoryBoardSlotMRA mra(logger);
    EXPECT_EQ(gMem_UseProcessorNumbers(), 0);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].location, "7AFFFF00FFFFFFFF");
    EXPECT_TRUE(list[0].sockets.empty());
    bool hosting = false;
    mra[0].getHostingBoard(hosting);
    EXPECT_TRUE(hosting);
    VRK::removalConditions removal;
    mra[0].getRemovalConditions(removal);
    // A hosting board has no removal conditions, unlike the processor boards of the standard
    // server, which can be removed when off.
    EXPECT_EQ(removal, VRK::REMOVAL_NOT_APPLICABLE);
    ASSERT_EQ(list[2].sockets.size(), 1u);
    EXPECT_TRUE(list[2].sockets[0].populated);
}

// Each row pairs a health code with the status list, the health state and, for boards, a part of
// the second description. Codes outside the known ones, such as 14 for a board or 12 for a module,
// fall back to status 0 and health state 0.
TEST(MemoryTables, BoardAndModuleStatus) {
    const struct {
        unsigned health;
        std::vector<unsigned short> status;
        unsigned short healthState;
        const char* second;
    } boards[] = {
        {0, {2}, 5, nullptr},
        {12, {2}, 5, nullptr},
        {1, {3, 5}, 10, "Correctable error threshold"},
        {3, {3, 3}, 10, "Configuration error"},
        {5, {6, 6}, 20, "Bus or power error"},
        {14, {0}, 0, nullptr},
    };
    for (const auto& c : boards) {
        const memmra::StatusEntry e = memmra::boardStatus(c.health);
        EXPECT_EQ(e.operationalStatus, c.status) << c.health;
        EXPECT_EQ(e.healthState, c.healthState) << c.health;
        // Descriptions run parallel to the status list. This must stop the test on a mismatch,
        // since descriptions[1] is read next for the rows that have a second text.
        ASSERT_EQ(e.descriptions.size(), e.operationalStatus.size());
        if (c.second) {
            EXPECT_NE(e.descriptions[1].find(c.second), std::string::npos) << c.health;
        }
    }
    EXPECT_EQ(memmra::boardStatus(14).descriptions[0], "Memory board status: Unknown");
    const struct {
        unsigned health;
        std::vector<unsigned short> status;
        unsigned short healthState;
    } modules[] = {{2, {2}, 5},     {1, {2, 15}, 5}, {4, {2, 15}, 5}, {9, {3, 5}, 10},
                   {0, {0, 0}, 10}, {6, {0, 0}, 10}, {8, {0}, 0},     {12, {0}, 0}};
    for (const auto& c : modules) {
        const memmra::StatusEntry e = memmra::moduleStatus(c.health);
        EXPECT_EQ(e.operationalStatus, c.status) << c.health;
        EXPECT_EQ(e.healthState, c.healthState) << c.health;
        EXPECT_EQ(e.descriptions.size(), e.operationalStatus.size());
    }
    EXPECT_EQ(memmra::moduleStatus(0).descriptions[1], "Memory module status: Memory not present");
}

TEST(MemoryTables, FormFactorMemoryTypeAccessTime) {
    const struct {
        unsigned code, formFactor;
    } forms[] = {{0, 1}, {1, 0}, {2, 1}, {3, 2}, {9, 8}, {13, 12}, {15, 8}, {16, 1}};
    for (const auto& c : forms) EXPECT_EQ(memmra::formFactor(c.code), c.formFactor) << c.code;
    const struct {
        unsigned code, type;
    } types[] = {{0, 0},   {1, 1},  {2, 0},   {3, 2},   {18, 20}, {19, 21},
                 {20, 21}, {22, 0}, {24, 24}, {26, 26}, {30, 0}};
    for (const auto& c : types) EXPECT_EQ(memmra::memoryType(c.code), c.type) << c.code;
    // Access time is 1000 / speed, but at least 1: 1333 would divide to 0 and gives 1. Speed 0
    // gives 0 and is never divided by.
    const struct { unsigned speed, access; } speeds[] = {{1333, 1}, {0, 0}, {500, 2}, {100, 10}};
    for (const auto& c : speeds) EXPECT_EQ(memmra::accessTime(c.speed), c.access) << c.speed;
}

// The server has two boards. getNextData first returns board 1, getFirstData returns it again and
// moves the cursor to board 2, and the next call after that one reaches the end.
TEST_F(StandardBoards, Cursor) {
    load();
    MemoryBoardSlotMRA mra(logger);
    MemoryMRAMemBoardSlotObject b(logger);
    EXPECT_EQ(mra.getNextData(false, b), 0);  // the cursor starts at 0
    EXPECT_EQ(mra.getFirstData(false, b), 0);
    EXPECT_EQ(mra.getNextData(false, b), 0);
    EXPECT_EQ(mra.getNextData(false, b), 2);
    // The call that returned 2 left b alone, so it still holds the second board with its four
    // sockets.
    EXPECT_EQ(b.memModuleSlots.size(), 4u);
}
