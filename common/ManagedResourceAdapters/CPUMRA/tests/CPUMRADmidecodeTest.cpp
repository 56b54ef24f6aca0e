// The processor data library and the standard tools agree: `dmidecode
// --from-dump` on the reference servers' tables, and on a machine that has
// an SMBIOS table of its own, `lscpu` and the kernel's cache list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "CPUMRAFixtures.h"
#include "DmidecodeText.h"
#include "RunProgram.h"

using namespace cputest;
using vrktest::DmidecodeRecord;

namespace {

// "1152 kB", "32 MB" in kilobytes; 0 for "Not Installed" and the like.
unsigned kilobytes(const std::string& text) {
    // "32 MB" gives 32 * 1024 = 32768. "Not Installed" has no leading number, so sscanf does not
    // fill both fields and the result is 0. The width 7 leaves room for the terminator in the
    // 8-byte buffer.
    unsigned n = 0;
    char unit[8] = {0};
    if (std::sscanf(text.c_str(), "%u %7s", &n, unit) != 2) return 0;
    const std::string u = unit;
    if (u == "kB" || u == "KB") return n;
    if (u == "MB") return n * 1024;
    if (u == "GB") return n * 1024 * 1024;
    return 0;
}

// dmidecode's associativity, write-policy and type texts as CIM codes.
unsigned associativityCode(const std::string& text) {
    // Must agree with the codes that CPUMRACacheObject gives for the same cache. A text that is
    // not listed, such as a 12-way one, gives 0, just as the library does for values beyond its
    // table.
    static const std::map<std::string, unsigned> codes = {{"Other", 1},
                                                          {"Direct Mapped", 2},
                                                          {"2-way Set-associative", 3},
                                                          {"4-way Set-associative", 4},
                                                          {"Fully Associative", 5},
                                                          {"8-way Set-associative", 6},
                                                          {"16-way Set-associative", 7}};
    auto it = codes.find(text);
    return it == codes.end() ? 0 : it->second;
}

// The codes do not follow the order of the SMBIOS modes: write through is mode 0 but code 3, and
// write back is mode 1 but code 2. Other texts give 0.
unsigned writePolicyCode(const std::string& text) {
    static const std::map<std::string, unsigned> codes = {
        {"Write Through", 3}, {"Write Back", 2}, {"Varies With Memory Address", 4}};
    auto it = codes.find(text);
    return it == codes.end() ? 0 : it->second;
}

// SMBIOS handles have 16 bits, so 0x10000 can't equal a real one. A text without a handle
// therefore finds no cache in the lookup.
unsigned handleOf(const std::string& text) {
    unsigned h = 0;
    return std::sscanf(text.c_str(), "0x%x", &h) == 1 ? h : 0x10000;
}

// The parameter is the name of a reference server directory. State is reset around each test
// because the product family and the marks are kept for the whole process.
class CPUMRADmidecodeTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { cpumra::resetLibraryState(); }
    void TearDown() override { cpumra::resetLibraryState(); }
    Logger logger{"test"};
};

}  // namespace

// Runs dmidecode on the reference table, lets the library read the same table through a simulated
// server, and compares the two processor by processor. Both lists follow table order, so equal
// indexes mean the same socket.
TEST_P(CPUMRADmidecodeTest, CountsSpeedsAndCachesAgree) {
    if (!vrktest::haveProgram("dmidecode")) GTEST_SKIP() << "dmidecode is not installed";
    const std::string server = referenceServer(GetParam());
    const auto run =
        vrktest::runProgram({"dmidecode", "--from-dump", server + "/vmfs/devices/char/mem/smbios"});
    ASSERT_EQ(run.status, 0) << run.out;
    const auto table = vrktest::parseDmidecode(run.out);
    std::map<unsigned, const DmidecodeRecord*> cachesByHandle;
    // Type 7 structures are caches and type 4 are processors; processors name their caches by
    // handle, hence the map.
    for (const DmidecodeRecord* c : vrktest::dmidecodeRecordsOfType(table, 7)) cachesByHandle[c->handle] = c;
    // The status text begins with "Populated" for a filled socket and goes on with the state, so
    // only the start is compared. This mirrors the adapter, which skips empty sockets.
    std::vector<const DmidecodeRecord*> populated;
    for (const DmidecodeRecord* p : vrktest::dmidecodeRecordsOfType(table, 4))
        if (p->values.at("Status").rfind("Populated", 0) == 0) populated.push_back(p);

    vrksim::TempServer copy(server);
    const auto cpus = records(logger);
    ASSERT_EQ(cpus.size(), populated.size());
    // Two empty lists would agree as well, so at least one processor is required.
    ASSERT_FALSE(cpus.empty());
    for (std::size_t i = 0; i < cpus.size(); ++i) {
        const auto& v = populated[i]->values;
        const CPUMRADataObject& p = cpus[i];
        SCOPED_TRACE(v.at("Socket Designation"));
        unsigned n = 0;
        p.getUniqueID(n);
        EXPECT_EQ(n, populated[i]->handle);
        p.getCurrentClockSpeed(n);
        // The number is turned into dmidecode's own text form, so a speed that dmidecode shows as
        // unknown would not match any number.
        EXPECT_EQ(std::to_string(n) + " MHz", v.at("Current Speed"));
        p.getMaxClockSpeed(n);
        EXPECT_EQ(std::to_string(n) + " MHz", v.at("Max Speed"));
        p.getExternalClock(n);
        EXPECT_EQ(std::to_string(n) + " MHz", v.at("External Clock"));
        p.getCoreCount(n);
        EXPECT_EQ(std::to_string(n), v.at("Core Count"));
        p.getCoreEnabled(n);
        EXPECT_EQ(std::to_string(n), v.at("Core Enabled"));
        p.getThreadCount(n);
        EXPECT_EQ(std::to_string(n), v.at("Thread Count"));
        unsigned model = 0, stepping = 0;
        p.getModel(model);
        p.getStepping(stepping);
        // The signature line also holds type and family, so only the part with model and stepping,
        // such as "Model 63, Stepping 2", is searched for.
        EXPECT_NE(v.at("Signature")
                      .find("Model " + std::to_string(model) + ", Stepping " + std::to_string(stepping)),
                  std::string::npos);
        std::string family;
        p.getFamilyDescription(family);
        EXPECT_EQ(family, v.at("Family"));
        bool capable = false;
        p.get64BitCapable(capable);
        const auto& flags = populated[i]->lists.at("Characteristics");
        // The library's flag must be set exactly when dmidecode lists the characteristic, so both
        // a missing and a surplus flag fail.
        EXPECT_EQ(capable, std::find(flags.begin(), flags.end(), "64-bit capable") != flags.end());

        // Their caches of the processor, in level order, without the empty ones.
        std::vector<const DmidecodeRecord*> theirs;
        for (const char* key : {"L1 Cache Handle", "L2 Cache Handle", "L3 Cache Handle"}) {
            auto it = cachesByHandle.find(handleOf(v.at(key)));
            // Applies the adapter's own rule, by which a cache that is absent or has size 0 gives
            // no cache object.
            if (it != cachesByHandle.end() && kilobytes(it->second->values.at("Installed Size")) != 0)
                theirs.push_back(it->second);
        }
        // Stops here on a mismatch, because the loop below indexes both lists with the same
        // counter.
        ASSERT_EQ(p.caches.size(), theirs.size());
        for (std::size_t k = 0; k < theirs.size(); ++k) {
            const auto& cv = theirs[k]->values;
            const CPUMRACacheObject& c = p.caches[k];
            unsigned value = 0;
            c.getBlockNum(value);
            // Blocks are one byte each, so 1152 kB must be reported as 1152 * 1024 = 1179648
            // blocks.
            EXPECT_EQ(value, kilobytes(cv.at("Installed Size")) * 1024);
            c.getCacheLevel(value);
            EXPECT_NE(cv.at("Configuration").find("Level " + std::to_string(value)), std::string::npos);
            c.getAssociativity(value);
            EXPECT_EQ(value, associativityCode(cv.at("Associativity")));
            c.getWritePolicy(value);
            EXPECT_EQ(value, writePolicyCode(cv.at("Operational Mode")));
            std::string type;
            c.getCurrentCacheType(type);
            EXPECT_EQ(type, cv.at("System Type"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceServers, CPUMRADmidecodeTest,
                         ::testing::Values("standard", "partitionable"));

namespace {

// "Key: value" lines of lscpu.
std::map<std::string, std::string> lscpu() {
    std::map<std::string, std::string> values;
    // The C locale keeps the key names in English, since the test looks them up by their English
    // text.
    const auto run = vrktest::runProgram({"lscpu"}, {"LC_ALL=C"});
    std::istringstream in(run.out);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        // Splits at the first colon, so a value may contain further colons; lines without one are
        // skipped.
        if (colon != std::string::npos)
            values[line.substr(0, colon)] = vrktest::stripped(line.substr(colon + 1));
    }
    return values;
}

// Gives an empty string when the file can't be opened or is empty.
std::string firstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

// Against this machine's own table, read by dmidecode (the dump has the
// layout of the hypervisor's SMBIOS file).  Skipped where the machine gives
// no SMBIOS table, or one with a 64-bit entry point only.
TEST(CPUMRALiveTest, ThisMachineAgreesWithLscpuAndTheKernelsCaches) {
    if (!vrktest::haveProgram("dmidecode") || !vrktest::haveProgram("lscpu"))
        GTEST_SKIP() << "no dmidecode or lscpu";
    char dir[] = "/tmp/vrk-live-XXXXXX";
    // A private directory lets dmidecode create the dump file itself, so no file is there
    // beforehand.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string dump = std::string(dir) + "/smbios";
    const auto run = vrktest::runProgram({"dmidecode", "--dump-bin", dump});
    std::ifstream in(dump, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The dump is already in memory, so the directory goes before any skip can leave the test
    // early.
    std::filesystem::remove_all(dir);
    // The 32-bit entry point starts with "_SM_" and the 64-bit one with "_SM3_", so the latter is
    // skipped here too. An empty dump also fails the comparison.
    if (run.status != 0 || bytes.compare(0, 4, "_SM_") != 0)
        GTEST_SKIP() << "no SMBIOS 2.x table on this machine";

    // This test has no fixture, so it resets the library state itself, here and again once the
    // records are copied out.
    cpumra::resetLibraryState();
    vrksim::TempServer server;
    server.write("vmfs/devices/char/mem/smbios", bytes);
    Logger logger("test");
    const auto cpus = records(logger);
    cpumra::resetLibraryState();
    const auto info = lscpu();
    // Ensures that the lookups below find their keys, since at() throws for a missing one.
    ASSERT_TRUE(info.count("Socket(s)") && info.count("Core(s) per socket") &&
                info.count("Thread(s) per core"));
    const unsigned sockets = std::stoul(info.at("Socket(s)"));
    const unsigned cores = std::stoul(info.at("Core(s) per socket"));
    // Threads of a whole socket: 2 per core with 8 cores gives 16, the unit in which SMBIOS
    // counts.
    const unsigned threads = std::stoul(info.at("Thread(s) per core")) * cores;
    ASSERT_EQ(cpus.size(), sockets);
    for (const auto& p : cpus) {
        unsigned n = 0;
        // A table too old or too short to hold the count makes the getter answer non-zero, and
        // then there is nothing to compare.
        if (p.getCoreEnabled(n) == 0) {
            EXPECT_EQ(n, cores);
        }
        if (p.getThreadCount(n) == 0) {
            // Only a lower bound, because lscpu describes the threads in use: with multithreading
            // switched off in the kernel it shows fewer than the package has.
            EXPECT_GE(n, threads);
        }
    }

    // Every level the kernel lists is among the package's caches, at least
    // as large as one core's share of it.
    std::map<unsigned, unsigned> kernelKB;  // level -> largest size
    for (const auto& entry : std::filesystem::directory_iterator("/sys/devices/system/cpu/cpu0/cache")) {
        // The directory may hold other entries than the numbered index directories.
        if (entry.path().filename().string().rfind("index", 0) != 0) continue;
        const std::string base = entry.path().string();
        // Level 1 has separate instruction and data caches; leaving the former out keeps it from
        // standing in for the data cache's size.
        if (firstLine(base + "/type") == "Instruction") continue;
        const unsigned level = std::stoul(firstLine(base + "/level"));
        // The kernel writes sizes such as "48K"; stoul stops at the letter and returns 48.
        const unsigned kb = std::stoul(firstLine(base + "/size"));
        // A level not seen before starts at 0 through operator[], so the first size always
        // replaces it.
        kernelKB[level] = std::max(kernelKB[level], kb);
    }
    ASSERT_FALSE(cpus.empty());
    std::map<unsigned, unsigned> smbiosKB;
    for (const CPUMRACacheObject& c : cpus[0].caches) {
        unsigned level = 0, blocks = 0;
        c.getCacheLevel(level);
        c.getBlockNum(blocks);
        // Blocks are bytes, so dividing by 1024 gives the kernel's unit. If several caches share a
        // level, the largest counts.
        smbiosKB[level] = std::max(smbiosKB[level], blocks / 1024);
    }
    for (const auto& [level, kb] : kernelKB) {
        SCOPED_TRACE(level);
        // Checked before operator[] is used below, which would otherwise insert a missing level
        // with size 0.
        ASSERT_TRUE(smbiosKB.count(level));
        // SMBIOS may give the total for the package where the kernel gives one core's cache: 8
        // cores with 32 KB each appear as 256 against 32.
        EXPECT_GE(smbiosKB[level], kb);
    }
}
