// The memory plug-in on servers the reference servers do not show: no
// route to the ROM's memory functions (no redundancy set), an unreadable
// SMBIOS table (no extent), a board without a slot location and a socket
// without a location, the BMC out of reach; and the rules of the board number and
// the collection's status as tables.
#include <gtest/gtest.h>

#include <fstream>

#include "LogCapture.h"
#include "MemoryBoardNumber.h"
#include "MemorySession.h"
#include "SimState.h"
#include "VRK_MemoryCollection.h"

using memplugin::MemorySession;
using restest::Dimm;
using restest::memoryArray;
using restest::Table;

namespace {

void writeTable(const MemorySession& s, Table t) {
    t.romRecord = false;
    const auto image = restest::image(t);
    std::ofstream(s.root() + "/vmfs/devices/char/mem/smbios", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

void otherMachine() { vrksim::set("server.machine", "ia64"); }

std::size_t count(MemorySession& s, const char* cls) { return s.names(cls).size(); }

}  // namespace

TEST(MemoryFixtures, WithoutTheRomRouteThereIsNoRedundancySet) {
    MemorySession s;
    vrksim::set("memory.romDriver", false);
    EXPECT_EQ(count(s, "VRK_MemoryRedundancySet"), 0u);
    EXPECT_EQ(count(s, "VRK_HostedMemoryRedundancySet"), 0u);
    EXPECT_EQ(count(s, "VRK_MemberOfMemoryRedundancySet"), 0u);
    // The collection is there and boards and modules are its members.
    EXPECT_EQ(count(s, "VRK_MemoryCollection"), 1u);
    const std::size_t boards = count(s, "VRK_MemoryBoard"), modules = count(s, "VRK_MemoryModule");
    EXPECT_GT(boards, 0u);
    EXPECT_EQ(count(s, "VRK_MemberOfMemoryCollection"), boards + modules);
    EXPECT_EQ(count(s, "VRK_SystemMemory"), 1u);
}

TEST(MemoryFixtures, AnUnreadableTableLeavesNoExtentAndNoBoards) {
    MemorySession s;
    vrksim::set("memory.romDriver", false);
    std::ofstream(s.root() + "/vmfs/devices/char/mem/smbios", std::ios::trunc) << "no table";
    EXPECT_EQ(count(s, "VRK_Memory"), 0u);
    EXPECT_EQ(count(s, "VRK_SystemMemory"), 0u);
    EXPECT_EQ(count(s, "VRK_RealizesMemoryModule"), 0u);
    EXPECT_EQ(count(s, "VRK_MemoryCollection"), 1u);
    EXPECT_EQ(count(s, "VRK_HostedMemoryCollection"), 1u);
    const auto collection = s.get(s.collectionPath());
    EXPECT_EQ(collection.text("GroupOperationalStatus"), "{2}");
}

// A machine other than x86 whose SMBIOS table names one board by its
// DIMM's locator, and a DIMM whose locator reads as nothing (a board
// without a location, its socket without one): the socket is logged and
// skipped, everything else is published.
TEST(MemoryFixtures, ASocketWithoutALocationIsSkippedAndABoardWithoutOneKept) {
    MemorySession s;
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 3)};
    Dimm a, b, c;
    a.locator = "nothing to read";
    b.locator = "DIMM 02", b.handle = 0x1101, b.bank = "";
    c.locator = "still nothing", c.handle = 0x1102;
    t.dimms = {a, b, c};
    t.locationRecords = false;
    writeTable(s, t);
    vrksim::set("memory.romDriver", false);
    otherMachine();
    LogCapture log;
    const auto boards = s.enumerate("VRK_MemoryBoard");
    EXPECT_TRUE(log.contains(
        "catch memory exception: CMPI_RC_ERROR_SYSTEM (100): VRKMemoryProvider: MemoryModuleSlot MRA failed to return physical location!"));
    EXPECT_EQ(count(s, "VRK_Memory"), 1u);
    EXPECT_EQ(count(s, "VRK_SystemMemory"), 1u);
    ASSERT_EQ(boards.size(), 2u);
    // The board without a location: number 0, the system board's name, no
    // slot in the chassis; its socket is skipped, the other board's kept.
    // The located board has number 0 too, and the Tag of that number.
    EXPECT_EQ(boards[0].text("Tag"), "QZX:VRK_MemoryBoard:0");
    EXPECT_EQ(boards[1].text("Tag"), "QZX:VRK_MemoryBoard:0-Entry2");
    EXPECT_EQ(boards[1].text("Name"), "Physical Memory System Mainboard");
    EXPECT_EQ(count(s, "VRK_MemoryBoardSlot"), 2u);
    EXPECT_EQ(count(s, "VRK_SystemMemoryBoardSlot"), 1u);
    EXPECT_EQ(count(s, "VRK_MemoryModuleSlot"), 1u);
    EXPECT_EQ(count(s, "VRK_MemoryModule"), 1u);
    EXPECT_EQ(count(s, "VRK_RealizesMemoryModule"), 1u);
    const auto slotLocations = s.enumerate("VRK_MemoryBoardSlotLocation");
    ASSERT_EQ(slotLocations.size(), 2u);
    EXPECT_EQ(slotLocations[1].text("PhysicalPosition"), "FFFFFFFFFFFFFFFF");
}

TEST(MemoryFixtures, AnEmptySocketHasItsSlotAndLocationButNoModule) {
    MemorySession s;
    const auto socket = s.get(s.tagged("VRK_MemoryModuleSlot", "QZX:VRK_MemoryModuleSlot:1-02"));
    EXPECT_EQ(s.associatorNames(socket.path(), "VRK_MemoryModuleInSlot").size(), 0u);
    EXPECT_EQ(s.associatorNames(socket.path(), "VRK_MemoryModuleSlotElementLocation").size(), 1u);
    EXPECT_EQ(s.associatorNames(socket.path(), "VRK_MemoryModuleSlotOnBoard").size(), 1u);
    EXPECT_EQ(s.references(socket.path()).size(), 2u);
}

TEST(MemoryFixtures, WithoutTheBmcTheLocationsFailWhileTheirNamesEnumerate) {
    MemorySession s;
    vrksim::set("bmc.reachable", false);
    EXPECT_GT(count(s, "VRK_MemoryModuleSlotLocation"), 0u);
    EXPECT_EQ(count(s, "VRK_MemoryBoardSlotLocation"), 2u);
    for (const char* cls : {"VRK_MemoryModuleSlotLocation", "VRK_MemoryBoardSlotLocation"}) {
        SCOPED_TRACE(cls);
        LogCapture log;
        EXPECT_EQ(vrktest::failureCode([&] { s.enumerate(cls); }), 100);
        EXPECT_TRUE(log.contains("lengths do not match for indexed arrays"));
    }
    // The other classes answer; without location texts the Tags carry the
    // numbers (a board's from its slot, a socket's its place on the board).
    const auto boards = s.enumerate("VRK_MemoryBoard");
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].text("Tag"), "QZX:VRK_MemoryBoard:1");
    EXPECT_EQ(boards[1].text("Tag"), "QZX:VRK_MemoryBoard:2");
    EXPECT_EQ(s.enumerate("VRK_MemoryModuleSlot").at(0).text("Tag"), "QZX:VRK_MemoryModuleSlot:0");
}

TEST(MemoryFixtures, BoardNumbers) {
    struct Case {
        std::initializer_list<int> bytes;  // bytes 0 to 7 of the slot's location
        bool bladePair;
        int number;
    };
    const Case cases[] = {
        {{0x7A, 0xFF, 0xFF, 2, 1, 0xFF, 0xFF, 0xFF}, true, 2},
        {{0x7A, 0xFF, 0xFF, 2, 1, 0xFF, 0xFF, 0xFF}, false, 12},
        {{0x7A, 0xFF, 0xFF, 0xFF, 3, 0xFF, 0xFF, 2}, false, 230},
        {{0x7A, 0xFF, 0xFF, 4, 0xFF, 0xFF, 0xFF, 1}, true, 104},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, 0},
    };
    for (const Case& c : cases) {
        physloc_t l = BMC_physloc_NULL;
        int i = 0;
        for (int b : c.bytes) l.byte[i++] = static_cast<uint8_t>(b);
        EXPECT_EQ(VRK::memory::boardNumber(l, c.bladePair), c.number);
    }
}

// The collection's status: boards first (an error is only degraded while
// redundancy covers it), the modules when every board is OK.
TEST(MemoryFixtures, CollectionStatusFold) {
    using namespace VRK::memory;
    struct Case {
        std::vector<unsigned short> boards;
        std::vector<unsigned short> modules;
        bool covered;
        unsigned short status;
    };
    const Case cases[] = {
        {{}, {}, false, 2},      {{2, 2}, {2, 2}, false, 2}, {{2}, {2, 3, 2}, false, 3},
        {{2}, {0, 3}, false, 3}, {{2}, {3, 0}, false, 3},    {{2}, {6, 2}, false, 0},
        {{2}, {6}, false, 0},    {{0, 3}, {}, false, 3},     {{3, 0}, {}, false, 3},
        {{6}, {}, true, 3},      {{6}, {}, false, 6},        {{5}, {}, false, 0},
        {{5, 2}, {}, false, 0},  {{0}, {3}, false, 3},       {{0}, {2}, false, 0},
        {{3, 6}, {}, false, 6},
    };
    for (const Case& c : cases) {
        unsigned short b = 2, m = 2;
        for (unsigned short s : c.boards) b = foldBoardStatus(b, s);
        for (unsigned short s : c.modules) m = foldModuleStatus(m, s);
        EXPECT_EQ(collectionStatus(b, m, c.covered), c.status)
            << ::testing::PrintToString(c.boards) << " " << ::testing::PrintToString(c.modules) << " "
            << c.covered;
    }
}
