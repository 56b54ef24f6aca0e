// sas-dump on the reference servers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "TempServer.h"

namespace {

using nlohmann::json;

std::vector<json> dump(const std::string& server, const std::vector<std::string>& options = {}) {
    vrksim::TempServer copy(std::string(VRK_SOURCE_DIR) + "/sim/servers/" + server);
    std::vector<std::string> argv{std::string(VRK_BUILD_DIR) + "/bin/sas-dump", "--root", copy.dir()};
    argv.insert(argv.end(), options.begin(), options.end());
    const auto r = vrktest::runProgram(argv, {"VRK_LOG=none"});
    EXPECT_EQ(0, r.status) << r.out;
    std::vector<json> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(SasDump, StandardServerAdapters) {
    const std::vector<json> lines = dump("standard");
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(json::parse(R"({"index":0,"kind":0,"controller":0,"driver":"qzsas","boardId":"0x30401EF7",
                              "pci":"0000:07:00.0","slot":0})"),
              lines[0]);
    EXPECT_EQ(json::parse(R"({"index":1,"kind":1,"controller":0,"driver":"qzsas2","boardId":"0x00411EF7",
                              "pci":"0000:08:00.0","slot":0})"),
              lines[1]);
}

TEST(SasDump, StandardServerSataList) {
    const std::vector<json> lines = dump("standard", {"--sata"});
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(json::parse(R"({"bus":0,"device":31,"function":2,"type":1,"model":"SATA Controller [AHCI mode]"})"),
              lines[0]);
    EXPECT_EQ(json::parse(R"({"bus":0,"device":31,"function":5,"type":2,"model":"IDE Controller"})"), lines[1]);
}

TEST(SasDump, PartitionableServerHasNone) {
    EXPECT_TRUE(dump("partitionable").empty());
    EXPECT_TRUE(dump("partitionable", {"--sata"}).empty());
}

}  // namespace
