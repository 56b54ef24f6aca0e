// nic-dump on the reference servers, and the servers' NIC descriptions
// against their PCI description, NIC list and host classes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ToolLines.h"

namespace {

using nlohmann::json;

std::string serverDir(const std::string& server) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + server; }

json document(const std::string& server, const std::string& file) {
    std::ifstream in(serverDir(server) + "/sim/" + file);
    return json::parse(in);
}

std::vector<json> dump(const std::string& server) { return vrktest::toolLines("nic-dump", server); }

struct Expected {
    const char* name;
    const char* driver;
    int bus, device, function;
    unsigned vendor;
    const char* link;
    int speed;
    const char* mac;
    const char* permanentMac;
};

void expectDump(const std::string& server, const std::vector<Expected>& expected) {
    const auto lines = dump(server);
    ASSERT_EQ(expected.size(), lines.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const json& l = lines[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.name, l["name"]);
        EXPECT_EQ(e.driver, l["driver"]);
        EXPECT_EQ(e.bus, l["bus"]);
        EXPECT_EQ(e.device, l["device"]);
        EXPECT_EQ(e.function, l["function"]);
        EXPECT_EQ(e.vendor, l["vendorId"]);
        EXPECT_EQ(e.link, l["linkStatus"]);
        EXPECT_EQ(e.speed, l["speed"]);
        EXPECT_EQ(e.mac, l["mac"]);
        EXPECT_EQ(e.permanentMac, l["permanentMac"]);
        EXPECT_EQ(13u, l["counters"].size());
        EXPECT_GT(l["counters"]["BytesReceived"].get<uint64_t>(), 0u);
    }
}

TEST(NicDump, StandardServer) {
    expectDump("standard", {
                               {"vmnic0", "igb", 2, 0, 0, 0, "up", 1000, "021EF7020000", ""},
                               {"vmnic1", "igb", 2, 0, 1, 0, "up", 1000, "021EF7020001", ""},
                               {"vmnic2", "elxnet", 6, 0, 0, 0x19A2, "up", 10000, "021EF7060000", "021EF7060000"},
                               {"vmnic3", "elxnet", 6, 0, 1, 0x19A2, "up", 10000, "021EF7060001", "021EF7060001"},
                               {"vmnic4", "nmlx4_en", 4, 0, 0, 0x15B3, "up", 25000, "021EF7040000", "021EF7040000"},
                               {"vmnic5", "nmlx4_en", 4, 0, 0, 0x15B3, "up", 25000, "021EF7040001", "021EF7040001"},
                           });
}

TEST(NicDump, PartitionableServer) {
    expectDump("partitionable", {
                                    {"vmnic0", "elxnet", 4, 0, 0, 0x19A2, "up", 10000, "061EF7040000", "061EF7040000"},
                                    {"vmnic1", "elxnet", 4, 0, 1, 0x19A2, "up", 10000, "061EF7040001", "061EF7040001"},
                                    {"vmnic2", "nmlx4_en", 5, 0, 0, 0x15B3, "up", 25000, "061EF7050000", "061EF7050000"},
                                    {"vmnic3", "nmlx4_en", 5, 0, 0, 0x15B3, "down", 0, "061EF7050001", "061EF7050001"},
                                });
}

// Every interface of nics.json is a port of a PCI function of its family's
// driver in pci.json, is in the NIC list with that function, and is a
// CIM_EthernetPort of the host; and nothing else is.
class NicDescriptions : public ::testing::TestWithParam<const char*> {};

TEST_P(NicDescriptions, AgreeWithThePciDescriptionTheNicListAndTheHost) {
    const std::string server = GetParam();
    const json nics = document(server, "nics.json")["interfaces"];
    std::map<std::string, json> functions;  // vmnic name -> pci.json function
    const json pci = document(server, "pci.json");
    for (const json& f : pci["functions"])
        for (const json& port : f.value("ports", json::array())) functions[port.get<std::string>()] = f;
    std::map<std::string, std::string> nicList;  // name -> address
    std::ifstream list(serverDir(server) + "/opt/qze/qze-vrk/niclist.txt");
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name, address;
        if (words >> name >> address && name.rfind("vmnic", 0) == 0) nicList[name] = address;
    }
    std::map<std::string, uint64_t> hostPorts;  // ElementName -> MTU
    const json host = document(server, "host.json");
    for (const json& p : host["classes"]["root/cimv2:CIM_EthernetPort"]["instances"])
        hostPorts[p["ElementName"].get<std::string>()] = p["ActiveMaximumTransmissionUnit"]["value"].get<uint64_t>();

    std::set<std::string> names;
    for (const json& n : nics) {
        const std::string name = n["name"];
        SCOPED_TRACE(name);
        names.insert(name);
        ASSERT_TRUE(functions.count(name)) << "no PCI function has this port";
        const json& f = functions[name];
        EXPECT_EQ(f["address"], n["pci"]);
        const std::string family = n["family"];
        EXPECT_EQ(family == "legacy" ? "igb" : family, f["driver"]);
        EXPECT_EQ(n["driver"], f["driver"]);
        EXPECT_EQ(nicList[name], n["pci"]);
        EXPECT_TRUE(hostPorts.count(name));
        EXPECT_GT(hostPorts[name], 0u);
        const std::string mac = n["mac"];
        const int first = std::stoi(mac.substr(0, 2), nullptr, 16);
        EXPECT_EQ(2, first & 3) << "a locally administered unicast address";
    }
    EXPECT_EQ(names.size(), nics.size()) << "names are unique";
    EXPECT_EQ(names.size(), functions.size());
    EXPECT_EQ(names.size(), nicList.size());
    EXPECT_EQ(names.size(), hostPorts.size());
}

INSTANTIATE_TEST_SUITE_P(Servers, NicDescriptions, ::testing::Values("standard", "partitionable"));

}  // namespace
