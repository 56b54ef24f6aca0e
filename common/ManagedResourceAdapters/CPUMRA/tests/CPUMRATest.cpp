/*
 * Checks the processor and cache records from the outside: each test puts an SMBIOS table into a
 * simulated server, builds an adapter, walks it through records() and compares what the getters
 * answer. Some tests use the reference servers, others build small tables from the fixtures to
 * reach a single rule. The getters' return codes matter as much as their values, so most
 * comparisons go through valueOf, which yields a value only for a getter that answers 0. The
 * product family is kept for the process and affects how locations are read, hence the reset
 * around every test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "CPUMRAFixtures.h"
#include "LogCapture.h"
#include "SimState.h"

using namespace cputest;

namespace {

// A family left by a test of the partitionable platform would change how the next test's socket
// designations are read, so state is cleared before and after.
class CPUMRATest : public ::testing::Test {
protected:
    void SetUp() override { cpumra::resetLibraryState(); }
    void TearDown() override { cpumra::resetLibraryState(); }

    Logger logger{"test"};
};

// What a getter writes when it answers 0; nothing when it answers anything
// else, so a getter that fails matches no expected value (T names the
// overload where a getter has several).
template <class T, class Object, class Class>
std::optional<T> valueOf(const Object& object, int (Class::*getter)(T&) const) {
    // Value-initialized, so a getter that answers 0 without writing is compared as 0, false or
    // empty text and not as an undefined value.
    T value{};
    if ((object.*getter)(value) != 0) return std::nullopt;
    return value;
}

// A failing getter is reported here but does not stop the test; the caller then gets the location
// as it was constructed.
physloc_t locationOf(const CPUMRADataObject& r) {
    physloc_t l;
    EXPECT_EQ(r.getPhysLoc(l), 0);
    return l;
}

// Expected answers for one cache, filled by position in the calls below. Blocks are bytes because
// the block size is 1, and byte0 is the first byte of the cache's location, which varies with the
// cache type.
struct CacheFacts {
    std::string description;
    unsigned level, blocks, type, associativity, writePolicy, status;
    std::uint8_t byte0;
};

void expectCache(const CPUMRACacheObject& c, const CacheFacts& want) {
    using Cache = CPUMRACacheObject;
    SCOPED_TRACE(want.description);
    EXPECT_EQ(valueOf(c, &Cache::getCacheDescription), want.description);
    EXPECT_EQ(valueOf(c, &Cache::getCacheLevel), want.level);
    EXPECT_EQ(valueOf(c, &Cache::getBlockNum), want.blocks);
    // The explicit type picks the numeric overload; there is also one that writes a text.
    EXPECT_EQ(valueOf<unsigned>(c, &Cache::getCurrentCacheType), want.type);
    EXPECT_EQ(valueOf(c, &Cache::getAssociativity), want.associativity);
    EXPECT_EQ(valueOf(c, &Cache::getWritePolicy), want.writePolicy);
    EXPECT_EQ(valueOf(c, &Cache::getStatus), want.status);
    const std::optional<physloc_t> location = valueOf<physloc_t>(c, &Cache::getPhysLoc);
    // Leaves only this helper, not the calling test, and keeps the next line from reading an empty
    // optional.
    ASSERT_TRUE(location);
    EXPECT_EQ(location->byte[0], want.byte0);
}

}  // namespace

// The reference table lists two processor sockets with one of them empty, so two structures must
// end up as one record.
TEST_F(CPUMRATest, StandardServerHasOneProcessorWithThreeCaches) {
    vrksim::TempServer server(referenceServer("standard"));
    LogCapture logs;
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    const CPUMRADataObject& p = cpus[0];
    using P = CPUMRADataObject;
    // The pointer type in each row chooses the numeric overload where a getter such as getStepping
    // also has a text form.
    const struct {
        int (P::*getter)(unsigned&) const;
        unsigned value;
    } numbers[] = {
        {&P::getProcNumber, 1},      {&P::getUniqueID, 0x0400},    {&P::getFamily, 179},
        {&P::getModel, 63},          {&P::getStepping, 2},         {&P::getMaxClockSpeed, 4800},
        {&P::getExternalClock, 100}, {&P::getUpgradeMethod, 0x2B}, {&P::getCoreCount, 12},
        {&P::getThreadCount, 24},    {&P::getDataWidth, 64},       {&P::getSocketId, 1},
        {&P::getBootCoreId, 0},
    };
    // The difference of addresses is the row's index, which names the failing getter in the
    // output.
    for (const auto& row : numbers) EXPECT_EQ(valueOf(p, row.getter), row.value) << &row - numbers;
    unsigned n = 0;
    EXPECT_EQ(p.getSlotId(n), 1);  // no slot on a rack server
    EXPECT_EQ(valueOf(p, &P::getBootstrap), true);
    EXPECT_EQ(valueOf(p, &P::get64BitCapable), true);
    EXPECT_EQ(valueOf(p, &P::getOperationalStatus), VRK::OPSTATUS_OK);
    // The location text prints byte 0 first: in 11FF01FFFFFFFFFF, byte 0 is 0x11, byte 2 is socket
    // 1, and the FF in byte 3 means that no slot is set.
    const struct {
        int (P::*getter)(std::string&) const;
        const char* text;
    } texts[] = {
        {&P::getRole, "Central Processor"},
        {&P::getFamilyDescription, "Xeon"},
        {&P::getStepping, "2"},
        {&P::getSPSFirmwareVersion, "3.1.3.21.0"},
        {&P::getCpuDescription,
         "Manufacturer: Intel(R) Family: Xeon 2.5GHz (x86 Family 179 Model 63 Stepping 2)"},
        {&P::getPhysLoc, "11FF01FFFFFFFFFF"},
    };
    for (const auto& row : texts) EXPECT_EQ(valueOf(p, row.getter), row.text) << row.text;

    ASSERT_EQ(p.caches.size(), 3u);
    // 1152 KB * 1024 gives the 1179648 blocks. Status 1 is the processor's own, passed down to its
    // caches.
    expectCache(p.caches[0], {"Level 1 Data Cache", 1, 1179648, 3, 6, 2, 1, 0x25});
    expectCache(p.caches[1], {"Level 2 Unified Cache", 2, 4718592, 4, 6, 2, 1, 0x20});
    // 32 MB is 33554432 bytes. The associativity has no code in the library's table, so 0 is a
    // valid answer here and not a failure.
    expectCache(p.caches[2], {"Level 3 Unified Cache", 3, 33554432, 4, 0, 2, 1, 0x20});
    physloc_t l;
    EXPECT_EQ(p.caches[0].getPhysLoc(l), 0);
    EXPECT_EQ(l.byte[2], 1);  // "Processor 1 Internal L1 Cache"

    // The processor count is logged before empty sockets are dropped and the _cpus count after,
    // hence 2 and 1.
    for (const char* line : {"Productfamily is  RackServer", "processor # 2", "cpuinfo # 2",
                             "Version Indicator # 2", "_cpus # 1"})
        EXPECT_TRUE(logs.contains(line, "test:CPUMRA")) << line << "\n" << logs.dump();
}

// Here the enclosure and blade come from the socket designation while slot and socket come from
// the OEM records. The third processor sits on blade 2, so its socket number starts again at 1
// although its processor number is 3.
TEST_F(CPUMRATest, PartitionableServerLocationsComeFromDesignationsAndOemRecords) {
    vrksim::TempServer server(referenceServer("partitionable"));
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 3u);
    // bytes 7 (enclosure), 6, 4 (blade), 3 (OEM slot), 2 (OEM socket)
    const std::uint8_t want[3][5] = {{1, 0, 1, 1, 1}, {1, 0, 1, 1, 2}, {1, 0, 2, 2, 1}};
    // The columns of want are not in byte order, so each one is compared with its own location
    // byte.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const physloc_t l = locationOf(cpus[i]);
        EXPECT_EQ(l.byte[0], 0x11);
        EXPECT_EQ(l.byte[7], want[i][0]);
        EXPECT_EQ(l.byte[6], want[i][1]);
        EXPECT_EQ(l.byte[4], want[i][2]);
        EXPECT_EQ(l.byte[3], want[i][3]);
        EXPECT_EQ(l.byte[2], want[i][4]);
        EXPECT_EQ(valueOf(cpus[i], &CPUMRADataObject::getProcNumber), static_cast<unsigned>(i + 1));
        EXPECT_EQ(valueOf(cpus[i], &CPUMRADataObject::getCoreCount), 24u);
        EXPECT_EQ(valueOf(cpus[i], &CPUMRADataObject::getThreadCount), 48u);
        // Only the first processor is the bootstrap one.
        EXPECT_EQ(valueOf(cpus[i], &CPUMRADataObject::getBootstrap), i == 0);
        EXPECT_EQ(valueOf(cpus[i], &CPUMRADataObject::getSPSFirmwareVersion), "4.0.2.5");
        ASSERT_EQ(cpus[i].caches.size(), 3u);
        // 6400 KB is written as a product so that the size stays readable; the expected number is
        // in bytes.
        expectCache(cpus[i].caches[1], {"Level 2 Unified Cache", 2, 6400u * 1024, 4, 6, 2, 1, 0x20});
        expectCache(cpus[i].caches[2], {"Level 3 Unified Cache", 3, 163840u * 1024, 4, 0, 2, 1, 0x20});
        // Cache locations keep byte 6 unset.
        physloc_t c;
        EXPECT_EQ(cpus[i].caches[0].getPhysLoc(c), 0);
        EXPECT_EQ(c.byte[6], 0xFF);
        EXPECT_EQ(c.byte[4], want[i][2]);
    }
}

// The first socket is empty, so the processor with handle 0x0401 becomes number 1 while its
// location still says socket 2. Of its three caches, the one with installed size 0 is left out.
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
    // In the installed size 0x8010 the top bit selects units of 64 KB and the rest is 0x10 = 16,
    // so the cache has 16 * 64 KB = 1048576 bytes. Modes 0 and 2 cover the two write policies that
    // the fixture's default does not.
    writeTable(server, {systemRecord("RackServer"), processor(empty), processor(second),
                        cache(0x0701, "Processor 2 Internal L1 Cache", 1, 0x8010, 3, 9, 0),
                        cache(0x0702, "Processor 2 Internal L2 Cache", 2, 256, 4, 4, 2),
                        cache(0x0703, "Processor 2 Internal L3 Cache", 3, 0)});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    EXPECT_EQ(valueOf(cpus[0], &CPUMRADataObject::getProcNumber), 1u);
    EXPECT_EQ(valueOf(cpus[0], &CPUMRADataObject::getUniqueID), 0x0401u);
    ASSERT_EQ(cpus[0].caches.size(), 2u);
    // 16 units of 64 KB; an instruction cache of level 1; 12-way is beyond the table.
    expectCache(cpus[0].caches[0], {"Level 1 Instruction Cache", 1, 1048576, 2, 0, 3, 1, 0x22});
    // A size without the top bit counts in KB: 256 * 1024 = 262144.
    expectCache(cpus[0].caches[1], {"Level 2 Data Cache", 2, 262144, 3, 3, 4, 1, 0x26});
    EXPECT_EQ(locationOf(cpus[0]).byte[2], 2);
    // Starts at 9, a value no getter here returns, so the 0 and the 1 below must have been
    // written.
    unsigned policy = 9, size = 9;
    EXPECT_EQ(cpus[0].caches[0].getReadPolicy(policy), 0);
    EXPECT_EQ(policy, 0u);
    EXPECT_EQ(cpus[0].caches[0].getBlockSize(size), 0);
    EXPECT_EQ(size, 1u);
    // The line size is not known: the getter answers 1 and the variable keeps the block size from
    // the call before.
    EXPECT_EQ(cpus[0].caches[0].getLineSize(size), 1);
    EXPECT_EQ(size, 1u);
}

// Calls the conversion functions directly, which reaches values that no fixture table contains.
TEST_F(CPUMRATest, CacheCodeTables) {
    // SMBIOS value -> CIM code; values past each table give 0.
    const unsigned assoc[] = {0, 1, 0, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0};
    // The index is the SMBIOS value: 7 (8-way) becomes 6 and 8 (16-way) becomes 7, while 9 and
    // later have no code and give 0.
    for (unsigned v = 0; v < sizeof assoc / sizeof assoc[0]; ++v)
        EXPECT_EQ(CPUMRACacheObject::associativityCode(static_cast<std::uint8_t>(v)), assoc[v]) << v;
    // The largest byte value shows that the lookup is bounded and does not read past its table.
    EXPECT_EQ(CPUMRACacheObject::associativityCode(255), 0u);
    const unsigned types[] = {0, 1, 0, 2, 3, 4, 0};
    for (unsigned v = 0; v < sizeof types / sizeof types[0]; ++v)
        EXPECT_EQ(CPUMRACacheObject::cacheTypeCode(static_cast<std::uint8_t>(v)), types[v]) << v;
    const unsigned policies[] = {3, 2, 4, 0};
    for (unsigned v = 0; v < 4; ++v)
        EXPECT_EQ(CPUMRACacheObject::writePolicyCode(static_cast<std::uint8_t>(v)), policies[v]) << v;
}

// Types 1, 2 and 0 are none of instruction, data or unified, so the description leaves the type
// word out. The separate type getter still says "Other" for type 1.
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
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(valueOf(cpus[0].caches[i], &CPUMRACacheObject::getCacheDescription), want[i]);
    EXPECT_EQ(valueOf<std::string>(cpus[0].caches[0], &CPUMRACacheObject::getCurrentCacheType), "Other");
    // There is no system record in this table, and "Proc 1" is then read as on a rack server.
    EXPECT_EQ(locationOf(cpus[0]).byte[2], 1);
}

// Older tables have shorter processor structures, and fields past the end must count as unknown
// instead of being read from the bytes that follow. The L1 handle starts at offset 0x1A and the
// core count at 0x23, so the two lengths cut exactly before each group.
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

    // Now the cache handle lies within the structure and its cache is found, but the counts are
    // still cut off.
    c.length = 0x23;  // cache handles and texts, no counts
    c.l1 = 0x0701;
    writeTable(server, {processor(c), cache(0x0701, "Processor 1 Internal L1 Cache", 1, 32)});
    // Each call builds a new adapter, which scans the rewritten file again.
    cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    EXPECT_EQ(cpus[0].getThreadCount(n), 1);
    EXPECT_EQ(cpus[0].caches.size(), 1u);
}

// Bit 0x40 marks the socket as populated and the low three bits give the state: 0x43 is populated
// with state 3, an error. State 7 is reported as 0, unknown. State 4 (idle) counts as OK.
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
        EXPECT_EQ(valueOf(cpus[0], &CPUMRADataObject::getCpuStatus), c.cpuStatus);
        // No case expects OTHER, so a getter that answers 0 without writing is caught.
        VRK::operationalStatus status = VRK::OPSTATUS_OTHER;
        EXPECT_EQ(cpus[0].getOperationalStatus(status), 0);
        EXPECT_EQ(status, c.status);
    }
}

// A 0 in the table means unknown for counts and speeds, and the getter then answers 1. Getters
// differ in whether they write on failure, so the test looks at both the answer and the variable.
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
    // Cores are numbered from 1 and compared with the enabled count: with 4 enabled, core 4
    // answers 0 and core 5 answers 3.
    EXPECT_EQ(p.getCoreStatus(5), 3);
    EXPECT_EQ(p.getMaxClockSpeed(n), 1);
    EXPECT_EQ(p.getCurrentClockSpeed(n), 1);
    EXPECT_EQ(p.getExternalClock(n), 1);
    EXPECT_EQ(p.getBootCoreId(n), 1);
    // The OEM record has status 0, so this processor has no boot core; the getter answers 1 but
    // still writes 255.
    EXPECT_EQ(n, 255u);
    // With the 64-bit characteristic clear, both widths fall back to 32.
    EXPECT_EQ(valueOf(p, &CPUMRADataObject::getDataWidth), 32u);
    EXPECT_EQ(valueOf(p, &CPUMRADataObject::getAddressWidth), 32u);
    // Set again because the calls above have overwritten it; the 7 must survive a getter that
    // fails without writing.
    n = 7;
    EXPECT_EQ(p.getLoadPercentage(n), 1);
    EXPECT_EQ(n, 7u);
    // One string goes through all five failing getters, so the single check after them shows that
    // none has written to it.
    std::string text = "kept";
    EXPECT_EQ(p.getSPSFirmwareVersion(text), 1);
    EXPECT_EQ(p.getFirmwareVersion(text), 1);
    EXPECT_EQ(p.getScratchRAMProductName(text), 1);
    EXPECT_EQ(p.getScratchRAMSerialNumber(text), 1);
    EXPECT_EQ(p.getScratchRAMPartNumber(text), 1);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(valueOf(p, &CPUMRADataObject::get64BitCapable), false);
    // The adapter hands out records by assignment, so a change to one copy must not show in
    // another.
    CPUMRADataObject copy = p;
    copy.setOperationalStatus(VRK::OPSTATUS_ERROR);
    // Copies are independent.
    EXPECT_EQ(valueOf(p, &CPUMRADataObject::getOperationalStatus), VRK::OPSTATUS_OK);
    CPUMRA* raw = cpuMRAFactory(logger);
    EXPECT_EQ(raw->commitSet(copy), 0);
    // The factory's caller owns the adapter; deleting it through the base class also exercises the
    // virtual destructor.
    delete raw;
}

// Without an OEM record the boot core is 0 and its getter succeeds, unlike an OEM record with
// status 0, which gives 255 and an answer of 1.
TEST_F(CPUMRATest, ProcessorWithoutOemRecordIsNoBootstrap) {
    vrksim::TempServer server;
    writeTable(server, {processor(Cpu())});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    EXPECT_EQ(valueOf(cpus[0], &CPUMRADataObject::getBootstrap), false);
    EXPECT_EQ(valueOf(cpus[0], &CPUMRADataObject::getBootCoreId), 0u);
}

// Only the exact manufacturer "Intel" gains the "(R)"; "Intel Corp" stays as it is. The speed is
// the current MHz divided by 1000 without trailing zeros, so 3000 prints as 3 and 2133 as 2.133.
// In the id 0x000206C2 the model combines two digits, 2 * 16 + 12 = 44, and the last digit is the
// stepping.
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
        EXPECT_EQ(valueOf(cpus[0], &CPUMRADataObject::getCpuDescription), c.text);
    }
}

// On this platform a designation has the form of three numbers: "1/2/3" sets byte 7 to 1, byte 4
// to 2 and byte 2 to 3. Byte 3 stays 0xFF until an OEM record supplies the slot.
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
    EXPECT_EQ(cpus[0].caches[0].getPhysLoc(c), 0);
    EXPECT_EQ(c.byte[7], 1);
    // The processor's location has 0 in byte 6, but the cache's leaves it unset although both use
    // the same designation.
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
    // The designation alone would give socket 3; the OEM record, matched by processor handle
    // 0x0400, replaces it with 9 and adds slot 7.
    cpus = records(logger);
    ASSERT_EQ(cpus.size(), 1u);
    l = locationOf(cpus[0]);
    EXPECT_EQ(l.byte[3], 7);
    EXPECT_EQ(l.byte[2], 9);
    EXPECT_EQ(valueOf(cpus[0], &CPUMRADataObject::getSlotId), 7u);
}

// The OEM record would give slot 7 and socket 9, but on a rack server the location comes from the
// designation alone. The two blanks before 12 must be skipped.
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

// Only records of type 9 count. "1.0" is replaced by the later "v2.1b", the type 8 record between
// them is passed over, and every processor receives the same text unchanged.
TEST_F(CPUMRATest, LastPlatformServicesVersionWins) {
    vrksim::TempServer server;
    Cpu second;
    second.handle = 0x0401;
    second.socket = "Proc 2";
    writeTable(server, {processor(Cpu()), processor(second), versionIndicator(0xD800, "1.0", 9),
                        versionIndicator(0xD801, "0x34", 8), versionIndicator(0xD802, "v2.1b", 9)});
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), 2u);
    for (const auto& p : cpus) EXPECT_EQ(valueOf(p, &CPUMRADataObject::getSPSFirmwareVersion), "v2.1b");
}

// A failed scan does not fail the construction: the adapter exists, holds no records and answers 2
// from either call.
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

// The restart after two records must bring the walk back to the beginning, so the following
// getNextData gives processor 2 and not 3. The force flag is true once here and makes no
// difference, since the adapter ignores it.
TEST_F(CPUMRATest, CursorIsResetByGetFirstData) {
    vrksim::TempServer server(referenceServer("partitionable"));
    std::unique_ptr<CPUMRA> cpus(cpuMRAFactory(logger));
    CPUMRADataObject record(logger);
    ASSERT_EQ(cpus->getFirstData(false, record), 0);
    ASSERT_EQ(cpus->getNextData(false, record), 0);
    ASSERT_EQ(cpus->getFirstData(true, record), 0);
    ASSERT_EQ(cpus->getNextData(false, record), 0);
    EXPECT_EQ(valueOf(record, &CPUMRADataObject::getProcNumber), 2u);
    ASSERT_EQ(cpus->getNextData(false, record), 0);
    // The server has three processors, so the walk ends here.
    EXPECT_EQ(cpus->getNextData(false, record), 2);
}
