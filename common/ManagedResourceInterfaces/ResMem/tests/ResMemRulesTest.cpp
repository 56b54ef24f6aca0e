// The health, condition and capacity rules of the status pass, as tables.
#include "ResMemFixtures.h"

using namespace restest;

namespace {

class Rules : public ResMemTest {
protected:
    // One board of the board layout (an array off the system board) with
    // the given DIMMs (module data by DIMM number), through the ROM.
    void board(unsigned mode, unsigned raw, const std::vector<json>& modules,
               const std::vector<uint8_t>& ranks = {}) {
        Table t;
        t.arrays = {memoryArray(0x1000, 4, static_cast<uint16_t>(modules.size()))};
        json m = json::object();
        for (std::size_t i = 0; i < modules.size(); ++i) {
            Dimm d;
            d.board = 1;
            d.processorByte = false;
            d.dimm = static_cast<uint8_t>(i + 1);
            d.handle = static_cast<uint16_t>(0x1100 + i);
            if (i < ranks.size()) d.rank = ranks[i];
            t.dimms.push_back(d);
            m["1/" + std::to_string(i + 1)] = modules[i];
        }
        writeTable(server, t);
        memory({{"romDriver", true},
                {"activeMode", mode},
                {"subsystemStatus", raw},
                {"modules", m},
                {"boards", {{"1", {{"status", 0}}}}}});
    }
    // One DIMM on processor 1, through the management processor (whose
    // module data carries usage and spare as numbers; the ROM call carries
    // one bit each), with `mode` active by its ZKHIQRV bit.
    void processorByManagementProcessor(unsigned mode, const json& module, uint8_t rank = 2) const {
        Table t;
        t.romRecord = false;
        t.feature = 1;
        t.arrays = {memoryArray(0x1000, 3, 1)};
        Dimm d;
        d.rank = rank;
        t.dimms = {d};
        writeTable(server, t);
        memory({{"modules", {{"1/1", module}}}});
        const unsigned bits[] = {1, 5, 8, 23, 7, 6, 9};
        unsigned byte = 0;
        for (unsigned i = 0; i < 7; ++i)
            if (bits[i] == mode) byte = 1u << i;
        const std::vector<unsigned char> variable = {0, 0, static_cast<unsigned char>(byte), 0, 0, 0, 0, 0};
        vrksim::set("bmc.romvars", {{"ZKHIQRV", vrksim::toHex(variable)}});
        bmcSensor(true);
    }
    uint32_t dimmHealth(int b, int d) {
        _RESMEM_DIMM_STATUS s;
        EXPECT_EQ(mem->MemoryGeneric(s, b, d), 1);
        return s.health;
    }
    uint32_t entryHealth(int e) {
        _RESMEM_CART_STATUS s;
        EXPECT_EQ(mem->MemoryGeneric(s, e), 1);
        return s.health;
    }
};

}  // namespace

TEST_F(Rules, SubsystemCondition) {
    const struct {
        unsigned raw, mode;
        bool engaged;
        uint32_t condition;  // 0: left unchanged
    } cases[] = {
        {0, 1, false, 11}, {0, 9, false, 13}, {0, 5, false, 0},  {0, 7, false, 0}, {1, 5, false, 7},
        {1, 8, false, 7},  {1, 7, false, 5},  {1, 23, false, 5}, {1, 1, false, 0}, {2, 1, false, 12},
        {3, 5, false, 8},  {2, 8, false, 8},  {3, 6, false, 10}, {2, 7, false, 5}, {3, 23, true, 6},
        {2, 9, false, 14}, {3, 9, false, 14}, {4, 1, false, 0},  {2, 2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("raw " + std::to_string(c.raw) + " mode " + std::to_string(c.mode));
        board(c.mode, c.raw, {module()});
        ResMemory& m = start();
        if (c.engaged) {
            unsigned char data[320] = {};
            m.processSingleMk6MemoryEvent(9, data);  // mirror engaged, then a status pass
        }
        EXPECT_EQ(status(m).condition, c.condition);
        mem.reset();
    }
}

TEST_F(Rules, DimmHealth) {
    const struct {
        unsigned mode;
        int present, state, usage, spare;
        uint32_t health;
    } cases[] = {
        {1, 0, 0, 1, 0, 0},                       // not present
        {1, 1, 1, 1, 0, 9},                       // degraded
        {1, 1, 2, 1, 0, 9},                       // failed
        {5, 1, 0, 1, 1, 12},                      // spare under online spare
        {1, 1, 0, 1, 1, 2},                       // spare bit under another mode
        {1, 1, 0, 1, 0, 2},                       // in use
        {1, 1, 0, 1, 2, 12}, {1, 1, 0, 0, 0, 1},  // present, not in use
        {1, 1, 0, 2, 0, 12},                      // partly in use
        {1, 1, 0, 1, 3, 0},                       // no rule: left as it was
        {1, 1, 3, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.usage) + "/" + std::to_string(c.spare));
        json m = module({}, c.state, c.usage, c.spare);
        m["present"] = c.present;
        processorByManagementProcessor(c.mode, m);
        start();
        EXPECT_EQ(mem->storeCopy().activeMode, c.mode);
        EXPECT_EQ(dimmHealth(1, 1), c.health);
        mem.reset();
    }
    // The ROM's module bits: degraded wins over failed.
    board(1, 0, {{{"rawStatus", 0x06}}});
    bmcSensor(false);
    ResMemory& m = start();
    _MODULEDATA d{};
    ASSERT_EQ(m.MemoryQRVGetModuleData(&d, 1, 1), 1);
    EXPECT_EQ(d.present, 0u);
    EXPECT_EQ(d.state, 1u);
}

TEST_F(Rules, InitialHealthByMode) {
    const struct {
        unsigned mode;
        uint32_t board, processor;
    } cases[] = {
        {1, 6, 6},   {5, 7, 7}, {8, 7, 7},
        {6, 10, 6},  {7, 8, 8}, {23, 8, 6},  // the ROM route sets no active flag for inter-socket mirroring
        {9, 12, 12}, {3, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        board(c.mode, 0, {module()});
        start();
        EXPECT_EQ(entryHealth(1), c.board);
        mem.reset();
        // The same on processors (the BMC's sensor keeps the layout).
        oneDimm();
        vrksim::set("memory.activeMode", c.mode);
        bmcSensor(true);
        start();
        EXPECT_EQ(entryHealth(1), c.processor);
        mem.reset();
        bmcSensor(false);
    }
}

TEST_F(Rules, ProcessorErrorMarkByMode) {
    const struct {
        unsigned mode;
        uint32_t health;
    } cases[] = {{1, 1}, {5, 1}, {6, 1}, {8, 1}, {7, 9}, {23, 9}, {9, 13}, {0, 1}};
    // The sensor's readings run on across the cases (one server): each case
    // reads one count at start and a higher one at its poll.
    std::vector<int> readings;
    for (int i = 0; i < 2 * 8; ++i) readings.push_back(i);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Table t;
        t.arrays = {memoryArray(0x1000, 3, 2)};
        Dimm a, b;
        b.handle = 0x1101, b.processor = 2;
        t.dimms = {a, b};
        writeTable(server, t);
        memory({{"romDriver", true},
                {"activeMode", c.mode},
                {"subsystemStatus", 2},
                {"modules", {{"1/1", module()}, {"2/1", module()}}}});
        bmcSensor(true, readings);
        ResMemory& m = start();
        json doc = *vrksim::memory::document();
        doc["modules"]["2/1"]["state"] = 2;  // failed
        memory(doc);
        ASSERT_TRUE(clock.poll());
        EXPECT_EQ(entryHealth(2), c.health);
        EXPECT_NE(entryHealth(1), c.health);  // the other processor is not marked
        EXPECT_EQ(m.storeCopy().mirrorEngaged, c.health == 9 ? 1u : 0u);
        // a failed module under intra-socket mirroring leaves redundancy partial
        if (c.mode == 7) {
            EXPECT_EQ(status(m).condition, 6u);
        }
        mem.reset();
    }
}

TEST_F(Rules, Capacities) {
    const struct {
        const char* name;
        unsigned mode;
        int usage, spare;
        uint8_t rank;
        uint32_t available, spareMB;
    } cases[] = {
        {"ecc in use", 1, 1, 0, 2, 8192, 0},
        {"ecc not in use", 1, 0, 0, 2, 0, 0},
        {"lockstep", 9, 1, 0, 2, 8192, 0},
        {"spare channel, spare", 8, 0, 1, 2, 0, 8192},
        {"spare channel, in use and spare", 8, 1, 1, 2, 8192, 8192},
        {"spare channel, in use", 8, 1, 0, 2, 8192, 0},
        {"spare rank, spare", 5, 1, 1, 2, 4096, 4096},
        {"spare rank, rank 0", 5, 1, 2, 0, 0, 8192},
        {"spare rank, partly", 5, 2, 0, 4, 6144, 2048},
        {"spare rank, unused", 5, 0, 0, 2, 0, 0},
        {"spare rank, spare 3", 5, 1, 3, 2, 0, 0},
        {"mirror, both", 7, 1, 1, 2, 4096, 4096},
        {"mirror, in use", 23, 1, 0, 2, 8192, 0},
        {"mirror, copy", 7, 0, 1, 2, 0, 8192},
        {"raid", 6, 1, 0, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        processorByManagementProcessor(c.mode, module({}, 0, c.usage, c.spare), c.rank);
        ResMemory& m = start();
        const _RESMEM_STATUS s = status(m);
        EXPECT_EQ(s.installedMB, 8192u);
        EXPECT_EQ(s.availableMB, c.available);
        EXPECT_EQ(s.spareMB, c.spareMB);
        _RESMEM_CARTRIDGE_CONFIG cc;
        ASSERT_EQ(m.MemoryGeneric(cc, 1), 1);
        EXPECT_EQ(cc.availableMB, c.available);
        EXPECT_EQ(cc.spareMB, c.spareMB);
        mem.reset();
    }
}

TEST_F(Rules, BoardStatusCodes) {
    const struct {
        unsigned status;
        int flag1, flag2, flag3;
        uint32_t presence, flagA, flagB;
    } cases[] = {
        {0, 0, 0, 0, 2, 1, 0}, {4, 1, 0, 0, 2, 1, 1}, {5, 0, 1, 0, 2, 0, 0},
        {2, 0, 0, 0, 0, 1, 1}, {1, 0, 0, 1, 3, 0, 0}, {7, 0, 0, 0, 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // two boards: the single-board shortcut does not ask the ROM
        Table t;
        t.arrays = {memoryArray(0x1000, 4, 1), memoryArray(0x1001, 4, 1)};
        Dimm a, b;
        a.board = 1, a.processorByte = false;
        b.board = 2, b.processorByte = false, b.handle = 0x1101;
        t.dimms = {a, b};
        writeTable(server, t);
        memory({{"romDriver", true},
                {"activeMode", 1},
                {"boards",
                 {{"1", {{"status", c.status}, {"flags", {0, c.flag1, c.flag2, c.flag3}}}},
                  {"2", {{"status", 0}}}}},
                {"modules", {{"1/1", module()}, {"2/1", module()}}}});
        ResMemory& m = start();
        _RESMEM_CART_STATUS s;
        ASSERT_EQ(m.MemoryGeneric(s, 1), 1);
        EXPECT_EQ(s.presenceState, c.presence);
        EXPECT_EQ(s.flagA, c.flagA);
        EXPECT_EQ(s.flagB, c.flagB);
        // A board not installed contributes no capacity.
        EXPECT_EQ(status(m).installedMB, c.presence == 2 ? 16384u : 8192u);
        mem.reset();
    }
}

TEST_F(Rules, MarkingBoardErrors) {
    Table t;
    for (uint16_t b = 1; b <= 3; ++b) {
        t.arrays.push_back(memoryArray(static_cast<uint16_t>(0x1000 + b), 4, 1));
        Dimm d;
        d.board = static_cast<uint8_t>(b), d.processorByte = false,
        d.handle = static_cast<uint16_t>(0x1100 + b);
        t.dimms.push_back(d);
    }
    writeTable(server, t);
    memory({{"romDriver", true},
            {"activeMode", 7},
            {"mirrorGroups", {"0x03"}},
            {"boards", {{"1", {{"status", 0}}}, {"2", {{"status", 0}}}, {"3", {{"status", 0}}}}}});
    ResMemory& m = start();
    log.clear();
    m.LMGMarkBoardError(0xFF, 9);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(m.storeCopy().mirrorEngaged, 0u);
    m.LMGMarkBoardError(1, 9);  // board 1's partner (board 2) loses its mirror
    EXPECT_EQ(entryHealth(1), 9u);
    EXPECT_EQ(entryHealth(2), 6u);
    EXPECT_EQ(entryHealth(3), 8u);
    EXPECT_EQ(m.storeCopy().mirrorEngaged, 1u);
    vrksim::set("memory.mirrorGroups", json::array());  // the ROM now reports no groups
    m.LMGMarkBoardError(3, 9);                          // no partner: every other board
    EXPECT_EQ(entryHealth(1), 6u);
    EXPECT_EQ(entryHealth(2), 6u);
    EXPECT_EQ(entryHealth(3), 9u);
    m.LMGMarkBoardError(12, 1);  // outside the table
    EXPECT_EQ(entryHealth(3), 9u);
}
