// A client's change of "Included": the port, the ROM filter ZKHVM5 and the
// data store, the status recomputed at once, and the requests refused.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "DataStoreTxt.h"
#include "FCHBASession.h"
#include "LogCapture.h"

using namespace fctest;

namespace {

const char node0[] = "20000A524B1047A0";
const char port0[] = "10:00:0A:52:4B:10:47:A0";

// The stored flag ("0", "1") of the port with this WWN, "" when none.
std::string storedFlag(const std::string& store, const std::string& wwn) {
    const std::size_t at = store.find(wwn);
    if (at == std::string::npos) return "";
    const std::size_t end = store.find("\r\n", at);
    return store.substr(end - 1, 1);
}

std::size_t romWrites() {
    std::size_t n = 0;
    for (const auto& c : vrksim::calls("BMC_EV_set"))
        if (c.args == "ZKHVM5") ++n;
    return n;
}

TEST(FCHBAInclusion, AChangeReachesPortRomAndStoreAndTheStatusAtOnce) {
    FCHBASession s("partitionable");
    vrksim::set("bmc.romvars.ZKHVM5", filterHex({}));
    s.startProvider();
    const CmpiCpp::CmpiObjectPath linkDown = s.memberPath("20000A524B1138B0", "10:00:0A:52:4B:11:38:B1");
    EXPECT_EQ("{10}", s.get(s.collectionPath()).at("GroupOperationalStatus"));
    const std::string before = s.storeText();
    EXPECT_EQ("1", storedFlag(before, "10:00:0A:52:4B:11:38:B1"));

    s.setIncluded(linkDown, false);
    EXPECT_EQ("false", s.get(linkDown).at("Included"));
    EXPECT_EQ("{2}", s.get(s.collectionPath()).at("GroupOperationalStatus")) << "recomputed at once";
    EXPECT_EQ("{OK}", s.get(s.collectionPath()).at("GroupStatusDescriptions"));
    EXPECT_EQ(filterHex({0}), s.romFilter()) << "both ports of controller 1 share flag 0";
    EXPECT_EQ("0", storedFlag(s.storeText(), "10:00:0A:52:4B:11:38:B1"));
    EXPECT_EQ("{10}", s.enumerate("VRK_FCHBAComputerSystem")[0].at("OperationalStatus"))
        << "the computer system counts every port";

    // The same value again changes nothing.
    vrksim::clearCalls();
    s.setIncluded(linkDown, false);
    EXPECT_EQ(0u, romWrites());

    // The stored flag is what the next start reads.
    s.host().reload();
    EXPECT_EQ("false", s.get(linkDown).at("Included"));
    EXPECT_EQ("{2}", s.get(s.collectionPath()).at("GroupOperationalStatus"));
}

TEST(FCHBAInclusion, RefusedRequestsChangeNothing) {
    FCHBASession s("standard");
    s.startProvider();
    const CmpiCpp::CmpiObjectPath member = s.memberPath(node0, port0);
    const std::string store = s.storeText();
    const auto rom = s.romFilter();

    CmpiCpp::CmpiObjectPath unknown = s.memberPath(node0, "10:00:00:00:00:00:00:99");
    const struct {
        const char* name;
        std::function<void()> request;
        int rc;
    } cases[] = {
        {"another class",
         [&] {
             CmpiCpp::CmpiInstance other = CmpiCpp::makeCmpiInstance(s.broker(), s.portPath(node0, port0));
             other.addProperty("Included", false);
             s.host().modifyInstance(other.toCMPI());
         },
         7},
        {"a path the provider does not hold", [&] { s.setIncluded(unknown, false); }, 6},
        {"a list naming another property first",
         [&] {
             s.setIncluded(member, CmpiCpp::CmpiData(false), std::vector<std::string>{"Caption", "Included"});
         },
         4},
        {"a string value",
         [&] {
             CmpiCpp::CmpiInstance modified = CmpiCpp::makeCmpiInstance(s.broker(), member);
             modified.addProperty("Included", "true");
             vrkcimom::RequestOptions o;
             o.properties = std::vector<std::string>{"Included"};
             s.host().modifyInstance(modified.toCMPI(), o);
         },
         4},
        {"an empty list",
         [&] { s.setIncluded(member, CmpiCpp::CmpiData(false), std::vector<std::string>{}); }, 0},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_EQ(c.rc, failureCode(c.request));
        EXPECT_EQ(c.rc != 0 ? 1u : 0u, log.count("::modifyInstance() exception: "))
            << "every refusal is logged";
        EXPECT_EQ("true", s.get(member).at("Included"));
        EXPECT_EQ(store, s.storeText());
        EXPECT_EQ(rom, s.romFilter());
    }
    EXPECT_EQ(
        0, failureCode([&] {
            s.setIncluded(member, CmpiCpp::CmpiData(false), std::vector<std::string>{"Included", "Caption"});
        }));
    EXPECT_EQ("false", s.get(member).at("Included"));
    EXPECT_EQ(0, failureCode([&] { s.setIncluded(member, CmpiCpp::CmpiData(true), std::nullopt); }))
        << "no property list";
    EXPECT_EQ("true", s.get(member).at("Included"));
}

// A change the data store cannot take fails the request (1): the port, the
// ROM filter and the store keep the old value, and the status is not
// recomputed.  With the store writable again the change goes through.
TEST(FCHBAInclusion, AChangeTheStoreCannotTakeChangesNothing) {
    FCHBASession s("partitionable");
    vrksim::set("bmc.romvars.ZKHVM5", filterHex({}));
    s.startProvider();
    const CmpiCpp::CmpiObjectPath linkDown = s.memberPath("20000A524B1138B0", "10:00:0A:52:4B:11:38:B1");
    const std::string store = s.storeText();
    vrksim::clearCalls();
    VRK::DataStoreTxt::setRewriteFault(
        [](const char* step) { return std::strcmp(step, "write") ? 0 : ENOSPC; });
    const int code = failureCode([&] { s.setIncluded(linkDown, false); });
    VRK::DataStoreTxt::setRewriteFault(nullptr);
    EXPECT_EQ(CMPI_RC_ERR_FAILED, code);
    EXPECT_EQ("true", s.get(linkDown).at("Included"));
    EXPECT_EQ(store, s.storeText());
    EXPECT_EQ(0u, romWrites());
    EXPECT_EQ("{10}", s.get(s.collectionPath()).at("GroupOperationalStatus"));

    s.setIncluded(linkDown, false);
    EXPECT_EQ("false", s.get(linkDown).at("Included"));
    EXPECT_EQ("0", storedFlag(s.storeText(), "10:00:0A:52:4B:11:38:B1"));
    EXPECT_EQ(filterHex({0}), s.romFilter());
}

// A start whose store could not be written (a full disk) leaves the store
// without the ports' keys.  A change then is stored under a new key, or
// fails with 1 while the store still cannot take it; what a client was told
// is what the next start shows.
TEST(FCHBAInclusion, AChangeOfAPortTheStartCouldNotStoreIsStoredOrFails) {
    FCHBASession s("partitionable");
    vrksim::set("bmc.romvars.ZKHVM5", filterHex({}));
    VRK::DataStoreTxt::setRewriteFault(
        [](const char* step) { return std::strcmp(step, "write") ? 0 : ENOSPC; });
    s.startProvider();
    EXPECT_EQ("", s.storeText()) << "the start stored nothing";
    const CmpiCpp::CmpiObjectPath linkDown = s.memberPath("20000A524B1138B0", "10:00:0A:52:4B:11:38:B1");
    vrksim::clearCalls();

    EXPECT_EQ(CMPI_RC_ERR_FAILED, failureCode([&] { s.setIncluded(linkDown, false); }));
    EXPECT_EQ("true", s.get(linkDown).at("Included"));
    EXPECT_EQ("", s.storeText());
    EXPECT_EQ(0u, romWrites());
    EXPECT_EQ("{10}", s.get(s.collectionPath()).at("GroupOperationalStatus"));

    // Room again, the plug-in still running: the change makes the key.
    VRK::DataStoreTxt::setRewriteFault(nullptr);
    EXPECT_EQ(0, failureCode([&] { s.setIncluded(linkDown, false); }));
    EXPECT_EQ("0", storedFlag(s.storeText(), "10:00:0A:52:4B:11:38:B1"));
    EXPECT_EQ(s.storeText().find("\r\n"), s.storeText().size() - 2) << "that port's key alone";
    EXPECT_EQ(filterHex({0}), s.romFilter());
    s.host().reload();
    EXPECT_EQ("false", s.get(linkDown).at("Included"));
}

// Filter index 255 (controller 256) is written to ROM; 256 (controller 257)
// lives in memory and the store only.
TEST(FCHBAInclusion, OnlyFilterIndexesBelow256ReachTheRom) {
    FCHBASession s("standard");
    json list = json::array();
    for (int i = 0; i < 257; ++i) {
        char node[32];
        std::snprintf(node, sizeof node, "20:00:00:00:00:00:%02x:%02x", i >> 8, i & 0xFF);
        json ports = json::array();
        if (i >= 255) {
            char wwn[32];
            std::snprintf(wwn, sizeof wwn, "10:00:00:00:00:00:%02x:%02x", i >> 8, i & 0xFF);
            ports.push_back(port(wwn));
        }
        list.push_back(adapter("a" + std::to_string(i), "SAME", node, "", ports));
    }
    setAdapters(list);
    s.startProvider();
    const std::vector<Properties> ports = s.enumerate("VRK_FCHBAFCPort");
    ASSERT_EQ(2u, ports.size());
    EXPECT_EQ("FCHBA FC port 0 on FCHBA controller 256", ports[0].at("Description"));
    EXPECT_EQ("FCHBA FC port 0 on FCHBA controller 257", ports[1].at("Description"));

    vrksim::clearCalls();
    s.setIncluded(s.memberPath("20000000000000FF", "10:00:00:00:00:00:00:FF"), false);
    EXPECT_EQ(1u, romWrites());
    EXPECT_EQ(filterHex({255}), s.romFilter());
    s.setIncluded(s.memberPath("2000000000000100", "10:00:00:00:00:00:01:00"), false);
    EXPECT_EQ(1u, romWrites()) << "index 256 has no ROM flag";
    EXPECT_EQ("false", s.get(s.memberPath("2000000000000100", "10:00:00:00:00:00:01:00")).at("Included"));
    EXPECT_EQ("0", storedFlag(s.storeText(), "10:00:00:00:00:00:01:00"));
}

}  // namespace
