// Each port's "Included" flag: settled at the start between the data store
// and the ROM filter ZKHVM4, changed by a client (port, ROM, store and the
// consolidated status at once, kept across a new process), and the
// modifications that are refused.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "DataStoreTxt.h"
#include "EthernetSession.h"
#include "FailedStart.h"
#include "HostFailure.h"
#include "LogCapture.h"
#include "SystemPaths.h"

using namespace ethtest;

namespace {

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

std::size_t romWrites() {
    std::size_t n = 0;
    for (const auto& c : vrksim::calls("BMC_EV_set"))
        if (c.args == "ZKHVM4") ++n;
    return n;
}

// "Included" of every membership, in port order.
std::vector<std::string> included(EthernetSession& s) {
    return vrktest::propertyTexts(s.enumerate("VRK_EthernetMemberOfCollection"), "Included");
}

std::string portKey(EthernetSession& s, int n) {
    CmpiCpp::CmpiObjectPath p = s.portPath(n);
    p.setHost(s.hostName());
    return p.str();
}

TEST(EthernetInclusion, TheStartSettlesEachFlagBetweenStoreAndRom) {
    const struct {
        const char* name;
        const char* server;
        std::optional<std::vector<int>> rom;  // cleared flags; none: the ROM cannot be read
        std::map<int, bool> stored;           // port -> stored flag
        std::vector<std::string> included;    // of the first three ports
        std::optional<std::vector<int>> romAfter;
        std::size_t romWrites;
    } cases[] = {
        {"the stored flag wins and the ROM is written to match",
         "standard",
         std::vector<int>{},
         {{1, false}, {3, true}},
         {"false", "true", "true"},
         std::vector<int>{0},
         1},
        {"a missing key takes the ROM value",
         "standard",
         std::vector<int>{1, 2},
         {},
         {"true", "false", "false"},
         std::vector<int>{1, 2},
         0},
        {"an unreadable ROM stores every new key as included",
         "standard",
         std::nullopt,
         {{2, false}},
         {"true", "false", "true"},
         std::nullopt,
         0},
        {"no ROM variable reads as all included",
         "partitionable",
         std::vector<int>{},
         {{2, false}},
         {"true", "false", "true"},
         std::vector<int>{1},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EthernetSession s(c.server);
        if (!c.rom) {
            vrksim::Fault f;
            f.rc = 1;
            vrksim::setFault("bmc.BMC_EV_get[ZKHVM4]", f);
        } else if (!c.rom->empty() || s.romFilter()) {
            vrksim::set("bmc.romvars.ZKHVM4", filterHex(*c.rom));
        }
        std::string text;
        for (const auto& [port, flag] : c.stored) text += storeLine(portKey(s, port), flag);
        if (!text.empty()) s.writeStore(text);
        vrksim::clearCalls();
        const std::vector<std::string> flags = included(s);
        EXPECT_EQ(c.included, std::vector<std::string>(flags.begin(), flags.begin() + 3));
        EXPECT_EQ(c.romWrites, romWrites());
        if (c.romAfter) {
            EXPECT_EQ(filterHex(*c.romAfter), s.romFilter());
        }
        const auto stored = entries(s.storeText());
        EXPECT_EQ(s.names("VRK_EthernetPort").size(), stored.size()) << "every port has a stored flag";
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(c.included[i] == "true" ? "1" : "0", stored.at(portKey(s, static_cast<int>(i) + 1)));
    }
}

TEST(EthernetInclusion, AChangeReachesPortRomAndStoreAndTheStatusAtOnce) {
    EthernetSession s("partitionable");
    vrksim::set("bmc.romvars.ZKHVM4", filterHex({}));
    // Before any other request: the modification starts the provider.
    LogCapture log;
    s.setIncluded(s.memberPath(4), false);
    EXPECT_EQ(1u, log.count("Change in property _included detected..."));
    EXPECT_EQ("false", s.get(s.memberPath(4)).text("Included"));
    EXPECT_EQ("{2}", s.get(s.collectionPath()).text("GroupOperationalStatus"))
        << "vmnic3 is down and left out";
    EXPECT_EQ(filterHex({3}), s.romFilter());
    EXPECT_EQ("0", entries(s.storeText()).at(portKey(s, 4)));

    vrksim::clearCalls();
    s.setIncluded(s.memberPath(4), false);
    EXPECT_EQ(0u, romWrites()) << "the same value changes nothing";

    // A new process reads the stored flag.
    s.host().reload();
    EXPECT_EQ((std::vector<std::string>{"true", "true", "true", "false"}), included(s));
    EXPECT_EQ("{2}", s.get(s.collectionPath()).text("GroupOperationalStatus"));
    s.setIncluded(s.memberPath(4), true);
    EXPECT_EQ("{6}", s.get(s.collectionPath()).text("GroupOperationalStatus"));
    EXPECT_EQ(filterHex({}), s.romFilter());
}

TEST(EthernetInclusion, RefusedRequestsChangeNothing) {
    EthernetSession s("standard");
    s.startProvider();
    const CmpiCpp::CmpiObjectPath member = s.memberPath(2);
    const std::string store = s.storeText();
    const auto rom = s.romFilter();
    auto modifyWith = [&](const CmpiCpp::CmpiData* value) {
        CmpiCpp::CmpiInstance modified = CmpiCpp::makeCmpiInstance(s.broker(), member);
        if (value) modified.addProperty("Included", *value);
        s.modify(modified, std::vector<std::string>{"Included"});
    };
    const CmpiCpp::CmpiData text("false");
    const struct {
        const char* name;
        std::function<void()> request;
        int rc;
    } cases[] = {
        {"another class",
         [&] {
             CmpiCpp::CmpiInstance port = CmpiCpp::makeCmpiInstance(s.broker(), s.portPath(2));
             port.addProperty("Included", false);
             s.modify(port, std::vector<std::string>{"Included"});
         },
         7},
        {"a path the provider does not hold", [&] { s.setIncluded(s.memberPath(7), false); }, 6},
        {"a list naming another property first",
         [&] {
             s.setIncluded(member, CmpiCpp::CmpiData(false), std::vector<std::string>{"Caption", "Included"});
         },
         4},
        {"no \"Included\" value", [&] { modifyWith(nullptr); }, 4},
        {"a string value", [&] { modifyWith(&text); }, 4},
        {"an empty list",
         [&] { s.setIncluded(member, CmpiCpp::CmpiData(false), std::vector<std::string>{}); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rc, vrktest::failureCode(c.request));
        EXPECT_EQ("true", s.get(member).text("Included"));
        EXPECT_EQ(store, s.storeText());
        EXPECT_EQ(rom, s.romFilter());
    }
    EXPECT_EQ(0, vrktest::failureCode([&] { s.setIncluded(member, CmpiCpp::CmpiData(false), std::nullopt); }))
        << "no property list";
    EXPECT_EQ("false", s.get(member).text("Included"));
}

// A start whose store could not be written (a full disk) leaves the store
// without the ports' keys.  A change then is stored under a new key, or
// fails with 1 while the store still cannot take it; what a client was told
// is what the next process shows.
TEST(EthernetInclusion, AChangeOfAPortTheStartCouldNotStoreIsStoredOrFails) {
    EthernetSession s("standard");
    vrksim::set("bmc.romvars.ZKHVM4", filterHex({}));
    VRK::DataStoreTxt::setRewriteFault(
        [](const char* step) { return std::strcmp(step, "write") ? 0 : ENOSPC; });
    s.startProvider();
    EXPECT_EQ("", s.storeText()) << "the start stored nothing";
    const CmpiCpp::CmpiObjectPath member = s.memberPath(2);
    vrksim::clearCalls();

    EXPECT_EQ(CMPI_RC_ERR_FAILED, vrktest::failureCode([&] { s.setIncluded(member, false); }));
    EXPECT_EQ("true", s.get(member).text("Included"));
    EXPECT_EQ("", s.storeText());
    EXPECT_EQ(0u, romWrites());
    EXPECT_EQ(filterHex({}), s.romFilter());

    // Room again, the plug-in still running: the change makes the key.
    VRK::DataStoreTxt::setRewriteFault(nullptr);
    EXPECT_EQ(0, vrktest::failureCode([&] { s.setIncluded(member, false); }));
    EXPECT_EQ((std::map<std::string, std::string>{{portKey(s, 2), "0"}}), entries(s.storeText()));
    EXPECT_EQ(filterHex({1}), s.romFilter());
    s.host().reload();
    EXPECT_EQ("false", s.get(member).text("Included"));
}

// Ports 1 to 256 have a ROM flag; the ports after them are stored as
// included whatever the ROM says.
TEST(EthernetInclusion, PortsPastTheRomFilterAreStoredAsIncluded) {
    EthernetSession s("standard");
    std::vector<int> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = i;
    vrksim::set("bmc.romvars.ZKHVM4", filterHex(all));
    vrksim::json nic = *vrksim::get("nics.interfaces.0");
    vrksim::json nics = vrksim::json::array();
    for (int i = 0; i < 300; ++i) {
        nic["name"] = "vmnic" + std::to_string(i);
        nics.push_back(nic);
    }
    vrksim::set("nics.interfaces", nics);
    const std::vector<std::string> flags = included(s);
    ASSERT_EQ(300u, flags.size());
    EXPECT_EQ(std::vector<std::string>(256, "false"),
              std::vector<std::string>(flags.begin(), flags.begin() + 256));
    EXPECT_EQ(std::vector<std::string>(44, "true"),
              std::vector<std::string>(flags.begin() + 256, flags.end()));
    const auto stored = entries(s.storeText());
    EXPECT_EQ("0", stored.at(portKey(s, 256)));
    EXPECT_EQ("1", stored.at(portKey(s, 257)));
    EXPECT_EQ("1", stored.at(portKey(s, 300)));
}

// The store is opened after the event-filter reference was taken: a start
// without it gives the reference back, and the next request, with the
// store back, starts the provider.
TEST(EthernetInclusion, AStartWithoutItsStoreGivesBackWhatItTook) {
    EthernetSession s("standard");
    const std::string file = VRK::sys::mapPath("/etc/cim/VRKEthernetPort.txt");
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    vrktest::expectAFailedStartGivesBackWhatItTook([&] { s.names("VRK_EthernetPort"); }, {});
    std::filesystem::remove(file);
    EXPECT_FALSE(s.names("VRK_EthernetPort").empty());
}

}  // namespace
