// The SMBIOS memory extent against dmidecode's list of memory devices in
// system-memory arrays: on this machine's own table (skipped where the
// machine gives no SMBIOS 2.x table) and on the reference servers' tables.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DmidecodeText.h"
#include "MemoryMRAFixtures.h"
#include "MemoryOsMemoryMRA.h"
#include "RunProgram.h"

namespace {

// "16 GB", "8192 MB", "512 kB" in bytes; 0 for "No Module Installed" and
// others.
unsigned long long sizeBytes(const std::string& text) {
    std::size_t used = 0;
    unsigned long long n = 0;
    try {
        n = std::stoull(text, &used);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string unit = vrktest::stripped(text.substr(used));
    if (unit == "TB") return n << 40;
    if (unit == "GB") return n << 30;
    if (unit == "MB") return n << 20;
    if (unit == "kB" || unit == "KB") return n << 10;
    return 0;
}

// What dmidecode counts in the table of the file.
unsigned long long dmidecodeBytes(const std::string& file) {
    const auto text = vrktest::runProgram({"dmidecode", "--from-dump", file, "-t", "16,17"});
    EXPECT_EQ(text.status, 0);
    const auto records = vrktest::parseDmidecode(text.out);
    std::vector<unsigned> systemArrays;
    for (const vrktest::DmidecodeRecord* a : vrktest::dmidecodeRecordsOfType(records, 16))
        if (a->values.count("Use") && a->values.at("Use") == "System Memory")
            systemArrays.push_back(a->handle);
    unsigned long long total = 0;
    for (const vrktest::DmidecodeRecord* d : vrktest::dmidecodeRecordsOfType(records, 17)) {
        if (!d->values.count("Array Handle") || !d->values.count("Size")) continue;
        const unsigned array = std::stoul(d->values.at("Array Handle"), nullptr, 16);
        if (std::find(systemArrays.begin(), systemArrays.end(), array) != systemArrays.end())
            total += sizeBytes(d->values.at("Size"));
    }
    return total;
}

// The extent the SMBIOS build makes of the table (no route to the ROM).
unsigned long long extentBytes(const std::string& table) {
    vrksim::TempServer server;
    server.write("vmfs/devices/char/mem/smbios", table);
    server.write("sim/memory.json", "{\"romDriver\": false}");
    server.write("sim/bmc.json", "{\"reachable\": false}");
    EXPECT_EQ(memoryMRA_LoadMRI(), 0);
    unsigned long long blocks = ~0ULL;
    {
        Logger logger("test");
        MemoryOsMemoryMRA mra(logger);
        MemoryMRAOsMemoryObject e;
        if (!gQRVDriverIsLoaded && mra.getFirstData(false, e) == 0) e.getNumberOfBlocks(blocks);
    }
    memoryMRA_UnloadMRI();
    return blocks;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(MemoryMRALiveTest, ExtentEqualsTheModulesOfSystemMemoryArrays) {
    if (!vrktest::haveProgram("dmidecode")) GTEST_SKIP() << "dmidecode is not installed";
    char dir[] = "/tmp/vrk-live-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string dump = std::string(dir) + "/smbios";
    const auto run = vrktest::runProgram({"dmidecode", "--dump-bin", dump});
    const std::string bytes = readFile(dump);
    const unsigned long long expected = run.status == 0 ? dmidecodeBytes(dump) : 0;
    std::filesystem::remove_all(dir);
    if (run.status != 0 || bytes.compare(0, 4, "_SM_") != 0)
        GTEST_SKIP() << "no SMBIOS 2.x table on this machine";
    EXPECT_EQ(extentBytes(bytes), expected);
}

// The standard server's table without its ROM call driver: a 16 GB module
// and one of 64 GB in its extended size.
TEST(MemoryMRADmidecodeTest, StandardServerTable) {
    if (!vrktest::haveProgram("dmidecode")) GTEST_SKIP() << "dmidecode is not installed";
    const std::string file = restest::referenceServer("standard") + "/vmfs/devices/char/mem/smbios";
    EXPECT_EQ(dmidecodeBytes(file), 80ull << 30);
    EXPECT_EQ(extentBytes(readFile(file)), 80ull << 30);
}
