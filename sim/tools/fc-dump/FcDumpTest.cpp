// fc-dump on the reference servers: each server's adapters and ports as the
// data layer reads them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ToolLines.h"

namespace {

using nlohmann::json;

std::vector<json> dump(const std::string& server) { return vrktest::toolLines("fc-dump", server); }

struct Port {
    int number;
    const char* wwn;
    int state;
    int speed;
};

void expectPorts(const json& adapter, const std::vector<Port>& ports) {
    ASSERT_EQ(ports.size(), adapter["ports"].size());
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const json& p = adapter["ports"][i];
        EXPECT_EQ(ports[i].number, p["number"]);
        EXPECT_EQ(ports[i].wwn, p["wwn"]);
        EXPECT_EQ(ports[i].state, p["state"]);
        EXPECT_EQ(5, p["type"]);
        EXPECT_EQ(ports[i].speed, p["speed"]);
        EXPECT_EQ(15u, p["counters"].size());
        EXPECT_EQ(0, p["counters"]["DumpedFrames"]) << "not kept by the adapter";
    }
}

TEST(FcDump, StandardServer) {
    const auto adapters = dump("standard");
    ASSERT_EQ(2u, adapters.size());
    const struct {
        const char* name;
        const char* nodeWWN;
        const char* pci;
        const char* portWWN;
    } expected[] = {
        {"corvane-cfc-0", "20000A524B1047A0", "0000:05:00.0", "10:00:0A:52:4B:10:47:A0"},
        {"corvane-cfc-1", "20000A524B1047A1", "0000:05:00.1", "10:00:0A:52:4B:10:47:A1"},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const json& a = adapters[i];
        EXPECT_EQ(expected[i].name, a["name"]);
        EXPECT_EQ("CVS16M2A0471", a["serial"]);
        EXPECT_EQ("CFC-16 Mk2", a["model"]);
        EXPECT_EQ(expected[i].nodeWWN, a["nodeWWN"]);
        EXPECT_EQ(expected[i].pci, a["pci"]);
        EXPECT_EQ("85FF02FFFFFFFFFF", a["location"]) << "slot 2";
        expectPorts(a, {{0, expected[i].portWWN, 2, 0x10}});
    }
    EXPECT_EQ(1204511, adapters[0]["ports"][0]["counters"]["TxFrames"]);
}

TEST(FcDump, PartitionableServer) {
    const auto adapters = dump("partitionable");
    ASSERT_EQ(1u, adapters.size());
    const json& a = adapters[0];
    EXPECT_EQ("corvane-cfc-0", a["name"]);
    EXPECT_EQ("CVS16M2B1138", a["serial"]);
    EXPECT_EQ("20000A524B1138B0", a["nodeWWN"]);
    EXPECT_EQ("0000:07:00.0", a["pci"]);
    EXPECT_EQ("85FF03FFFFFFFFFF", a["location"]) << "slot 3";
    expectPorts(a, {{0, "10:00:0A:52:4B:11:38:B0", 2, 0x10}, {1, "10:00:0A:52:4B:11:38:B1", 6, 0x8000}});
}

}  // namespace
