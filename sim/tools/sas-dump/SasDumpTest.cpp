// sas-dump on the reference servers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempServer.h"

namespace {

using nlohmann::json;

// Runs the built sas-dump with a TempServer directory as its root and parses what it prints, one
// JSON document per line. The TempServer object lives until the function returns, so its directory
// outlasts the run.
std::vector<json> dump(const std::string& server, const std::vector<std::string>& options = {}) {
    vrksim::TempServer copy(std::string(VRK_SOURCE_DIR) + "/sim/servers/" + server);
    std::vector<std::string> argv{std::string(VRK_BUILD_DIR) + "/bin/sas-dump", "--root", copy.dir()};
    argv.insert(argv.end(), options.begin(), options.end());
    const auto r = vrktest::runProgram(argv, {"VRK_LOG=none"});
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. The output
    // is still parsed after a bad status.
    EXPECT_EQ(0, r.status) << r.out;
    std::vector<json> lines;
    std::istringstream in(r.out);
    // Any line that is not JSON makes parse throw, so the program's output must hold nothing else.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(SasDump, StandardServerAdapters) {
    const std::vector<json> lines = dump("standard");
    ASSERT_EQ(2u, lines.size());
    // Whole objects are compared, so an added or missing key fails too. Key order does not count,
    // since nlohmann::json sorts keys. Both adapters are controller 0; index and kind tell them
    // apart.
    EXPECT_EQ(json::parse(R"({"index":0,"kind":0,"controller":0,"driver":"qzsas","boardId":"0x30401EF7",
                              "pci":"0000:07:00.0","slot":0})"),
              lines[0]);
    EXPECT_EQ(json::parse(R"({"index":1,"kind":1,"controller":0,"driver":"qzsas2","boardId":"0x00411EF7",
                              "pci":"0000:08:00.0","slot":4})"),
              lines[1]);
}

TEST(SasDump, StandardServerSataList) {
    const std::vector<json> lines = dump("standard", {"--sata"});
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(
        json::parse(R"({"bus":0,"device":31,"function":2,"type":1,"model":"SATA Controller [AHCI mode]"})"),
        lines[0]);
    EXPECT_EQ(json::parse(R"({"bus":0,"device":31,"function":5,"type":2,"model":"IDE Controller"})"),
              lines[1]);
}

TEST(SasDump, StandardServerTree) {
    // Two refreshes, so that the exact counts below would also catch entries that a second
    // UpdateSasData added again.
    const std::vector<json> lines = dump("standard", {"--tree", "--refreshes", "2"});
    ASSERT_EQ(2u, lines.size());
    const json& h0 = lines[0];
    EXPECT_EQ(0, h0["index"]);
    EXPECT_EQ(9, h0["model"]) << "second generation";
    EXPECT_EQ(3, h0["condition"]) << "a drive in predictive failure";
    EXPECT_EQ("2.10.0.1", h0["driver"]);
    ASSERT_EQ(2u, h0["logicalDrives"].size());
    // Members and spares are drive numbers: spare 6 is the fifth entry of the drives table,
    // because there is no drive 5. Drives 3 and 4 have role 2 there, and drive 6 has role 3.
    EXPECT_EQ(json::parse(R"({"number":1,"raidLevel":3,"status":2,"condition":2,"capacity":286102,
                              "members":[3,4],"spares":[6],"device":"/dev/sg8"})"),
              h0["logicalDrives"][0]);
    EXPECT_EQ(2097152, h0["logicalDrives"][1]["capacity"]);
    // Rows are in list order, and the number must be compared because it is not the position.
    // Drive 8 is the only one with status 3, and drive 9 has no bay, so its location carries its
    // number instead.
    struct Drive {
        int number, status, role, type;
        const char* location;
        int carrier;
    } drives[] = {{1, 2, 4, 2, "Port 1I Bay 1", 4},       {2, 2, 4, 3, "Port 1I Bay 2", 2},
                  {3, 2, 2, 2, "Port 1I Bay 3", 4},       {4, 2, 2, 2, "Port 1I Bay 4", 1},
                  {6, 2, 3, 2, "Port 2I Box 1 Bay 1", 4}, {7, 2, 2, 2, "Port 2I Box 1 Bay 2", 4},
                  {8, 3, 4, 2, "Port 2I Box 1 Bay 3", 4}, {9, 2, 2, 1, "Unknown (9)", 1}};
    // Asserted before the loop, which indexes eight entries.
    ASSERT_EQ(8u, h0["drives"].size());
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const json& d = h0["drives"][i];
        EXPECT_EQ(drives[i].number, d["number"]);
        EXPECT_EQ(drives[i].status, d["status"]);
        EXPECT_EQ(drives[i].role, d["role"]);
        EXPECT_EQ(drives[i].type, d["type"]);
        EXPECT_EQ(drives[i].location, d["location"]);
        EXPECT_EQ(drives[i].carrier, d["carrier"]);
    }
    // Index 1 is drive number 2, the only row with type 3.
    EXPECT_EQ(3, h0["drives"][1]["ssd"]) << "the SATA SSD";
    EXPECT_EQ(2, h0["drives"][1]["wear"]);
    ASSERT_EQ(1u, h0["boxes"].size());
    EXPECT_EQ(json::parse(R"({"index":1,"name":"Port 2I Box 1","vendor":"QZX","product":"SAS Bay Mk2",
                              "revision":"0125","serial":"QZE1B0X00417","bays":8,"fan":2,"temperature":2,
                              "power":5,"condition":2,"presence":3})"),
              h0["boxes"][0]);
    // Only the number of expanders is checked, not their addresses or phys.
    ASSERT_EQ(1u, h0["expanders"].size());

    const json& h1 = lines[1];
    EXPECT_EQ(3, h1["model"]) << "first generation";
    EXPECT_EQ(2, h1["condition"]);
    ASSERT_EQ(1u, h1["tapes"].size());
    EXPECT_EQ("QZ Tape LT7 Mk2", h1["tapes"][0]["model"]);
    ASSERT_EQ(1u, h1["drives"].size());
    EXPECT_EQ("Port 1I Device 4", h1["drives"][0]["location"]);
    EXPECT_EQ("/dev/sg11", h1["drives"][0]["device"]);
}

// Empty output alone is not enough: dump() also expects exit status 0, so having no adapter must
// count as success in all three modes.
TEST(SasDump, PartitionableServerHasNone) {
    EXPECT_TRUE(dump("partitionable").empty());
    EXPECT_TRUE(dump("partitionable", {"--sata"}).empty());
    EXPECT_TRUE(dump("partitionable", {"--tree"}).empty());
}

}  // namespace
