// The data objects: unset fields, the readings derived from a location,
// the copy and merge rules, the dumps.
#include "MemoryMRAFixtures.h"
#include "MemoryMRAOsMemoryObject.h"
#include "MemoryMRARedundancySetObject.h"

using namespace memtest;

// Getters return 1 for an unset value and leave the caller's variable alone, and 0 once a value is
// set. Zero is a value like others: after setValue(0) the property is no longer null.
TEST(Property, SetOnceAndForAll) {
    Property<unsigned short> p;
    EXPECT_TRUE(p.isNull());
    unsigned short v = 77;
    EXPECT_EQ(memmra::get(p, v), 1);
    EXPECT_EQ(v, 77);  // untouched
    p.setValue(0);
    EXPECT_EQ(memmra::get(p, v), 0);
    EXPECT_EQ(v, 0);
    // Lists have no separate null state; an empty one counts as unset and leaves the target's two
    // entries in place.
    std::vector<int> list = {9, 9}, empty;
    EXPECT_EQ(memmra::get(empty, list), 1);
    EXPECT_EQ(list.size(), 2u);
    std::vector<int> source = {1};
    EXPECT_EQ(memmra::get(source, list), 0);
    EXPECT_EQ(list, source);  // replaced, not appended
}

// On a new object every getter in the sum reports unset. isPopulated is the exception: it succeeds
// and answers false, so a caller can ask it of any slot.
TEST(ModuleSlot, FreshRecordsAreUnset) {
    Logger logger("test");
    LogCapture log;
    for (const MemoryMRAMemModuleSlotObject& s :
         {MemoryMRAMemModuleSlotObject(), MemoryMRAMemModuleSlotObject(logger)}) {
        bool populated = true;
        EXPECT_EQ(s.isPopulated(populated), 0);
        EXPECT_FALSE(populated);
        unsigned long long capacity;
        unsigned short u16;
        std::string text;
        physloc_t l;
        std::vector<unsigned char> spd;
        // Eight calls that each return 1. The variables have no values at this point, so only the
        // results may be used.
        EXPECT_EQ(s.getCapacity(capacity) + s.getMemoryType(u16) + s.getBankLabel(text) +
                      s.getSlotPhysLoc(l) + s.getPhysLoc(text) + s.getSpd(spd) + s.getSocketNumber(u16) +
                      s.getTechnology(u16),
                  8);
    }
    // Two objects were made, but only the one given the logger writes under this source.
    EXPECT_EQ(log.count("cxtor()", "test:MemoryMRAMemModuleSlotObject"), 1u);
}

// Socket and slot numbers are not stored on their own but read out of the location bytes. Byte 2
// is the socket, and byte 1, unless it is FF, adds a lower hex digit: 1 and 3 give 1 * 16 + 3 =
// 19. Byte 3 is the slot, and byte 4, unless it is FF, adds tens: 2 and 1 give 12. With FF in byte
// 3 there is no slot number and the getter returns 1.
TEST(ModuleSlot, ReadingsFromTheLocation) {
    const struct {
        physloc_t location;
        int socketResult;
        unsigned short socket;
        int slotResult;
        unsigned char slot;
    } cases[] = {
        {location({0x79, 0xFF, 5, 2, 0xFF}), 0, 5, 0, 2},
        {location({0x79, 3, 1, 2, 1}), 0, 19, 0, 12},
        {location({0x79, 0xFF, 7, 0xFF}), 0, 7, 1, 0},
    };
    for (const auto& c : cases) {
        MemoryMRAMemModuleSlotObject s;
        s.setSlotPhysLoc(c.location);
        unsigned short socket = 0;
        unsigned char slot = 0;
        EXPECT_EQ(s.getSocketNumber(socket), c.socketResult);
        EXPECT_EQ(socket, c.socket);
        EXPECT_EQ(s.getSlotNumber(slot), c.slotResult);
        EXPECT_EQ(slot, c.slot);
        physloc_t stored, module;
        ASSERT_EQ(s.getSlotPhysLoc(stored), 0);
        ASSERT_EQ(s.getPhysLoc(module), 0);
        EXPECT_EQ(stored.byte[0], 0x79);
        // The module's location is the slot's with only the kind byte changed, 0x79 to 0x74.
        EXPECT_EQ(module.byte[0], 0x74);
        for (int i = 1; i < 8; ++i) EXPECT_EQ(module.byte[i], c.location.byte[i]);
        std::string text;
        ASSERT_EQ(s.getPhysLoc(text), 0);
        EXPECT_EQ(text, hex(module));
    }
    MemoryMRAMemModuleSlotObject s;
    // Setting a number on an object without a location creates one, with the other bytes FF. The
    // slot number set next goes into byte 3 and must leave the socket in byte 2 as it was.
    s.setSocketNumber(3);
    physloc_t l;
    ASSERT_EQ(s.getSlotPhysLoc(l), 0);
    EXPECT_EQ(hex(l), "7AFF03FFFFFFFFFF");
    s.setSlotNumber(4);
    s.getSlotPhysLoc(l);
    EXPECT_EQ(hex(l), "7AFF0304FFFFFFFF");
}

// The second argument matters for bit 0x2000, which gives 9 with it and 7 without. 0x6000 has both
// 0x2000 and 0x4000 set and still gives 9, so 0x2000 is decided first. 0x8000 gives 9 even with a
// zero argument, and a detail with none of these bits gives 0.
TEST(ModuleSlot, Technology) {
    const struct {
        unsigned short detail, lr, technology;
    } cases[] = {{0x2000, 1, 9}, {0x2000, 0, 7}, {0x6000, 1, 9},
                 {0x4000, 1, 8}, {0x8000, 0, 9}, {0x0080, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MemoryMRAMemModuleSlotObject::findTechnology(c.detail, c.lr), c.technology)
            << std::hex << c.detail;
}

// Assignment merges single values: those unset in the source keep what the target had. Status
// lists are replaced even by an empty list, while the SPD bytes are kept when the source has none.
TEST(ModuleSlot, CopyAndMerge) {
    Logger logger("test");
    MemoryMRAMemModuleSlotObject source(logger);
    // Zero, but set, so it must be carried over, unlike a capacity that was never set.
    source.setCapacity(0);
    source.setPartNumber("P1");
    source.setStatusDescriptions({});
    source.setOperationalStatus({2});
    MemoryMRAMemModuleSlotObject target;
    target.setManufacturer("Maker");
    target.setStatusDescriptions({"kept?"});
    target.setSpd({1, 2, 3});
    target = source;
    std::string text;
    ASSERT_EQ(target.getManufacturer(text), 0);
    EXPECT_EQ(text, "Maker");  // unset in the source: kept
    std::vector<std::string> descriptions;
    EXPECT_EQ(target.getStatusDescriptions(descriptions), 1);  // lists always replaced
    std::vector<unsigned char> spd;
    ASSERT_EQ(target.getSpd(spd), 0);
    EXPECT_EQ(spd.size(), 3u);  // an empty source SPD keeps the target's
    // Starts at a value other than 0 to show that the zero really was copied.
    unsigned long long capacity = 9;
    ASSERT_EQ(target.getCapacity(capacity), 0);
    EXPECT_EQ(capacity, 0u);
    bool populated = true;
    target.isPopulated(populated);
    EXPECT_FALSE(populated);
    // A copy carries a default logger: it logs under no source of the original's.
    LogCapture log;
    MemoryMRAMemModuleSlotObject copy(source);
    ASSERT_EQ(copy.getPartNumber(text), 0);
    EXPECT_EQ(text, "P1");
    EXPECT_EQ(log.countFromSource("test:MemoryMRAMemModuleSlotObject"), 0u);
}

// The board number follows the same rule as a slot number: byte 3, plus ten times byte 4 unless
// that is FF, so 2 and 1 give 12. FF in byte 3 means no number, even when byte 4 is filled.
TEST(BoardSlot, NumbersAndLocations) {
    const struct {
        physloc_t location;
        int result;
        unsigned short number;
    } cases[] = {
        {location({0x7A, 0xFF, 0xFF, 2, 0xFF}), 0, 2},
        {location({0x7A, 0xFF, 0xFF, 2, 1}), 0, 12},
        {location({0x7A, 0xFF, 0xFF, 0xFF, 1}), 1, 0},
    };
    for (const auto& c : cases) {
        MemoryMRAMemBoardSlotObject b;
        b.setSlotPhysLoc(c.location);
        unsigned short n = 0;
        EXPECT_EQ(b.getNumber(n), c.result);
        EXPECT_EQ(n, c.number);
        physloc_t l;
        ASSERT_EQ(b.getPhysLoc(l), 0);
        EXPECT_EQ(l.byte[0], 0x72);
    }
    MemoryMRAMemBoardSlotObject b;
    // 255 is FF, the mark of an unused location byte, so it cannot serve as a board number and the
    // board stays without a location.
    b.setNumber(255);
    physloc_t l;
    EXPECT_EQ(b.getSlotPhysLoc(l), 1);
    b.setNumber(3);
    ASSERT_EQ(b.getSlotPhysLoc(l), 0);
    EXPECT_EQ(hex(l), "7AFFFF03FFFFFFFF");
    int sockets = -1;
    // Counted from the socket list, so it succeeds on a new board as well and gives 0.
    EXPECT_EQ(b.getNumberOfSockets(sockets), 0);
    EXPECT_EQ(sockets, 0);
    // Assignment replaces the sockets and keeps an unset total memory.
    MemoryMRAMemBoardSlotObject target;
    // The source has no total, so 4096 survives the assignment, while the three sockets give way
    // to the source's one.
    target.setTotalMemory(4096);
    target.memModuleSlots.resize(3);
    MemoryMRAMemBoardSlotObject source;
    source.memModuleSlots.resize(1);
    target = source;
    int total = 0;
    ASSERT_EQ(target.getTotalMemory(total), 0);
    EXPECT_EQ(total, 4096);
    EXPECT_EQ(target.memModuleSlots.size(), 1u);
}

TEST(BoardSlot, SocketsAndBladeNumbers) {
    MemoryMRAMemBoardSlotObject b;
    b.setSlotPhysLoc(location({0x7A, 0xFF, 0xFF, 1}));
    const std::vector<unsigned short> ok = {2};
    const std::vector<std::string> okText = {"Memory module status: OK"};
    b._addMemoryModule(location({0x79, 0xFF, 1, 1}), "DIMM 1", 8192, 26, 8, 64, 72, "Maker", "P", "S", 5, ok,
                       okText);
    // A socket without a module and without a location. It takes part in the count but gets no
    // module fields, and it has nothing to which a blade number could be added.
    b._addMemoryModule(BMC_physloc_NULL, "", 0, 0, 8, 0, 0, "", "", "", 5, ok, okText);
    MemoryMRAMemModuleSlotObject* s = nullptr;
    // The kind byte is left out of the comparison: the socket was stored with 0x79 and is looked
    // up with 0x74.
    ASSERT_TRUE(b._getDIMMSocketPtr(location({0x74, 0xFF, 1, 1}), &s));  // any kind, found as a socket
    std::string text;
    ASSERT_EQ(s->getManufacturer(text), 0);
    VRK::removalConditions removal;
    ASSERT_EQ(s->getRemovalConditions(removal), 0);
    EXPECT_EQ(removal, VRK::REMOVAL_WHEN_OFF);
    unsigned short u16;
    EXPECT_EQ(b.memModuleSlots[1].getFormFactor(u16), 1);  // an empty socket has no module fields
    EXPECT_EQ(b.memModuleSlots[1].getConnectorLayout(u16), 0);
    LogCapture log;
    // The number goes to the board and to each socket that has a location: into byte 4 with true,
    // into byte 7 with false. Socket 1 has none, so it is logged and passed over without stopping
    // the rest.
    b._physlocAddBladeOrCabInfo(true, 3);
    physloc_t l;
    b.getSlotPhysLoc(l);
    EXPECT_EQ(l.byte[4], 3);
    b.memModuleSlots[0].getSlotPhysLoc(l);
    EXPECT_EQ(l.byte[4], 3);
    EXPECT_TRUE(log.contains(
        "Bogus physical location string for Memory Socket 1. Cannot append Blade or Cabinet # 3"));
    b._physlocAddBladeOrCabInfo(false, 9);
    b.memModuleSlots[0].getSlotPhysLoc(l);
    EXPECT_EQ(l.byte[7], 9);
    b.memModuleSlots[0].settechnology(7);
    // logData prints to standard output and not to the log, so its text has to be captured there.
    testing::internal::CaptureStdout();
    b.logData();
    const std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_NE(dump.find("BoardSlot =================\n"), std::string::npos);
    EXPECT_NE(dump.find("  NumberOfSockets   : 2\n"), std::string::npos);
    EXPECT_NE(dump.find("\tCapacity          : 8192\n"), std::string::npos);
    EXPECT_NE(dump.find(" No DIMM installed\n"), std::string::npos);
    EXPECT_NE(dump.find("technology\t\t\t  : 7\n"), std::string::npos);
    // A module without an SPD image: an empty line where its bytes go.
    EXPECT_NE(dump.find("\tTotalWidth        : 72\n\n\ttechnology"), std::string::npos);
    EXPECT_EQ(dump.find("SPD"), std::string::npos);
    // With an image set, its bytes are printed in decimal on a line of their own in place of the
    // empty one.
    b.memModuleSlots[0].setSpd({1, 128});
    testing::internal::CaptureStdout();
    b.logData();
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "\tTotalWidth        : 72\n\tSPD               : 1 128 \n"),
              std::string::npos);
}

// Lists follow a different rule here than in a module slot: an empty list in the source leaves the
// target's list alone. Values that the source does have, such as the redundancy status 3, are
// still taken over.
TEST(OtherObjects, MergeKeepsWhatTheSourceLacks) {
    MemoryMRAOsMemoryObject extent, blank;
    extent.setStatusDescriptions({"System memory status: OK"});
    extent.setNumberOfBlocks(5);
    extent = blank;
    std::vector<std::string> texts;
    EXPECT_EQ(extent.getStatusDescriptions(texts), 0);
    MemoryMRARedundancySetObject set, other;
    set.setOtherTypeOfSet({"Advanced ECC"});
    other.setRedundancyStatus(3);
    set = other;
    EXPECT_EQ(set.getOtherTypeOfSet(texts), 0);
    unsigned short status;
    ASSERT_EQ(set.getRedundancyStatus(status), 0);
    EXPECT_EQ(status, 3);
}
