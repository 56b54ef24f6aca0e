// The board list merged with the BMC's data on machines other than x86:
// FRU records of risers and DIMMs, the cells of a partition, blade and
// cabinet numbers.
#include "Hex.h"
#include "MemoryMRAFixtures.h"

using namespace memtest;
using restest::memoryArray;

namespace {

// Without a location the key is left out altogether rather than stored as an empty string.
json sdr(const char* name, int entity, const char* physloc) {
    json r = {{"name", name}, {"recordType", 17}, {"entityId", entity}};
    if (physloc) r["physloc"] = physloc;
    return r;
}

// The size is in bytes: 2048ull << 20 is the 2 GB module that the tests below expect as 2048 MB.
json fru(int rc, int kind, const std::vector<uint8_t>& spd, unsigned long long size,
         const char* product = "") {
    return {{"rc", rc},
            {"spdKind", kind},
            {"spd", vrksim::toHex(spd)},
            {"moduleSize", size},
            {"productName", product}};
}

// Stores an SMBIOS table and a BMC description, so that each test can set what the two sources
// agree or differ on. The adapters must be created after server() and load().
class Bmc : public MemTest {
protected:
    // SMBIOS without a route, the machine not x86, then the BMC's records.
    void server(const Table& smbios, const json& bmc) const {
        // Works on a copy, as the caller's table is const and the two route flags have to be
        // cleared.
        Table t = smbios;
        t.romRecord = false;
        t.locationRecords = false;
        // The qualified name is needed: inside this class plain server means this method, which
        // hides the base's member.
        restest::writeTable(MemTest::server, t);
        memory({{"romDriver", false}});
        machine("ia64");
        vrksim::store("bmc", bmc);
    }
    // Getters leave the variable alone for an unset field, so "(unset)" shows up in a failed
    // comparison instead of an empty string.
    std::string text(const MemoryMRAMemModuleSlotObject& s,
                     int (MemoryMRAMemModuleSlotObject::*get)(std::string&) const) {
        std::string v = "(unset)";
        (s.*get)(v);
        return v;
    }
};

}  // namespace

// Boards come from the FRU records alone here. The keys under "fru" are positions in "sdrs": "1"
// is Riser 1, "4" is DIMM 1B, "6" is DIMM 2B. The records cover a riser with and without a product
// name, a clean DIMM, one with incomplete data (0x601), one that fails outright (5) and one whose
// SPD is 16 bytes of filler.
TEST_F(Bmc, RisersAndDimmsWithoutSmbiosBoards) {
    const auto ddr2 = spdImage("ddr2-2g-533.hex"), ddr3 = spdImage("ddr3-4g-1333.hex");
    server(Table{}, {{"interfaceType", 1},
                     {"sdrs",
                      {sdr("DIMM ?", 32, nullptr),  // no location: no board to join yet
                       sdr("Riser 1", 8, "78FFFF01FFFFFFFF"),
                       sdr("Riser 2", 8, "78FFFF02FFFFFFFF"),
                       sdr("DIMM 1A", 32, "79FF0101FFFFFFFF"),
                       sdr("DIMM 1B", 32, "79FF0201FFFFFFFF"),
                       sdr("DIMM 2A", 32, "79FF0102FFFFFFFF"),
                       sdr("DIMM 2B", 32, "79FF0202FFFFFFFF"),
                       {{"name", "short"}, {"raw", "0100"}}}},
                     {"fru",
                      {{"0", fru(0, 2, ddr2, 2048ull << 20)},
                       {"1", fru(0, 0, {}, 0, "Riser Mk2")},
                       {"2", fru(0, 0, {}, 0)},
                       {"3", fru(0, 2, ddr2, 2048ull << 20)},
                       {"4", fru(0x601, 3, ddr3, 2048ull << 20)},
                       {"5", fru(5, 2, ddr2, 2048ull << 20)},
                       {"6", fru(0, 9, std::vector<uint8_t>(16, 0xAB), 1ull << 30)}}}});
    load();
    // Forgets earlier calls, so that the balance checked at the end covers this adapter's FRU
    // reads alone.
    vrksim::clearCalls();
    {
        // The scope ends the adapter's life before the balance and the hold count are checked
        // below.
        MemoryBoardSlotMRA mra(logger);
        EXPECT_TRUE(log.contains("built from FRUs"));
        EXPECT_TRUE(log.contains("has no memory board to be placed on; skipped"));
        EXPECT_TRUE(log.contains(
            "Unable to read (Riser 2) Memory Riser FRU product name to determine number of DIMM sockets."));
        EXPECT_FALSE(log.contains("Unable to read (Riser 1)"));
        EXPECT_EQ(log.count("FRUs reported additional memory board"), 2u);
        // Result 0x601 still yields a socket with data, while result 5 on DIMM 2A yields none.
        EXPECT_TRUE(log.contains(
            "Attempting to parse FRU DIMM 1B despite error (FRU data incomplete). Memory module info may be incorrect"));
        for (const char* what : {"PartNumber", "MemoryType", "SerialNumber", "Capacity", "TotalWidth"})
            EXPECT_TRUE(log.contains(std::string("Not overwriting SMBIOS ") + what + " with dodgy FRU data"))
                << what;
        const std::vector<Board> list = boards(mra);
        ASSERT_EQ(list.size(), 2u);
        // Byte 0 tells the kind of location: 78 in the riser's record, 79 for a DIMM, 7A for a
        // board. Byte 3 carries the board number, which is how DIMMs 79FF0101 and 79FF0201 both
        // land on board 1.
        EXPECT_EQ(list[0].location, "7AFFFF01FFFFFFFF");
        ASSERT_EQ(list[0].sockets.size(), 2u);
        ASSERT_EQ(list[1].sockets.size(), 1u);  // DIMM 2A's FRU could not be read
        // Starts as true, so that a getter which sets nothing would fail the check.
        bool hosting = true;
        mra[0].getHostingBoard(hosting);
        EXPECT_FALSE(hosting);  // a riser with a board number
        // Only the last group's totals reach a board.
        int total = -1;
        // Result 1 means the total was never set, which differs from the second board's total:
        // that one is set and is 0, as DIMM 2B's 1 GB module size adds nothing to it.
        EXPECT_EQ(mra[0].getTotalMemory(total), 1);
        ASSERT_EQ(mra[1].getTotalMemory(total), 0);
        EXPECT_EQ(total, 0);

        const MemoryMRAMemModuleSlotObject& a = mra[0].memModuleSlots[0];
        EXPECT_EQ(text(a, &MemoryMRAMemModuleSlotObject::getPartNumber), "VRK2G533R-Mk3     ");
        EXPECT_EQ(text(a, &MemoryMRAMemModuleSlotObject::getSerialNumber), "0012345678");
        EXPECT_EQ(text(a, &MemoryMRAMemModuleSlotObject::getBankLabel), "DIMM 1A");
        unsigned long long capacity = 0;
        unsigned int speed = 0, maxSpeed = 0;
        unsigned short type = 0, width = 0;
        a.getCapacity(capacity);
        a.getSpeed(speed);
        a.getMaxMemSpeed(maxSpeed);
        a.getMemoryType(type);
        a.getTotalWidth(width);
        EXPECT_EQ(capacity, 2048u);
        // A DDR2-533 module has a 266 MHz clock, a period of 3.75 ns, expected here as 4.
        EXPECT_EQ(speed, 4u);
        EXPECT_EQ(maxSpeed, 266u);
        EXPECT_EQ(type, 21);
        EXPECT_EQ(width, 72);
        const MemoryMRAMemModuleSlotObject& b = mra[0].memModuleSlots[1];
        EXPECT_EQ(text(b, &MemoryMRAMemModuleSlotObject::getSerialNumber), "000d0c0b0a");
        // type still holds the first DIMM's 21 (DDR2), so 24 (DDR3) can only come from this
        // getter.
        b.getMemoryType(type);
        EXPECT_EQ(type, 24);
    }
    EXPECT_EQ(vrksim::balance("bmc.fru"), 0);  // every FRU read freed
    EXPECT_EQ(memoryMRA_holds(), 0);           // the build's hold given back
}

// The DIMM at 79FF0101 is board 1, DIMM 1, the same socket that SMBIOS names "Board 1, DIMM 01",
// so the two descriptions merge into one module. The part number comes from the FRU, while size
// and label stay with SMBIOS. Size and total therefore differ on purpose: 8192 for the module,
// 2048 for the board.
TEST_F(Bmc, FruDataOnSmbiosBoards) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 2)};
    Dimm a, b;
    a.locator = "Board 1, DIMM 01", a.bank = "", a.part = "SMBIOS-PART", a.size = 8192;
    // Two structures in one SMBIOS table need different handles, so the second DIMM gets its own.
    b.locator = "Board 1, DIMM 02", b.bank = "", b.handle = 0x1101;
    t.dimms = {a, b};
    server(t, {{"interfaceType", 1},
               {"sdrs", {sdr("DIMM 1", 32, "79FF0101FFFFFFFF")}},
               {"fru", {{"0", fru(0, 2, spdImage("ddr2-2g-533.hex"), 2048ull << 20)}}}});
    load();
    MemoryBoardSlotMRA mra(logger);
    EXPECT_TRUE(log.contains("built from SMBIOS and FRUs"));
    ASSERT_EQ(mra.GetCount(), 1u);
    const MemoryMRAMemModuleSlotObject& s = mra[0].memModuleSlots[0];
    EXPECT_EQ(text(s, &MemoryMRAMemModuleSlotObject::getPartNumber), "VRK2G533R-Mk3     ");
    unsigned long long capacity = 0;
    s.getCapacity(capacity);
    EXPECT_EQ(capacity, 8192u);  // SMBIOS's size stays
    EXPECT_EQ(text(s, &MemoryMRAMemModuleSlotObject::getBankLabel), "Board 1, DIMM 01");
    EXPECT_TRUE(log.contains("SMBIOS reported 2 sockets per board, but FRUs verified 1."));
    int total = 0;
    mra[0].getTotalMemory(total);
    EXPECT_EQ(total, 2048);  // the FRU group's sum
}

// A BMC that can't be reached is logged but does not empty the list: the board known from SMBIOS
// remains.
TEST_F(Bmc, UnreachableKeepsTheSmbiosBoards) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 1)};
    Dimm a;
    a.locator = "DIMM 01";
    t.dimms = {a};
    server(t, {{"reachable", false}});
    load();
    MemoryBoardSlotMRA mra(logger);
    EXPECT_TRUE(log.contains("Can't initialize BMC.\tTry /etc/init.d/qzmgmtbase reconfigure"));
    EXPECT_EQ(mra.GetCount(), 1u);
    EXPECT_EQ(memoryMRA_holds(), 1);  // counted until the adapter goes
}

// Cells become boards only when they belong to the BMC's own partition. Byte 80 + n of group A
// holds cell n's partition in its low 6 bits, so 0x41 counts as partition 1 and cell 1, with 2, is
// left out. The result is the SMBIOS board plus cells 0 and 2.
TEST_F(Bmc, CellsOfThePartition) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 1)};
    Dimm a;
    a.locator = "Board 1, DIMM 01", a.bank = "";
    t.dimms = {a};
    std::vector<uint8_t> group(3072, 0);
    group[80 + 0] = 0x41;  // cell 0: partition 1 in the low 6 bits
    group[80 + 1] = 2;     // cell 1: another partition
    group[80 + 2] = 1;
    // A cell's DIMM entry holds the DIMM number, the size as a power of two in MB, the state and
    // the presence byte. {0x12, 12, 2, 0} is thus DIMM 12 (hex) with 2 to the 12th, 4096 MB.
    server(t, {{"interfaceType", 11},
               {"productId", 0x1000},
               {"partitionNumber", 1},
               {"groupAPropertyId", 7},
               {"groupA", vrksim::toHex(group)},
               {"cells",
                {{"0",
                  {{"physloc", "9FFFFFFF00FFFF03"},
                   {"dimms", {{0x12, 12, 2, 0}, {0x13, 12, 3, 0}, {0x14, 12, 2, 0xFF}, {0x15, 40, 2, 0}}}}},
                 {"1", {{"physloc", "9FFFFFFF01FFFF03"}, {"dimms", {{1, 13, 0, 0}}}}},
                 {"2", {{"physloc", "9FFFFFFF02FFFF03"}, {"dimms", {{1, 13, 0, 0}}}}}}}});
    load();
    MemoryBoardSlotMRA mra(logger);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].location, "7AFFFF01FFFFFF03");  // the SMBIOS board got the cabinet number
    // Cell boards carry no board number (byte 3 is FF); the cell is in byte 4 and the cabinet
    // number, 03, in the last byte.
    EXPECT_EQ(list[1].location, "7AFFFFFF00FFFF03");
    EXPECT_EQ(list[2].location, "7AFFFFFF02FFFF03");
    ASSERT_EQ(list[1].sockets.size(), 3u);  // presence 0xFF: no socket
    EXPECT_EQ(list[1].sockets[0].location, "79FF12FF00FFFF03");
    EXPECT_EQ(list[1].sockets[0].capacity, 4096u);
    EXPECT_FALSE(list[1].sockets[1].populated);  // state 3: no size counted
    EXPECT_FALSE(list[1].sockets[2].populated);  // 2 to the 40th: not a size
    EXPECT_TRUE(log.contains("reports a size of 2 to the 40; not counted"));
    std::string label, maker;
    mra[1].memModuleSlots[0].getBankLabel(label);
    mra[1].memModuleSlots[0].getManufacturer(maker);
    EXPECT_EQ(label, "Cell 0: DIMM 12");
    EXPECT_EQ(maker, "QZE");
    unsigned short type = 0;
    mra[1].memModuleSlots[0].getMemoryType(type);
    EXPECT_EQ(type, 21);
    int total = 0;
    // Only the first DIMM counts towards cell 0: the others are in state 3, absent, or of an
    // impossible size. Cell 2 has a single module of 2 to the 13th, 8192 MB.
    mra[1].getTotalMemory(total);
    EXPECT_EQ(total, 4096);
    mra[2].getTotalMemory(total);
    EXPECT_EQ(total, 8192);

    // The fault is set only after the first adapter is done, and a second one is built to meet it.
    vrksim::setFault("bmc.BMC_property_get", vrksim::Fault{});
    MemoryBoardSlotMRA again(logger);
    EXPECT_TRUE(log.contains("Can't get Group A: BMC interface error"));
}

// On a blade pair the blade number, 5, sits in byte 4 of the FRU's location. The SMBIOS board must
// take it over before the two are compared, or the FRU's DIMM would land on a second board.
TEST_F(Bmc, BladePairNumbers) {
    Table t;
    t.arrays = {memoryArray(0x1000, 3, 1)};
    Dimm a;
    a.locator = "Board 1, DIMM 01", a.bank = "";
    t.dimms = {a};
    server(t, {{"interfaceType", 11},
               {"productId", 0x1202},
               {"blade", true},
               {"sdrs", {sdr("DIMM 1", 32, "79FF010105FFFFFF")}},
               {"fru", {{"0", fru(0, 3, spdImage("ddr3-4g-1333.hex"), 2048ull << 20)}}}});
    load();
    MemoryBoardSlotMRA mra(logger);
    EXPECT_TRUE(gIsObrientBladePair);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 1u);  // the blade number made the SMBIOS board the FRU's
    EXPECT_EQ(list[0].location, "7AFFFF0105FFFFFF");
    ASSERT_EQ(list[0].sockets.size(), 1u);
    EXPECT_EQ(list[0].sockets[0].location, "79FF010105FFFFFF");
    std::string part;
    mra[0].memModuleSlots[0].getPartNumber(part);
    EXPECT_EQ(part, "VRK4G1333R-Mk4    ");
    unsigned short number = 0;
    ASSERT_EQ(mra[0].getNumber(number), 0);
    // Blade number times ten plus board number: 5 * 10 + 1.
    EXPECT_EQ(number, 51);
}

// With this product the DIMMs are grouped by blade and not by riser. Both DIMMs name board 1 of
// blade 2, yet they end up on a board of their own whose location keeps only the blade (byte 3 is
// FF). Its total is 2 * 2048 MB.
TEST_F(Bmc, OneGroupPerBladeOnTheLargeBladeServer) {
    server(Table{}, {{"interfaceType", 11},
                     {"productId", 0x8202},
                     {"sdrs",
                      {sdr("Riser", 8, "78FFFF0102FFFFFF"), sdr("DIMM A", 32, "79FF010102FFFFFF"),
                       sdr("DIMM B", 32, "79FF010202FFFFFF")}},
                     {"fru",
                      {{"0", fru(0, 0, {}, 0, "Riser")},
                       {"1", fru(0, 3, spdImage("ddr3-4g-1333.hex"), 2048ull << 20)},
                       {"2", fru(0, 3, spdImage("ddr3-4g-1333.hex"), 2048ull << 20)}}}});
    load();
    MemoryBoardSlotMRA mra(logger);
    const std::vector<Board> list = boards(mra);
    ASSERT_EQ(list.size(), 2u);  // the riser's board, then the blade's group
    // Starts as false, the opposite of the expected value, so the check proves that the getter set
    // it.
    bool hosting = false;
    mra[0].getHostingBoard(hosting);
    EXPECT_TRUE(hosting);  // riser boards keep hosting here
    EXPECT_EQ(list[1].location, "7AFFFFFF02FFFFFF");
    EXPECT_EQ(list[1].sockets.size(), 2u);
    int total = 0;
    mra[1].getTotalMemory(total);
    EXPECT_EQ(total, 4096);
    mra[1].getHostingBoard(hosting);
    EXPECT_TRUE(hosting);
}
