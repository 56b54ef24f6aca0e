#include <gtest/gtest.h>

#include <memory>

#include "CPUMRAFixtures.h"
#include "LogCapture.h"
#include "SimState.h"

using namespace cputest;

namespace {

class CPUMRATest : public ::testing::Test {
protected:
    void SetUp() override { cpumra::resetLibraryState(); }
    void TearDown() override { cpumra::resetLibraryState(); }

    Logger logger{"test"};
};

physloc_t locationOf(const CPUMRADataObject& r) {
    physloc_t l;
    r.getPhysLoc(l);
    return l;
}

struct CacheFacts {
    std::string description;
    unsigned level, blocks, type, associativity, writePolicy, status;
    std::uint8_t byte0;
};

CacheFacts factsOf(const CPUMRACacheObject& c) {
    CacheFacts f{};
    c.getCacheDescription(f.description);
    c.getCacheLevel(f.level);
    c.getBlockNum(f.blocks);
    c.getCurrentCacheType(f.type);
    c.getAssociativity(f.associativity);
    c.getWritePolicy(f.writePolicy);
    c.getStatus(f.status);
    physloc_t l;
    c.getPhysLoc(l);
    f.byte0 = l.byte[0];
    return f;
}

void expectCache(const CPUMRACacheObject& c, const CacheFacts& want) {
    const CacheFacts got = factsOf(c);
    SCOPED_TRACE(want.description);
    EXPECT_EQ(got.description, want.description);
    EXPECT_EQ(got.level, want.level);
    EXPECT_EQ(got.blocks, want.blocks);
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.associativity, want.associativity);
    EXPECT_EQ(got.writePolicy, want.writePolicy);
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.byte0, want.byte0);
}

}  // namespace

TEST_F(CPUMRATest, StandardServerHasOneProcessorWithThreeCaches) {
    vrksim::TempServer server(referenceServer("standard"));
    LogCapture logs;
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    const CPUMRADataObject& p = cpus[0];
    unsigned n = 0;
    EXPECT_EQ(p.getProcNumber(n), 0);
    EXPECT_EQ(n, 1u);
    p.getUniqueID(n);
    EXPECT_EQ(n, 0x0400u);
    p.getFamily(n);
    EXPECT_EQ(n, 179u);
    p.getModel(n);
    EXPECT_EQ(n, 63u);
    p.getStepping(n);
    EXPECT_EQ(n, 2u);
    p.getMaxClockSpeed(n);
    EXPECT_EQ(n, 4800u);
    p.getExternalClock(n);
    EXPECT_EQ(n, 100u);
    p.getUpgradeMethod(n);
    EXPECT_EQ(n, 0x2Bu);
    EXPECT_EQ(p.getCoreCount(n), 0);
    EXPECT_EQ(n, 12u);
    EXPECT_EQ(p.getThreadCount(n), 0);
    EXPECT_EQ(n, 24u);
    p.getDataWidth(n);
    EXPECT_EQ(n, 64u);
    EXPECT_EQ(p.getSocketId(n), 0);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(p.getSlotId(n), 1);  // no slot on a rack server
    EXPECT_EQ(p.getBootCoreId(n), 0);
    EXPECT_EQ(n, 0u);
    bool flag = false;
    p.getBootstrap(flag);
    EXPECT_TRUE(flag);
    p.get64BitCapable(flag);
    EXPECT_TRUE(flag);
    VRK::operationalStatus status = VRK::OPSTATUS_UNKNOWN;
    p.getOperationalStatus(status);
    EXPECT_EQ(status, VRK::OPSTATUS_OK);
    std::string text;
    p.getRole(text);
    EXPECT_EQ(text, "Central Processor");
    p.getFamilyDescription(text);
    EXPECT_EQ(text, "Xeon");
    p.getStepping(text);
    EXPECT_EQ(text, "2");
    EXPECT_EQ(p.getSPSFirmwareVersion(text), 0);
    EXPECT_EQ(text, "3.1.3.21.0");
    p.getCpuDescription(text);
    EXPECT_EQ(text, "Manufacturer: Intel(R) Family: Xeon 2.5GHz (x86 Family 179 Model 63 Stepping 2)");
    p.getPhysLoc(text);
    EXPECT_EQ(text, "11FF01FFFFFFFFFF");

    ASSERT_EQ(p.caches.size(), 3u);
    expectCache(p.caches[0], {"Level 1 Data Cache", 1, 1179648, 3, 6, 2, 1, 0x25});
    expectCache(p.caches[1], {"Level 2 Unified Cache", 2, 4718592, 4, 6, 2, 1, 0x20});
    expectCache(p.caches[2], {"Level 3 Unified Cache", 3, 33554432, 4, 0, 2, 1, 0x20});
    physloc_t l;
    p.caches[0].getPhysLoc(l);
    EXPECT_EQ(l.byte[2], 1);  // "Processor 1 Internal L1 Cache"

    for (const char* line : {"Productfamily is  RackServer", "processor # 2", "cpuinfo # 2",
                             "Version Indicator # 2", "_cpus # 1"})
        EXPECT_TRUE(logs.contains(line, "test:CPUMRA")) << line << "\n" << logs.dump();
}

TEST_F(CPUMRATest, PartitionableServerLocationsComeFromDesignationsAndOemRecords) {
    vrksim::TempServer server(referenceServer("partitionable"));
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 3u);
    // bytes 7 (enclosure), 6, 4 (blade), 3 (OEM slot), 2 (OEM socket)
    const std::uint8_t want[3][5] = {{1, 0, 1, 1, 1}, {1, 0, 1, 1, 2}, {1, 0, 2, 2, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const physloc_t l = locationOf(cpus[i]);
        EXPECT_EQ(l.byte[0], 0x11);
        EXPECT_EQ(l.byte[7], want[i][0]);
        EXPECT_EQ(l.byte[6], want[i][1]);
        EXPECT_EQ(l.byte[4], want[i][2]);
        EXPECT_EQ(l.byte[3], want[i][3]);
        EXPECT_EQ(l.byte[2], want[i][4]);
        unsigned n = 0;
        cpus[i].getProcNumber(n);
        EXPECT_EQ(n, static_cast<unsigned>(i + 1));
        cpus[i].getCoreCount(n);
        EXPECT_EQ(n, 24u);
        cpus[i].getThreadCount(n);
        EXPECT_EQ(n, 48u);
        bool bootstrap = true;
        cpus[i].getBootstrap(bootstrap);
        EXPECT_EQ(bootstrap, i == 0);
        std::string version;
        cpus[i].getSPSFirmwareVersion(version);
        EXPECT_EQ(version, "4.0.2.5");
        ASSERT_EQ(cpus[i].caches.size(), 3u);
        expectCache(cpus[i].caches[1], {"Level 2 Unified Cache", 2, 6400u * 1024, 4, 6, 2, 1, 0x20});
        expectCache(cpus[i].caches[2], {"Level 3 Unified Cache", 3, 163840u * 1024, 4, 0, 2, 1, 0x20});
        // Cache locations keep byte 6 unset.
        physloc_t c;
        cpus[i].caches[0].getPhysLoc(c);
        EXPECT_EQ(c.byte[6], 0xFF);
        EXPECT_EQ(c.byte[4], want[i][2]);
    }
}

TEST_F(CPUMRATest, OnlyPopulatedSocketsAndCachesWithASize) {
    vrksim::TempServer server;
    Cpu empty;
    empty.socket = "Proc 1";
    empty.status = 0x00;
    Cpu second;
    second.socket = "Proc 2";
    second.handle = 0x0401;
    second.l1 = 0x0701;
    second.l2 = 0x0702;
    second.l3 = 0x0703;
    writeTable(server, {systemRecord("RackServer"), processor(empty), processor(second),
                        cache(0x0701, "Processor 2 Internal L1 Cache", 1, 0x8010, 3, 9, 0),
                        cache(0x0702, "Processor 2 Internal L2 Cache", 2, 256, 4, 4, 2),
                        cache(0x0703, "Processor 2 Internal L3 Cache", 3, 0)});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    unsigned n = 0;
    cpus[0].getProcNumber(n);
    EXPECT_EQ(n, 1u);
    cpus[0].getUniqueID(n);
    EXPECT_EQ(n, 0x0401u);
    ASSERT_EQ(cpus[0].caches.size(), 2u);
    // 16 units of 64 KB; an instruction cache of level 1; 12-way is beyond the table.
    expectCache(cpus[0].caches[0], {"Level 1 Instruction Cache", 1, 1048576, 2, 0, 3, 1, 0x22});
    expectCache(cpus[0].caches[1], {"Level 2 Data Cache", 2, 262144, 3, 3, 4, 1, 0x26});
    EXPECT_EQ(locationOf(cpus[0]).byte[2], 2);
    unsigned policy = 9, size = 9;
    EXPECT_EQ(cpus[0].caches[0].getReadPolicy(policy), 0);
    EXPECT_EQ(policy, 0u);
    EXPECT_EQ(cpus[0].caches[0].getBlockSize(size), 0);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(cpus[0].caches[0].getLineSize(size), 1);
    EXPECT_EQ(size, 1u);
}

TEST_F(CPUMRATest, CacheCodeTables) {
    // SMBIOS value -> CIM code; values past each table give 0.
    const unsigned assoc[] = {0, 1, 0, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0};
    for (unsigned v = 0; v < sizeof assoc / sizeof assoc[0]; ++v)
        EXPECT_EQ(CPUMRACacheObject::associativityCode(static_cast<std::uint8_t>(v)), assoc[v]) << v;
    EXPECT_EQ(CPUMRACacheObject::associativityCode(255), 0u);
    const unsigned types[] = {0, 1, 0, 2, 3, 4, 0};
    for (unsigned v = 0; v < sizeof types / sizeof types[0]; ++v)
        EXPECT_EQ(CPUMRACacheObject::cacheTypeCode(static_cast<std::uint8_t>(v)), types[v]) << v;
    const unsigned policies[] = {3, 2, 4, 0};
    for (unsigned v = 0; v < 4; ++v)
        EXPECT_EQ(CPUMRACacheObject::writePolicyCode(static_cast<std::uint8_t>(v)), policies[v]) << v;
}

TEST_F(CPUMRATest, CacheDescriptionNamesOnlyKnownTypes) {
    vrksim::TempServer server;
    Cpu c;
    c.l1 = 0x0701;
    c.l2 = 0x0702;
    c.l3 = 0x0703;
    writeTable(server, {processor(c), cache(0x0701, "L1", 1, 32, 1), cache(0x0702, "L2", 2, 32, 2),
                        cache(0x0703, "L3", 3, 32, 0)});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    ASSERT_EQ(cpus[0].caches.size(), 3u);
    const char* want[] = {"Level 1 Cache", "Level 2 Cache", "Level 3 Cache"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(factsOf(cpus[0].caches[i]).description, want[i]);
    std::string text;
    cpus[0].caches[0].getCurrentCacheType(text);
    EXPECT_EQ(text, "Other");
    EXPECT_EQ(locationOf(cpus[0]).byte[2], 1);
}

TEST_F(CPUMRATest, ShortProcessorRecordHasNoCountsNorCaches) {
    vrksim::TempServer server;
    Cpu c;
    c.length = 0x1A;  // ends before the cache handles
    c.l1 = 0x0701;
    writeTable(server, {processor(c), cache(0x0701, "Processor 1 Internal L1 Cache", 1, 32)});
    auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    unsigned n = 7;
    EXPECT_EQ(cpus[0].getCoreCount(n), 1);
    EXPECT_EQ(cpus[0].getCoreEnabled(n), 1);
    EXPECT_EQ(cpus[0].getThreadCount(n), 1);
    EXPECT_EQ(cpus[0].getCoreStatus(1), 0);  // the unknown count reads as the largest
    EXPECT_TRUE(cpus[0].caches.empty());

    c.length = 0x23;  // cache handles and texts, no counts
    c.l1 = 0x0701;
    writeTable(server, {processor(c), cache(0x0701, "Processor 1 Internal L1 Cache", 1, 32)});
    cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    EXPECT_EQ(cpus[0].getThreadCount(n), 1);
    EXPECT_EQ(cpus[0].caches.size(), 1u);
}

TEST_F(CPUMRATest, ProcessorStatusGivesOperationalStatus) {
    const struct {
        std::uint8_t statusByte;
        unsigned cpuStatus;
        VRK::operationalStatus status;
    } cases[] = {
        {0x41, 1, VRK::OPSTATUS_OK},    {0x44, 4, VRK::OPSTATUS_OK},      {0x42, 2, VRK::OPSTATUS_STOPPED},
        {0x43, 3, VRK::OPSTATUS_ERROR}, {0x40, 0, VRK::OPSTATUS_UNKNOWN}, {0x47, 0, VRK::OPSTATUS_UNKNOWN},
    };
    vrksim::TempServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.statusByte));
        Cpu cpu;
        cpu.status = c.statusByte;
        writeTable(server, {processor(cpu)});
        const auto cpus = records(logger);
        ASSERT_EQ(cpus.size(), 1u);
        unsigned cpuStatus = 9;
        cpus[0].getCpuStatus(cpuStatus);
        EXPECT_EQ(cpuStatus, c.cpuStatus);
        VRK::operationalStatus status = VRK::OPSTATUS_OTHER;
        EXPECT_EQ(cpus[0].getOperationalStatus(status), 0);
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(CPUMRATest, GetterReturnRules) {
    vrksim::TempServer server;
    Cpu c;
    c.cores = 0;
    c.enabled = 4;
    c.threads = 0;
    c.maxSpeed = 0;
    c.currentSpeed = 0;
    c.externalClock = 0;
    c.characteristics = 0;
    writeTable(server, {processor(c), oemCpu(0xC500, 0x0400, 0, 0xFF, 1)});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    const CPUMRADataObject& p = cpus[0];
    unsigned n = 7;
    EXPECT_EQ(p.getCoreCount(n), 1);
    EXPECT_EQ(n, 0u);  // written all the same
    EXPECT_EQ(p.getCoreEnabled(n), 0);
    EXPECT_EQ(p.getCoreStatus(4), 0);
    EXPECT_EQ(p.getCoreStatus(5), 3);
    EXPECT_EQ(p.getMaxClockSpeed(n), 1);
    EXPECT_EQ(p.getCurrentClockSpeed(n), 1);
    EXPECT_EQ(p.getExternalClock(n), 1);
    EXPECT_EQ(p.getBootCoreId(n), 1);
    EXPECT_EQ(n, 255u);
    p.getDataWidth(n);
    EXPECT_EQ(n, 32u);
    p.getAddressWidth(n);
    EXPECT_EQ(n, 32u);
    n = 7;
    EXPECT_EQ(p.getLoadPercentage(n), 1);
    EXPECT_EQ(n, 7u);
    std::string text = "kept";
    EXPECT_EQ(p.getSPSFirmwareVersion(text), 1);
    EXPECT_EQ(p.getFirmwareVersion(text), 1);
    EXPECT_EQ(p.getScratchRAMProductName(text), 1);
    EXPECT_EQ(p.getScratchRAMSerialNumber(text), 1);
    EXPECT_EQ(p.getScratchRAMPartNumber(text), 1);
    EXPECT_EQ(text, "kept");
    bool capable = true;
    p.get64BitCapable(capable);
    EXPECT_FALSE(capable);
    CPUMRADataObject copy = p;
    copy.setOperationalStatus(VRK::OPSTATUS_ERROR);
    VRK::operationalStatus status;
    p.getOperationalStatus(status);
    EXPECT_EQ(status, VRK::OPSTATUS_OK);  // copies are independent
    CPUMRA* raw = cpuMRAFactory(logger);
    EXPECT_EQ(raw->commitSet(copy), 0);
    delete raw;
}

TEST_F(CPUMRATest, ProcessorWithoutOemRecordIsNoBootstrap) {
    vrksim::TempServer server;
    writeTable(server, {processor(Cpu())});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    bool bootstrap = true;
    cpus[0].getBootstrap(bootstrap);
    EXPECT_FALSE(bootstrap);
    unsigned id = 9;
    EXPECT_EQ(cpus[0].getBootCoreId(id), 0);
    EXPECT_EQ(id, 0u);
}

TEST_F(CPUMRATest, DescriptionTexts) {
    const struct {
        const char* manufacturer;
        std::uint16_t mhz;
        std::uint64_t id;
        const char* text;
    } cases[] = {
        {"Intel", 2400, 0x000206C2,
         "Manufacturer: Intel(R) Family: Xeon 2.4GHz (x86 Family 179 Model 44 Stepping 2)"},
        {"AMD", 3000, 0x00000F12, "Manufacturer: AMD Family: Xeon 3GHz (x86 Family 179 Model 1 Stepping 2)"},
        {"Intel Corp", 2133, 0x000306F2,
         "Manufacturer: Intel Corp Family: Xeon 2.133GHz (x86 Family 179 Model 63 Stepping 2)"},
    };
    vrksim::TempServer server;
    for (const auto& c : cases) {
        Cpu cpu;
        cpu.manufacturer = c.manufacturer;
        cpu.currentSpeed = c.mhz;
        cpu.id = c.id;
        writeTable(server, {processor(cpu)});
        const auto cpus = records(logger);
        ASSERT_EQ(cpus.size(), 1u);
        std::string text;
        EXPECT_EQ(cpus[0].getCpuDescription(text), 0);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(CPUMRATest, PartitionableDesignationsAndOemOverrides) {
    vrksim::TempServer server;
    Cpu located;
    located.socket = "1/2/3";
    located.l1 = 0x0701;
    Cpu unreadable;
    unreadable.socket = "Proc 4";
    unreadable.handle = 0x0401;
    writeTable(server, {systemRecord("1EF7PID47110010"), processor(located), processor(unreadable),
                        cache(0x0701, "1/2/3", 1, 32, 4)});
    auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 2u);
    physloc_t l = locationOf(cpus[0]);
    EXPECT_EQ(l.byte[7], 1);
    EXPECT_EQ(l.byte[6], 0);
    EXPECT_EQ(l.byte[4], 2);
    EXPECT_EQ(l.byte[2], 3);
    EXPECT_EQ(l.byte[3], 0xFF);
    physloc_t c;
    cpus[0].caches[0].getPhysLoc(c);
    EXPECT_EQ(c.byte[7], 1);
    EXPECT_EQ(c.byte[6], 0xFF);
    EXPECT_EQ(c.byte[4], 2);
    EXPECT_EQ(c.byte[2], 3);
    EXPECT_EQ(c.byte[0], 0x25);
    // "Proc 4" is not read on this platform.
    l = locationOf(cpus[1]);
    EXPECT_EQ(l.byte[2], 0xFF);
    EXPECT_EQ(l.byte[7], 0xFF);

    // A matching OEM record sets slot and socket.
    writeTable(server,
               {systemRecord("1EF7PID47110010"), processor(located), oemCpu(0xC500, 0x0400, 1, 7, 9)});
    cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    l = locationOf(cpus[0]);
    EXPECT_EQ(l.byte[3], 7);
    EXPECT_EQ(l.byte[2], 9);
    unsigned n;
    EXPECT_EQ(cpus[0].getSlotId(n), 0);
    EXPECT_EQ(n, 7u);
}

TEST_F(CPUMRATest, RackServerIgnoresOemSlotAndReadsProcNumber) {
    vrksim::TempServer server;
    Cpu c;
    c.socket = "Proc  12";
    writeTable(server, {systemRecord("RackServer"), processor(c), oemCpu(0xC500, 0x0400, 1, 7, 9)});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    const physloc_t l = locationOf(cpus[0]);
    EXPECT_EQ(l.byte[2], 12);
    EXPECT_EQ(l.byte[3], 0xFF);
}

TEST_F(CPUMRATest, LastPlatformServicesVersionWins) {
    vrksim::TempServer server;
    Cpu second;
    second.handle = 0x0401;
    second.socket = "Proc 2";
    writeTable(server, {processor(Cpu()), processor(second), versionIndicator(0xD800, "1.0", 9),
                        versionIndicator(0xD801, "0x34", 8), versionIndicator(0xD802, "v2.1b", 9)});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 2u);
    for (const auto& p : cpus) {
        std::string version;
        EXPECT_EQ(p.getSPSFirmwareVersion(version), 0);
        EXPECT_EQ(version, "v2.1b");
    }
}

TEST_F(CPUMRATest, UnreadableTableGivesNoRecord) {
    vrksim::TempServer server;  // no SMBIOS file
    LogCapture logs;
    std::unique_ptr<CPUMRA> cpus(cpuMRAFactory(logger));
    CPUMRADataObject record(logger);
    EXPECT_EQ(cpus->getFirstData(false, record), 2);
    EXPECT_EQ(cpus->getNextData(false, record), 2);
    EXPECT_TRUE(logs.contains("_cpus # 0", "test:CPUMRA"));
    EXPECT_TRUE(logs.contains("getFirstData()", "test:CPUMRA"));
}

TEST_F(CPUMRATest, CursorIsResetByGetFirstData) {
    vrksim::TempServer server(referenceServer("partitionable"));
    std::unique_ptr<CPUMRA> cpus(cpuMRAFactory(logger));
    CPUMRADataObject record(logger);
    ASSERT_EQ(cpus->getFirstData(false, record), 0);
    ASSERT_EQ(cpus->getNextData(false, record), 0);
    ASSERT_EQ(cpus->getFirstData(true, record), 0);
    unsigned n = 0;
    ASSERT_EQ(cpus->getNextData(false, record), 0);
    record.getProcNumber(n);
    EXPECT_EQ(n, 2u);
    ASSERT_EQ(cpus->getNextData(false, record), 0);
    EXPECT_EQ(cpus->getNextData(false, record), 2);
}
