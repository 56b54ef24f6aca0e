// The redundancy set and the memory extent: the rules as tables, and the
// builds of each source.
#include "Hex.h"
#include "MemoryMRAFixtures.h"
#include "MemoryOsMemoryMRA.h"
#include "MemoryRedundancySetMRA.h"

using namespace memtest;
using restest::memoryArray;
using Texts = std::vector<std::string>;
using Codes = std::vector<unsigned short>;

namespace {

Texts texts(int (MemoryMRARedundancySetObject::*get)(Texts&) const, const MemoryMRARedundancySetObject& s) {
    Texts v = {"(unset)"};
    (s.*get)(v);
    return v;
}

}  // namespace

TEST(RedundancySet, FromTheRecords) {
    struct Case {
        const char* name;
        _RESMEM_CONFIG config;
        uint32_t condition;
        Texts available, current, target, otherType;
        Codes typeOfSet;  // empty: the getter answers 1
        const char* currentOne;
        int status;  // -1: unset
    };
    auto config = [](std::initializer_list<uint32_t _RESMEM_CONFIG::*> flags) {
        _RESMEM_CONFIG c{};
        for (auto f : flags) c.*f = 1;
        return c;
    };
    const Case cases[] = {
        // clang-format off
        {"Advanced ECC only",
         config({&_RESMEM_CONFIG::advancedEccSupported, &_RESMEM_CONFIG::advancedEccActive,
                 &_RESMEM_CONFIG::advancedEccConfigured}),
         11, {"Advanced ECC"}, {"Advanced ECC"}, {"Advanced ECC"}, {"Advanced ECC"}, {1}, "Advanced ECC", 2},
        {"online spare rank active, nothing configured", config({&_RESMEM_CONFIG::spareRankActive}), 7,
         {"(unset)"}, {"Online Spare Rank"}, {"Unknown"}, {"(unset)"}, {4}, "Online Spare Rank", 2},
        {"nothing active", config({}), 0, {"(unset)"}, {"Unknown"}, {"Unknown"}, {"Unknown"}, {}, "Unknown", 3},
        {"two mirror kinds supported",
         config({&_RESMEM_CONFIG::mirroredSupported, &_RESMEM_CONFIG::mirrored3Supported}), 5, {"Mirrored"},
         {"Unknown"}, {"Unknown"}, {"Unknown"}, {}, "Unknown", 2},
        {"intra-socket mirroring and RAID",
         config({&_RESMEM_CONFIG::intraSocketMirrorActive, &_RESMEM_CONFIG::raidActive}), 6, {"(unset)"},
         {"Mirroring Intra Socket", "RAID"}, {"Unknown"}, {"(unset)"}, {3, 2}, "Mirroring Intra Socket", 3},
        {"condition 13", config({&_RESMEM_CONFIG::advancedEccActive}), 13, {"(unset)"}, {"Advanced ECC"},
         {"Unknown"}, {"Advanced ECC"}, {1}, "Lockstep", 2},
        {"condition 15", config({&_RESMEM_CONFIG::lockstepActive, &_RESMEM_CONFIG::lockstepConfigured}), 15,
         {"(unset)"}, {"Lockstep"}, {"Lockstep"}, {"Lockstep"}, {1}, "Lockstep", -1},
        {"every mode supported",
         config({&_RESMEM_CONFIG::advancedEccSupported, &_RESMEM_CONFIG::onlineSpareSupported,
                 &_RESMEM_CONFIG::spareChannelSupported, &_RESMEM_CONFIG::spareRankSupported,
                 &_RESMEM_CONFIG::mirrored2Supported, &_RESMEM_CONFIG::interSocketMirrorSupported,
                 &_RESMEM_CONFIG::intraSocketMirrorSupported, &_RESMEM_CONFIG::raidSupported,
                 &_RESMEM_CONFIG::lockstepSupported, &_RESMEM_CONFIG::spareChannelConfigured,
                 &_RESMEM_CONFIG::interSocketMirrorConfigured}),
         8,
         {"Advanced ECC", "Online Spare", "Online Spare Channel", "Online Spare Rank", "Mirrored",
          "Mirroring Inter Socket", "Mirroring Intra Socket", "RAID", "Lockstep"},
         {"Unknown"}, {"Online Spare Channel", "Mirroring Inter Socket"}, {"Unknown"}, {}, "Unknown", 3},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _RESMEM_STATUS status{};
        status.condition = c.condition;
        status.speed = 2133;
        status.voltage = 1200;
        status.installedMB = 81920;
        status.availableMB = 65536;
        const MemoryMRARedundancySetObject s = memmra::redundancySetFrom(c.config, status);
        EXPECT_EQ(texts(&MemoryMRARedundancySetObject::getConfigurationsAvailable, s), c.available);
        EXPECT_EQ(texts(&MemoryMRARedundancySetObject::getCurrentConfigurations, s), c.current);
        EXPECT_EQ(texts(&MemoryMRARedundancySetObject::getTargetConfigurations, s), c.target);
        EXPECT_EQ(texts(&MemoryMRARedundancySetObject::getOtherTypeOfSet, s), c.otherType);
        Codes types;
        EXPECT_EQ(s.getTypeOfSet(types), c.typeOfSet.empty() ? 1 : 0);
        EXPECT_EQ(types, c.typeOfSet);
        std::string current, target;
        ASSERT_EQ(s.getCurrentConfiguration(current), 0);
        EXPECT_EQ(current, c.currentOne);
        ASSERT_EQ(s.getTargetConfiguration(target), 0);
        EXPECT_EQ(target, c.target[0]);
        unsigned short redundancy = 0;
        EXPECT_EQ(s.getRedundancyStatus(redundancy), c.status < 0 ? 1 : 0);
        if (c.status >= 0) {
            EXPECT_EQ(redundancy, c.status);
        }
        unsigned int v = 0;
        s.getOperatingVoltage(v);
        EXPECT_EQ(v, 1200u);
        s.getTotalMemory(v);
        EXPECT_EQ(v, 81920u);
        s.getAvailableMemory(v);
        EXPECT_EQ(v, 65536u);
    }
}

namespace {

class Sets : public MemTest {
protected:
    Sets() : MemTest(restest::referenceServer("standard")) {}
};

}  // namespace

TEST_F(Sets, StandardServerAndWithoutTheRom) {
    load();
    {
        MemoryRedundancySetMRA mra(logger);
        ASSERT_EQ(mra.GetCount(), 1u);
        MemoryMRARedundancySetObject s(logger);
        EXPECT_EQ(mra.getFirstData(false, s), 0);
        EXPECT_EQ(mra.getNextData(false, s), 2);
        std::string current;
        s.getCurrentConfiguration(current);
        EXPECT_EQ(current, "Advanced ECC");
        EXPECT_EQ(texts(&MemoryMRARedundancySetObject::getConfigurationsAvailable, s),
                  (Texts{"Advanced ECC", "Online Spare", "Mirroring Intra Socket"}));
        unsigned short status = 0;
        s.getRedundancyStatus(status);
        EXPECT_EQ(status, 2);
        unsigned int speed = 0;
        s.getOperatingSpeed(speed);
        EXPECT_EQ(speed, 2133u);
    }
    memoryMRA_UnloadMRI();
    vrksim::set("memory.romDriver", false);
    load();
    MemoryRedundancySetMRA none(logger);
    MemoryMRARedundancySetObject s;
    EXPECT_EQ(none.getFirstData(false, s), 2);
    EXPECT_TRUE(log.contains("Entering RebuildList (Non-QRV)"));
}

// ---- the memory extent --------------------------------------------------------------------

TEST(Extent, FoldOfTheModuleStatus) {
    const struct {
        Codes values;
        unsigned short fold;
    } cases[] = {{{2, 3, 2}, 3}, {{6}, 6},    {{0, 3}, 3}, {{2, 6, 2}, 0},
                 {{}, 2},        {{2, 2}, 2}, {{0, 2}, 0}, {{3, 0}, 3}};
    for (const auto& c : cases) EXPECT_EQ(memmra::foldModuleStatus(c.values), c.fold);
}

TEST(Extent, SizesInBytes) {
    const struct {
        unsigned long long bytes, ending;
    } cases[] = {{17179869184ull, 16777215}, {0, 0}, {1024, 0}, {2097152ull << 20, 2147483647ull}};
    for (const auto& c : cases) {
        const MemoryMRAOsMemoryObject e = memmra::systemMemoryExtent(c.bytes);
        unsigned long long blocks = 1, consumable = 1, ending = 1, size = 0;
        e.getNumberOfBlocks(blocks);
        e.getConsumableBlocks(consumable);
        e.getEndingAddress(ending);
        e.getBlockSize(size);
        EXPECT_EQ(blocks, c.bytes);
        EXPECT_EQ(consumable, c.bytes);
        EXPECT_EQ(ending, c.ending);
        EXPECT_EQ(size, 1u);
    }
    const struct {
        unsigned short size;
        unsigned int ext;
        unsigned long long bytes;
    } sizes[] = {{0x4000, 0, 17179869184ull},
                 {0x8400, 0, 1024ull * 1024},
                 {0x7FFF, 65536, 68719476736ull},
                 {0xFFFF, 0, 0},
                 {0, 0, 0}};
    for (const auto& s : sizes) EXPECT_EQ(memmra::deviceBytes(s.size, s.ext), s.bytes) << std::hex << s.size;
}

namespace {

class Extents : public MemTest {
protected:
    MemoryMRAOsMemoryObject extent() {
        MemoryOsMemoryMRA mra(logger);
        MemoryMRAOsMemoryObject e(logger);
        EXPECT_EQ(mra.getFirstData(false, e), 0);
        return e;
    }
    static unsigned long long blocks(const MemoryMRAOsMemoryObject& e) {
        unsigned long long v = 0;
        e.getNumberOfBlocks(v);
        return v;
    }
    static unsigned long long ending(const MemoryMRAOsMemoryObject& e) {
        unsigned long long v = 1;
        e.getEndingAddress(v);
        return v;
    }
    static unsigned short health(const MemoryMRAOsMemoryObject& e) {
        unsigned short v = 99;
        e.getHealthState(v);
        return v;
    }
};

}  // namespace

TEST_F(Extents, FromTheRomRecords) {
    std::filesystem::copy(
        restest::referenceServer("standard"), server.dir(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    load();
    MemoryMRAOsMemoryObject e = extent();
    EXPECT_EQ(blocks(e), 85899345920ull);
    EXPECT_EQ(ending(e), 83886079ull);
    EXPECT_EQ(health(e), 5);
    std::string purpose;
    e.getPurpose(purpose);
    EXPECT_EQ(purpose, "System Memory");
    bool primordial = false, volatileMemory = false, sequential = true;
    e.getPrimordial(primordial);
    e.getVolatile(volatileMemory);
    e.getSequentialAccess(sequential);
    EXPECT_TRUE(primordial && volatileMemory && !sequential);
    unsigned short access = 0;
    e.getAccess(access);
    EXPECT_EQ(access, 3);

    // A failed module: the fold makes the extent degraded.
    memoryMRA_UnloadMRI();
    vrksim::set("memory.modules.1/4.state", 2);
    load();
    e = extent();
    EXPECT_EQ(health(e), 10);
    Texts descriptions;
    e.getStatusDescriptions(descriptions);
    EXPECT_EQ(descriptions, Texts{"System memory status: Degraded"});
}

TEST_F(Extents, FromSmbios) {
    const struct {
        const char* name;
        std::vector<std::pair<uint16_t, uint32_t>> sizes;  // size field, extended size
        uint8_t use;
        unsigned long long bytes, ending;
    } cases[] = {
        {"two 8 GB modules", {{8192, 0}, {8192, 0}}, 3, 17179869184ull, 16777215},
        {"extended and kilobyte sizes",
         {{0x7FFF, 65536}, {0x8000 | 512, 0}},
         3,
         68719476736ull + 524288,
         67109375},
        {"no system memory", {{8192, 0}}, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.romRecord = false;
        t.arrays = {restest::Structure(16, 0x1000)};
        t.arrays[0].b(3).b(c.use).b(6).d(0x20000000).w(0xFFFE).w(static_cast<uint16_t>(c.sizes.size()));
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            Dimm d;
            d.handle = static_cast<uint16_t>(0x1100 + i);
            d.size = c.sizes[i].first;
            d.ext = c.sizes[i].second;
            t.dimms.push_back(d);
        }
        restest::writeTable(server, t);
        memory({{"romDriver", false}});
        load();
        const MemoryMRAOsMemoryObject e = extent();
        EXPECT_EQ(blocks(e), c.bytes);
        EXPECT_EQ(ending(e), c.ending);
        EXPECT_EQ(health(e), 5);
    }
    server.write("vmfs/devices/char/mem/smbios", "no table");
    load();
    MemoryOsMemoryMRA mra(logger);
    MemoryMRAOsMemoryObject e;
    EXPECT_EQ(mra.getFirstData(false, e), 2);
    EXPECT_TRUE(log.contains("Error in reading SMBIOS info"));
}

TEST_F(Extents, FromTheBmc) {
    std::vector<uint8_t> group(3072, 0);
    group[80] = 1;
    const struct {
        const char* name;
        json bmc;
        unsigned long long megabytes;
    } cases[] = {
        {"FRUs",
         {{"sdrs",
           {{{"name", "DIMM 1"}, {"recordType", 17}, {"entityId", 32}},
            {{"name", "DIMM 2"}, {"recordType", 17}, {"entityId", 32}},
            {{"name", "odd"}, {"recordType", 17}, {"entityId", 32}},
            {{"name", "gone"}, {"recordType", 17}, {"entityId", 32}},
            {{"name", "riser"}, {"recordType", 17}, {"entityId", 8}}}},
          {"fru",
           {{"0", {{"spdKind", 2}, {"moduleSize", 2048ull << 20}}},
            {"1", {{"spdKind", 3}, {"moduleSize", 1024ull << 20}}},
            {"2", {{"spdKind", 7}, {"moduleSize", 1024ull << 20}}},
            {"3", {{"rc", 9}, {"spdKind", 3}, {"moduleSize", 1024ull << 20}}}}}},
         3072},
        {"cells",
         {{"interfaceType", 11},
          {"productId", 0x1001},
          {"partitionNumber", 1},
          {"groupA", vrksim::toHex(group)},
          {"cells",
           {{"0",
             {{"physloc", "9FFFFFFF00FFFFFF"},
              {"dimms", {{1, 12, 0, 0}, {2, 12, 3, 0}, {3, 12, 0, 255}, {4, 40, 0, 0}}}}}}}},
         4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.romRecord = false;
        restest::writeTable(server, t);
        memory({{"romDriver", false}});
        machine("ia64");
        vrksim::store("bmc", c.bmc);
        load();
        const MemoryMRAOsMemoryObject e = extent();
        EXPECT_EQ(blocks(e), c.megabytes << 20);
        EXPECT_EQ(ending(e), ((c.megabytes << 20) - 1) >> 10);
    }
    EXPECT_TRUE(log.contains("FRU [odd]: unexpected memory FRU type 7. Total Memory size may be incorrect."));
    EXPECT_EQ(vrksim::balance("bmc.fru"), 0);
}
