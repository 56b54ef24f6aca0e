// The instance factory with scripted adapters: controller numbers, port
// groups, adapters without a PCI address or without ports, and the start-up
// reconciliation of each port's flag between the data store and ZKHVM5;
// and the provider's teardown.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "FCHBASession.h"
#include "ProviderTeardown.h"
#include "VRKFCHBAProvider.h"
#include "VRKUtil.h"

using namespace fctest;

namespace {

std::size_t associations(FCHBASession& s) {
    std::size_t n = 0;
    for (const char* cls : associationClasses) n += s.names(cls).size();
    return n;
}

// The data store's entries, key -> "0" or "1".
std::map<std::string, std::string> entries(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto blank = line.rfind(' ');
        if (blank != std::string::npos) out[line.substr(0, blank)] = line.substr(blank + 1);
    }
    return out;
}

std::string storeOf(const std::map<std::string, std::string>& entries) {
    std::string text;
    for (const auto& [key, value] : entries) text += key + " " + value + "\r\n";
    return text;
}

// The "Included" flag of every membership, by port WWN, in order.
std::vector<std::pair<std::string, std::string>> included(FCHBASession& s) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Properties& m : s.enumerate("VRK_FCHBAFCPortGroupSystemSpecific")) {
        const std::string member = m.at("Member");
        const std::size_t dash = member.rfind('-');
        out.emplace_back(member.substr(dash + 1, 23), m.at("Included"));
    }
    return out;
}

bool romBit(const std::optional<std::string>& hex, int index) {
    if (!hex) return true;
    const unsigned byte = static_cast<unsigned>(
        std::stoul(hex->substr(static_cast<std::size_t>(index / 8) * 2, 2), nullptr, 16));
    return (byte >> (index % 8)) & 1;
}

std::size_t romWrites() {
    std::size_t n = 0;
    for (const auto& c : vrksim::calls("BMC_EV_set"))
        if (c.args == "ZKHVM5") ++n;
    return n;
}

TEST(FCHBAFactory, ControllerNumbersRestartWithEachSerialNumber) {
    FCHBASession s("standard");
    setAdapters(json::array(
        {adapter("a", "SER-A", "20:00:00:00:00:00:00:0a", "0000:05:00.0", {port("10:00:00:00:00:00:00:0a")}),
         adapter("b", "SER-A", "20:00:00:00:00:00:00:0b", "0000:05:00.1", {port("10:00:00:00:00:00:00:0b")}),
         adapter("c", "SER-C", "20:00:00:00:00:00:00:0c", "", {port("10:00:00:00:00:00:00:0c")}),
         adapter("d", "SER-A", "20:00:00:00:00:00:00:0d", "", {port("10:00:00:00:00:00:00:0d")})}));
    s.start();
    std::vector<std::string> ids;
    for (const Properties& c : s.enumerate("VRK_FCHBAPortController")) ids.push_back(c.at("DeviceID"));
    EXPECT_EQ((std::vector<std::string>{"200000000000000A:SER-A:1", "200000000000000B:SER-A:2",
                                        "200000000000000C:SER-C:1", "200000000000000D:SER-A:1"}),
              ids);
    std::vector<std::string> descriptions;
    for (const Properties& p : s.enumerate("VRK_FCHBAFCPort")) descriptions.push_back(p.at("Description"));
    EXPECT_EQ((std::vector<std::string>{
                  "FCHBA FC port 0 on FCHBA controller 1", "FCHBA FC port 0 on FCHBA controller 2",
                  "FCHBA FC port 0 on FCHBA controller 1", "FCHBA FC port 0 on FCHBA controller 1"}),
              descriptions);
    EXPECT_EQ(2u, s.names("VRK_FCHBAPortControllerPCIDevice").size()) << "only the adapters with an address";
}

// A serial number of blanks only is none: the keys leave its place empty,
// and the adapter compares with the one before as one without a serial
// number does.
TEST(FCHBAFactory, ASerialNumberOfBlanksOnlyIsNone) {
    FCHBASession s("standard");
    setAdapters(json::array(
        {adapter("a", "        ", "20:00:00:00:00:00:00:0a", "0000:05:00.0",
                 {port("10:00:00:00:00:00:00:0a")}),
         adapter("b", "", "20:00:00:00:00:00:00:0b", "0000:05:00.1", {port("10:00:00:00:00:00:00:0b")}),
         adapter("c", "SER-C", "20:00:00:00:00:00:00:0c", "", {port("10:00:00:00:00:00:00:0c")}),
         adapter("d", " \t ", "20:00:00:00:00:00:00:0d", "", {port("10:00:00:00:00:00:00:0d")})}));
    s.start();
    const std::vector<std::string> ids = {"200000000000000A::1", "200000000000000B::2",
                                          "200000000000000C:SER-C:1", "200000000000000D::1"};
    std::vector<std::string> controllers, locations, products;
    for (const Properties& c : s.enumerate("VRK_FCHBAPortController"))
        controllers.push_back(c.at("DeviceID"));
    for (const Properties& l : s.enumerate("VRK_FCHBALocation")) locations.push_back(l.at("Name"));
    for (const Properties& p : s.enumerate("VRK_FCHBAProduct")) products.push_back(p.at("IdentifyingNumber"));
    EXPECT_EQ(ids, controllers);
    EXPECT_EQ(ids, locations);
    EXPECT_EQ((std::vector<std::string>{"", "", "SER-C", ""}), products);
    std::vector<std::string> serials;
    for (const Properties& p : s.enumerate("VRK_FCHBAPhysicalPackage"))
        serials.push_back(p.at("SerialNumber"));
    EXPECT_EQ(products, serials);
}

// Every instance class of the plug-in names each of its objects by a path
// of its own.
void expectDistinctPaths(FCHBASession& s) {
    for (const vrkcimom::Registration& r : s.host().registrations().all()) {
        if (r.provider != "VRKFCHBA" || !(r.faces & vrkcimom::FaceInstance) || r.cls == "VRK_AutoStartFCHBA")
            continue;
        const std::vector<std::string> names = s.names(r.cls);
        EXPECT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size()) << r.cls;
    }
}

TEST(FCHBAFactory, OneGroupPerNodeName) {
    FCHBASession s("standard");
    const char nodeX[] = "20:00:00:00:00:00:00:01", nodeY[] = "20:00:00:00:00:00:00:02";
    setAdapters(json::array({adapter("a", "S1", nodeX, "0000:05:00.0", {port("10:00:00:00:00:00:00:0a")}),
                             adapter("b", "S2", nodeX, "0000:05:00.1", {port("10:00:00:00:00:00:00:0b")}),
                             adapter("c", "S3", nodeY, "", {port("10:00:00:00:00:00:00:0c")}),
                             adapter("d", "S4", nodeX, "", {port("10:00:00:00:00:00:00:0d")})}));
    s.start();
    std::vector<std::string> groups;
    for (const Properties& g : s.enumerate("VRK_FCHBALogicalPortGroup")) groups.push_back(g.at("InstanceID"));
    EXPECT_EQ((std::vector<std::string>{"QZX:2000000000000001", "QZX:2000000000000002"}), groups)
        << "a node name seen before, two adapters earlier too, has its one group";
    std::vector<std::string> members;
    for (const Properties& m : s.enumerate("VRK_FCHBAFCPortLogicalPortGroup"))
        members.push_back(m.at("Collection").substr(m.at("Collection").find("InstanceID")));
    ASSERT_EQ(4u, members.size());
    EXPECT_EQ(members[0], members[1]);
    EXPECT_EQ(members[0], members[3]) << "the fourth adapter's port is in the first group";
    EXPECT_NE(members[0], members[2]);
    EXPECT_EQ(2u, s.names("VRK_FCHBAComputerSystemLogicalPortGroup").size());
    // Adapters of one node name take numbers of their own, so their
    // packages and identities have keys of their own.
    std::vector<std::string> tags;
    for (const Properties& p : s.enumerate("VRK_FCHBAPhysicalPackage")) tags.push_back(p.at("Tag"));
    EXPECT_EQ((std::vector<std::string>{"2000000000000001:1", "2000000000000001:2", "2000000000000002:1",
                                        "2000000000000001:3"}),
              tags);
    expectDistinctPaths(s);
}

// Two adapters whose attributes cannot be read at the start, with another
// between them, both read as the node name of zeros and the serial number
// "Undefined": the second takes number 2.
TEST(FCHBAFactory, AdaptersWithUnreadableAttributesHavePathsOfTheirOwn) {
    FCHBASession s("standard");
    setAdapters(json::array(
        {adapter("a", "S1", "20:00:00:00:00:00:00:0a", "0000:05:00.0", {port("10:00:00:00:00:00:00:0a")}),
         adapter("b", "S2", "20:00:00:00:00:00:00:0b", "0000:05:00.1", {port("10:00:00:00:00:00:00:0b")}),
         adapter("c", "S3", "20:00:00:00:00:00:00:0c", "", {port("10:00:00:00:00:00:00:0c")})}));
    vrksim::Fault f;
    f.rc = 1;
    vrksim::setFault("hbaapi.HBA_GetAdapterAttributes[0]", f);
    vrksim::setFault("hbaapi.HBA_GetAdapterAttributes[2]", f);
    s.start();
    std::vector<std::string> ids;
    for (const Properties& c : s.enumerate("VRK_FCHBAPortController")) ids.push_back(c.at("DeviceID"));
    vrksim::clearFaults();
    EXPECT_EQ((std::vector<std::string>{"0000000000000000:Undefined:1", "200000000000000B:S2:1",
                                        "0000000000000000:Undefined:2"}),
              ids);
    vrksim::setFault("hbaapi.HBA_GetAdapterAttributes[0]", f);
    vrksim::setFault("hbaapi.HBA_GetAdapterAttributes[2]", f);
    expectDistinctPaths(s);
    vrksim::clearFaults();
}

TEST(FCHBAFactory, AdaptersWithoutAddressOrPorts) {
    struct Case {
        const char* name;
        json list;
        std::size_t ports, associations;
    } cases[] = {
        {"two ports, no PCI address",
         json::array({adapter("a", "S1", "20:00:00:00:00:00:00:01", "",
                              {port("10:00:00:00:00:00:00:01"), port("10:00:00:00:00:00:00:02")})}),
         2, 30},
        {"no port",
         json::array({adapter("a", "S1", "20:00:00:00:00:00:00:01", "0000:05:00.0", json::array())}), 0, 13},
        {"no adapter", json::array(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FCHBASession s("standard");
        setAdapters(c.list);
        s.start();
        EXPECT_EQ(c.ports, s.names("VRK_FCHBAFCPort").size());
        EXPECT_EQ(c.associations, associations(s));
        EXPECT_EQ(1u, s.names("VRK_FCHBAComputerSystem").size()) << "always there";
        const std::size_t adapters = c.list.size();
        EXPECT_EQ(adapters, s.names("VRK_FCHBAPortController").size());
        EXPECT_EQ(adapters, s.names("VRK_FCHBAFirmwareIdentityBIOS").size());
        EXPECT_EQ(adapters, s.names("VRK_FCHBAGroupSystemSpecificCollection").size());
        EXPECT_EQ(0u, s.performWork());
        EXPECT_EQ(adapters, s.postedStatuses().size()) << "a server without adapters posts nothing";
    }
}

// Two single-port cards of different serial numbers are both controller 1
// and share ROM flag 0: each port keeps its stored flag, and the ROM flag
// ends with the second port's.
TEST(FCHBAFactory, TwoCardsShareOneRomFlag) {
    FCHBASession s("standard");
    setAdapters(json::array(
        {adapter("a", "SER-A", "20:00:00:00:00:00:00:0a", "0000:05:00.0", {port("10:00:00:00:00:00:00:0a")}),
         adapter("b", "SER-B", "20:00:00:00:00:00:00:0b", "0000:05:00.1",
                 {port("10:00:00:00:00:00:00:0b")})}));
    s.startProvider();
    auto stored = entries(s.storeText());
    ASSERT_EQ(2u, stored.size());
    for (const bool firstIncluded : {false, true}) {
        SCOPED_TRACE(firstIncluded);
        std::map<std::string, std::string> next;
        for (const auto& [key, value] : stored)
            next[key] = (key.find("0A-") != std::string::npos) == firstIncluded ? "1" : "0";
        s.writeStore(storeOf(next));
        s.host().reload();
        const auto flags = included(s);
        ASSERT_EQ(2u, flags.size());
        EXPECT_EQ(firstIncluded ? "true" : "false", flags[0].second);
        EXPECT_EQ(firstIncluded ? "false" : "true", flags[1].second);
        EXPECT_EQ(!firstIncluded, romBit(s.romFilter(), 0)) << "the second port's value";
        EXPECT_EQ(next, entries(s.storeText())) << "the store wins";
    }
}

TEST(FCHBAFactory, ReconciliationOfStoreAndRom) {
    enum class Rom { Set, Cleared, Unreadable };
    struct Case {
        const char* name;
        std::optional<bool> stored;  // the second port's entry; none: no entry
        Rom rom;                     // its flag (index 1) before the start
        bool included, storedAfter, romAfter;
        std::size_t writes;
    } cases[] = {
        {"stored and ROM agree", true, Rom::Set, true, true, true, 0},
        {"stored false wins over ROM", false, Rom::Set, false, false, false, 1},
        {"stored true wins over ROM", true, Rom::Cleared, true, true, true, 1},
        {"stored with ROM unreadable", false, Rom::Unreadable, false, false, true, 0},
        {"ROM seeds a missing key", std::nullopt, Rom::Cleared, false, false, false, 0},
        {"missing key with ROM unreadable", std::nullopt, Rom::Unreadable, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FCHBASession s("standard");
        s.startProvider();
        auto stored = entries(s.storeText());  // both keys, seeded from ROM (all set)
        ASSERT_EQ(2u, stored.size());
        std::string key;
        for (const auto& [k, v] : stored)
            if (k.find("47A1-") != std::string::npos) key = k;
        ASSERT_FALSE(key.empty());
        if (c.stored)
            stored[key] = *c.stored ? "1" : "0";
        else
            stored.erase(key);
        s.writeStore(storeOf(stored));
        vrksim::set("bmc.romvars.ZKHVM5",
                    filterHex(c.rom == Rom::Cleared ? std::vector<int>{1} : std::vector<int>{}));
        if (c.rom == Rom::Unreadable) {
            vrksim::Fault f;
            f.rc = 4;
            vrksim::setFault("bmc.BMC_EV_get[ZKHVM5]", f);
        }
        vrksim::clearCalls();
        s.host().reload();
        const auto flags = included(s);
        ASSERT_EQ(2u, flags.size());
        EXPECT_EQ("true", flags[0].second);
        EXPECT_EQ(c.included ? "true" : "false", flags[1].second);
        const auto after = entries(s.storeText());
        ASSERT_EQ(1u, after.count(key));
        EXPECT_EQ(c.storedAfter ? "1" : "0", after.at(key));
        EXPECT_EQ(c.romAfter, romBit(s.romFilter(), 1));
        EXPECT_EQ(c.writes, romWrites());
        vrksim::clearFaults();
    }
}

}  // namespace

// The provider's mutex is destroyed last, after the adapters (with them the
// HBA library) and the location and event-filter references.
TEST(FCHBATeardown, TheMutexGoesAfterWhatTheProviderHolds) {
    FCHBASession s("standard");
    s.start();
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("VRKFCHBA");
    vrktest::expectItsMutexesGoLast([&] { return new VRK::VRKFCHBAProvider(s.broker(), logger); },
                                    {"hbaapi.library"});
}
