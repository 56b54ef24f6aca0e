// nic-dump on the reference servers, and the servers' NIC descriptions
// against their PCI description, NIC list and host classes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolLines.h"

namespace {

using nlohmann::json;

// Paths start at VRK_SOURCE_DIR, so the tests read the descriptions from the source tree whatever
// the working directory is.
std::string serverDir(const std::string& server) {
    return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + server;
}

// Parses the file anew on each call. A missing or malformed file makes json::parse throw, which
// fails the calling test instead of giving an empty document.
json document(const std::string& server, const std::string& file) {
    std::ifstream in(serverDir(server) + "/sim/" + file);
    return json::parse(in);
}

std::vector<json> dump(const std::string& server) { return vrktest::toolLines("nic-dump", server); }

// One row per interface in the order nic-dump prints them. The rows are filled by position, so a
// new field must be added at the same place in each table below.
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

// Compares line i with row i, so a change of print order fails as well as a change of value. It
// returns void because ASSERT_EQ leaves by a plain return; that ends this helper, not the calling
// test.
void expectDump(const std::string& server, const std::vector<Expected>& expected) {
    const auto lines = dump(server);
    // Must stop here on a mismatch, since the loop indexes lines by the size of expected.
    ASSERT_EQ(expected.size(), lines.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const json& l = lines[i];
        SCOPED_TRACE(e.name);
        // The char pointer converts to a JSON string, so the text is compared and not the address.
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
        // Counter values are not pinned: there must be 13 of them, and BytesReceived must be above
        // zero.
        EXPECT_EQ(13u, l["counters"].size());
        EXPECT_GT(l["counters"]["BytesReceived"].get<uint64_t>(), 0u);
    }
}

TEST(NicDump, StandardServer) {
    // vmnic4 and vmnic5 are two ports of one PCI function, 4:0.0, so bus, device and function
    // alone do not identify an interface. The igb rows expect vendor 0 and an empty permanent MAC.
    expectDump("standard",
               {
                   {"vmnic0", "igb", 2, 0, 0, 0, "up", 1000, "021EF7020000", ""},
                   {"vmnic1", "igb", 2, 0, 1, 0, "up", 1000, "021EF7020001", ""},
                   {"vmnic2", "elxnet", 6, 0, 0, 0x19A2, "up", 10000, "021EF7060000", "021EF7060000"},
                   {"vmnic3", "elxnet", 6, 0, 1, 0x19A2, "up", 10000, "021EF7060001", "021EF7060001"},
                   {"vmnic4", "nmlx4_en", 4, 0, 0, 0x15B3, "up", 25000, "021EF7040000", "021EF7040000"},
                   {"vmnic5", "nmlx4_en", 4, 0, 0, 0x15B3, "up", 25000, "021EF7040001", "021EF7040001"},
               });
}

TEST(NicDump, PartitionableServer) {
    // vmnic3 has no link: its speed is 0, but its driver and both MACs are still reported.
    expectDump("partitionable",
               {
                   {"vmnic0", "elxnet", 4, 0, 0, 0x19A2, "up", 10000, "061EF7040000", "061EF7040000"},
                   {"vmnic1", "elxnet", 4, 0, 1, 0x19A2, "up", 10000, "061EF7040001", "061EF7040001"},
                   {"vmnic2", "nmlx4_en", 5, 0, 0, 0x15B3, "up", 25000, "061EF7050000", "061EF7050000"},
                   {"vmnic3", "nmlx4_en", 5, 0, 0, 0x15B3, "down", 0, "061EF7050001", "061EF7050001"},
               });
}

// Speed is in bits per second here, while the plain dump counts in megabits: 10000 there is 10 * G
// here. Port numbers start again at 1 on each adapter.
struct ExpectedPort {
    const char* osName;
    int number;
    uint64_t speed;
    int portType;
    int state;
    int status;
    uint64_t maxFrameSize;
};

struct ExpectedAdapter {
    int controller;
    const char* location;
    const char* driver;
    std::vector<ExpectedPort> ports;
};

// Matches adapters and their ports by position, like expectDump. Model and firmware version need
// only be strings, so their text can change without touching the tables.
void expectAdapters(const std::string& server, const std::vector<ExpectedAdapter>& expected) {
    const auto adapters = vrktest::toolLines("nic-dump", server, {"--adapters"});
    ASSERT_EQ(expected.size(), adapters.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedAdapter& e = expected[i];
        const json& a = adapters[i];
        // The whole adapter is put in the trace, because a row has no single name that would
        // identify it in a failure message.
        SCOPED_TRACE(a.dump());
        EXPECT_EQ(e.controller, a["controller"]);
        EXPECT_EQ(e.location, a["location"]);
        EXPECT_EQ(e.driver, a["driver"]);
        EXPECT_TRUE(a["model"].is_string());
        EXPECT_TRUE(a["firmwareVersion"].is_string());
        // Guards the port index below. A mismatch leaves the helper at once, so later adapters are
        // not compared.
        ASSERT_EQ(e.ports.size(), a["ports"].size());
        for (std::size_t p = 0; p < e.ports.size(); ++p) {
            const ExpectedPort& ep = e.ports[p];
            const json& port = a["ports"][p];
            EXPECT_EQ(ep.osName, port["osName"]);
            EXPECT_EQ(ep.number, port["number"]);
            EXPECT_EQ(ep.speed, port["speed"]);
            EXPECT_EQ(ep.portType, port["portType"]);
            EXPECT_EQ(ep.state, port["state"]);
            EXPECT_EQ(ep.status, port["status"]);
            EXPECT_EQ(ep.maxFrameSize, port["maxFrameSize"]);
            EXPECT_EQ(0, port["virtualPort"]);
        }
    }
}

json addresses(const json& port, const char* family) { return port[family]; }

TEST(NicDumpAdapters, StandardServer) {
    // Unsigned 64-bit, because 10 * G is 10,000,000,000 and does not fit in 32 bits.
    constexpr uint64_t G = 1000000000ULL;
    // clang-format off
    expectAdapters("standard",
                   {{1, "880100FFFFFFFFFF", "igb",
                     {{"vmnic0", 1, G, 53, 2, 2, 1500}, {"vmnic1", 2, G, 53, 2, 2, 9000}}},
                    {2, "85FF03FFFFFFFFFF", "elxnet",
                     {{"vmnic2", 1, 10 * G, 55, 2, 2, 1500}, {"vmnic3", 2, 10 * G, 55, 2, 2, 1500}}},
                    {3, "85FF01FFFFFFFFFF", "nmlx4_en",
                     {{"vmnic4", 1, 25 * G, 0, 2, 2, 1500}, {"vmnic5", 2, 25 * G, 0, 2, 2, 1500}}}});
    // clang-format on
    const auto adapters = vrktest::toolLines("nic-dump", "standard", {"--adapters"});
    // A failed assertion in expectAdapters does not end this test, so at(0) is used: it throws on
    // an empty list where an index would read past the end.
    const json& vmnic0 = adapters.at(0)["ports"][0];
    // Comparing the whole array also proves that there is exactly one address and that it has no
    // further keys.
    EXPECT_EQ(json::parse(R"([{"address": "192.0.2.10", "mask": "255.255.255.0", "origin": 3}])"),
              addresses(vmnic0, "ipv4"));
    EXPECT_EQ(json::parse(R"([{"address": "2001:db8::10", "prefix": 64, "origin": 4}])"),
              addresses(vmnic0, "ipv6"));
    for (const json& a : adapters)
        for (const json& p : a["ports"]) {
            if (p["osName"] == "vmnic0") continue;
            EXPECT_TRUE(p["ipv4"].empty() && p["ipv6"].empty()) << p["osName"];
        }
}

// vmnic3 is again the port without link: speed 0, state 3 and status 6, where the other ports have
// 2 and 2. It keeps its place as port 2 of its adapter.
TEST(NicDumpAdapters, PartitionableServer) {
    constexpr uint64_t G = 1000000000ULL;
    // clang-format off
    expectAdapters("partitionable",
                   {{1, "83FF010301010001", "elxnet",
                     {{"vmnic0", 1, 10 * G, 55, 2, 2, 1500}, {"vmnic1", 2, 10 * G, 55, 2, 2, 9000}}},
                    {2, "84FF020501010001", "nmlx4_en",
                     {{"vmnic2", 1, 25 * G, 0, 2, 2, 1500}, {"vmnic3", 2, 0, 0, 3, 6, 1500}}}});
    // clang-format on
    const auto adapters = vrktest::toolLines("nic-dump", "partitionable", {"--adapters"});
    const json& vmnic0 = adapters.at(0)["ports"][0];
    // The count is asserted first because the next line reads element 0.
    ASSERT_EQ(1u, vmnic0["ipv4"].size());
    EXPECT_EQ(0, vmnic0["ipv4"][0]["origin"]) << "the server keeps no leases";
    ASSERT_EQ(1u, vmnic0["ipv6"].size());
    EXPECT_EQ(0, vmnic0["ipv6"][0]["origin"]);
}

// Every interface of nics.json is a port of a PCI function of its family's
// driver in pci.json, is in the NIC list with that function, and is a
// CIM_EthernetPort of the host; and nothing else is.
class NicDescriptions : public ::testing::TestWithParam<const char*> {};

// Builds three maps keyed by interface name, from pci.json, niclist.txt and host.json, and looks
// up each interface of nics.json in them. The size checks at the end cover the other direction.
TEST_P(NicDescriptions, AgreeWithThePciDescriptionTheNicListAndTheHost) {
    const std::string server = GetParam();
    const json nics = document(server, "nics.json")["interfaces"];
    std::map<std::string, json> functions;  // vmnic name -> pci.json function
    // Kept in a named variable because the loop holds references into it; looping over
    // document(...)["functions"] directly would leave them pointing into a destroyed temporary.
    const json pci = document(server, "pci.json");
    // A function without "ports" adds nothing, and one with two ports is stored under both names.
    for (const json& f : pci["functions"])
        for (const json& port : f.value("ports", json::array())) functions[port.get<std::string>()] = f;
    std::map<std::string, std::string> nicList;  // name -> address
    std::ifstream list(serverDir(server) + "/opt/qze/qze-vrk/niclist.txt");
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name, address;
        // Lines with fewer than two words, or whose first word does not start with vmnic, are
        // skipped.
        if (words >> name >> address && name.rfind("vmnic", 0) == 0) nicList[name] = address;
    }
    std::map<std::string, uint64_t> hostPorts;  // ElementName -> MTU
    const json host = document(server, "host.json");
    for (const json& p : host["classes"]["root/cimv2:CIM_EthernetPort"]["instances"])
        hostPorts[p["ElementName"].get<std::string>()] =
            p["ActiveMaximumTransmissionUnit"]["value"].get<uint64_t>();

    std::set<std::string> names;
    for (const json& n : nics) {
        const std::string name = n["name"];
        SCOPED_TRACE(name);
        names.insert(name);
        // Has to come before functions[name], which would insert an empty entry for an unknown
        // name.
        ASSERT_TRUE(functions.count(name)) << "no PCI function has this port";
        const json& f = functions[name];
        EXPECT_EQ(f["address"], n["pci"]);
        const std::string family = n["family"];
        // The family is the driver's name except for "legacy", which stands for igb.
        EXPECT_EQ(family == "legacy" ? "igb" : family, f["driver"]);
        EXPECT_EQ(n["driver"], f["driver"]);
        // A name absent from the list yields an empty string, which matches no real address, so
        // this checks presence too.
        EXPECT_EQ(nicList[name], n["pci"]);
        // Order matters: hostPorts[name] on the next line inserts a missing name, after which
        // count would find it.
        EXPECT_TRUE(hostPorts.count(name));
        EXPECT_GT(hostPorts[name], 0u);
        const std::string mac = n["mac"];
        // The low two bits of the first octet are tested: 06 gives 6, and 6 & 3 is 2, meaning
        // local bit set and multicast bit clear.
        const int first = std::stoi(mac.substr(0, 2), nullptr, 16);
        EXPECT_EQ(2, first & 3) << "a locally administered unicast address";
    }
    // A repeated name enters the set once, so the set would be smaller than the array.
    EXPECT_EQ(names.size(), nics.size()) << "names are unique";
    // With each name already found in all three maps, equal sizes mean that none of them holds an
    // extra interface.
    EXPECT_EQ(names.size(), functions.size());
    EXPECT_EQ(names.size(), nicList.size());
    EXPECT_EQ(names.size(), hostPorts.size());
}

INSTANTIATE_TEST_SUITE_P(Servers, NicDescriptions, ::testing::Values("standard", "partitionable"));

}  // namespace
