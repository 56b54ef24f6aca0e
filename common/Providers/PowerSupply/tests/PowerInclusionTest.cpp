// The supplies' "Included" flags: the start-up reconciliation of the data
// store with the ROM inclusion flags, a client's change through either
// member association (supply, store, ROM bit, the status refolded at once),
// persistence across a restart, and the requests that are refused; and what
// the provider gives back as it goes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "DataStore.h"
#include "DataStoreTxt.h"
#include "FailedStart.h"
#include "LogCapture.h"
#include "PowerSession.h"
#include "ProviderTeardown.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "VRKPowerSupplyProvider.h"
#include "VRKUtil.h"
#include "vorbmc.h"

using namespace powertest;
using vrktest::failureCode;

namespace {

using Strings = std::vector<std::string>;

// The supply's DeviceID: the location text on the standard server, the
// enclosure and bay on the partitionable one.
std::string deviceID(PowerSession& s, int index) {
    const std::string id = "QZX:VRK_PowerSupply:";
    return id + (s.hostName() == "vrk-sim-standard" ? "" : "1-") + std::to_string(index);
}

std::string supplyKey(PowerSession& s, int index) {
    return "//" + s.hostName() + "/" + s.supplyPath(deviceID(s, index)).str();
}

// The flag as the store holds it, "<none>" without an entry.
std::string stored(PowerSession& s, int index) {
    std::unique_ptr<VRK::DataStore> store(VRK::makeDataStore("VRKPowerSupply"));
    const std::string key = supplyKey(s, index);
    return store->exists(key) ? (store->fetchBool(key) ? "true" : "false") : "<none>";
}

void store(PowerSession& s, int index, bool value) {
    std::unique_ptr<VRK::DataStore> st(VRK::makeDataStore("VRKPowerSupply"));
    st->storeBool(supplyKey(s, index), value);
}

// "Included" as the member associations of one supply show it.
Strings included(PowerSession& s, int index) {
    Strings result;
    const CimObject supply = s.get(s.supplyPath(deviceID(s, index)));
    for (const char* assoc : {"VRK_MemberOfPowerCollection", "VRK_MemberOfPowerRedundancy"})
        for (const CimObject& link : s.references(supply.path(), assoc))
            result.push_back(link.text("Included"));
    return result;
}

// A client's change of "Included" through one member association.
void setIncluded(PowerSession& s, int index, const char* assoc, bool value,
                 const char** properties = nullptr) {
    const CimObject supply = s.get(s.supplyPath(deviceID(s, index)));
    const auto links = s.references(supply.path(), assoc);
    CmpiCpp::CmpiInstance change = links.at(0).instance();
    change.addProperty("Included", value);
    vrkcimom::RequestOptions options;
    if (properties) {
        options.properties.emplace();
        for (const char** p = properties; *p; ++p) options.properties->push_back(*p);
    }
    s.host().modifyInstance(change.toCMPI(), options);
}

}  // namespace

TEST(PowerInclusion, FirstStartStoresTheRomBits) {
    struct Case {
        const char* server;
        const char* rom;  // ZKHVM2 before the start, "" for an unset variable
    };
    for (const Case& c : {Case{"standard", "fdff"}, Case{"partitionable", ""}}) {
        SCOPED_TRACE(c.server);
        PowerSession s(c.server);
        if (*c.rom) vrksim::set("bmc.romvars.ZKHVM2", c.rom);
        LogCapture log;
        s.names("VRK_PowerSupply");
        const bool secondExcluded = *c.rom != 0;
        EXPECT_EQ(stored(s, 1), "true");
        EXPECT_EQ(stored(s, 2), secondExcluded ? "false" : "true");
        EXPECT_EQ(included(s, 2), secondExcluded ? (Strings{"false", "false"}) : (Strings{"true", "true"}));
        EXPECT_EQ(log.count("store value for index"), std::size_t(*c.rom ? 2 : 6));
        EXPECT_EQ(s.romFlags(), *c.rom ? c.rom : "<unset>");  // nothing written at start
    }
}

TEST(PowerInclusion, StoredFlagWinsOverTheRomBit) {
    PowerSession s;
    store(s, 2, false);
    LogCapture log;
    s.names("VRK_PowerSupply");
    EXPECT_TRUE(log.contains("EV index 1 value 1 is different than file key"));
    EXPECT_EQ(s.romFlags(), "fdff");
    EXPECT_EQ(included(s, 2), (Strings{"false", "false"}));
    EXPECT_EQ(included(s, 1), (Strings{"true", "true"}));
}

TEST(PowerInclusion, SuppliesBeyondSixteenHaveNoBit) {
    PowerSession s;
    vrksim::json doc = vrksim::load("power");
    for (int n = 3; n <= 18; ++n) {
        vrksim::json supply = doc["supplies"][0];
        supply["location"] = std::to_string(n);
        doc["supplies"].push_back(supply);
    }
    vrksim::store("power", doc);
    LogCapture log;
    EXPECT_EQ(s.names("VRK_PowerSupply").size(), 18u);
    EXPECT_EQ(log.count("index too large, assume included"), 2u);
    EXPECT_EQ(stored(s, 17), "true");
    // A change of supply 17 reaches the store, not the ROM.
    setIncluded(s, 17, "VRK_MemberOfPowerCollection", false);
    EXPECT_EQ(stored(s, 17), "false");
    EXPECT_EQ(s.romFlags(), "ffff");
}

TEST(PowerInclusion, UnreadableRomStoresEverySupplyAsIncluded) {
    PowerSession s;
    vrksim::Fault ioError;
    ioError.rc = BMC_E_EV_IO;
    vrksim::setFault("bmc.BMC_EV_get[ZKHVM2]", ioError);
    store(s, 2, false);
    LogCapture log;
    s.names("VRK_PowerSupply");
    EXPECT_TRUE(log.contains("Getting EV for filter failed with 3"));
    EXPECT_EQ(stored(s, 1), "true");
    EXPECT_EQ(included(s, 2), (Strings{"false", "false"}));
    EXPECT_EQ(s.romFlags(), "ffff");
}

TEST(PowerInclusion, ChangeThroughEitherAssociation) {
    for (const char* assoc : {"VRK_MemberOfPowerCollection", "VRK_MemberOfPowerRedundancy"}) {
        SCOPED_TRACE(assoc);
        PowerSession s;
        vrksim::set("power.supplies.0.status", 3);
        s.performWork();
        // A failed supply in the group degrades the server.
        EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{3}");
        LogCapture log;
        setIncluded(s, 1, assoc, false);
        // Every step of the fold the change starts raises the policy-changed
        // flag; the worker's fold raises it in none.
        const std::size_t steps = log.count("current collection status: ", "VRK_PowerCollection");
        EXPECT_GT(steps, 1u);
        EXPECT_EQ(steps, log.count("setting policy changed flag", "VRK_PowerCollection"));
        EXPECT_EQ(1u, log.count("Saving modified value to 0 in EV for index 0"));
        EXPECT_EQ(0u, log.count("Change in property _included detected")) << "the ports' line";
        log.clear();
        s.performWork();
        EXPECT_GT(log.count("current collection status: ", "VRK_PowerCollection"), 1u);
        EXPECT_EQ(0u, log.count("setting policy changed flag"));
        EXPECT_EQ(included(s, 1), (Strings{"false", "false"}));
        EXPECT_EQ(stored(s, 1), "false");
        EXPECT_EQ(s.romFlags(), "feff");
        // Refolded at once, without the supply.
        EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{2}");
        // The same value again changes nothing.
        vrksim::clearCalls();
        setIncluded(s, 1, assoc, false);
        EXPECT_EQ(vrksim::callCount("BMC_EV_set"), 0u);
        // A restart of the plug-in keeps it.
        s.host().reload();
        EXPECT_EQ(included(s, 1), (Strings{"false", "false"}));
        setIncluded(s, 1, assoc, true);
        EXPECT_EQ(s.romFlags(), "ffff");
        EXPECT_EQ(stored(s, 1), "true");
    }
}

TEST(PowerInclusion, FailingRomWriteStillWritesTheStore) {
    PowerSession s;
    s.names("VRK_PowerSupply");
    vrksim::Fault ioError;
    ioError.rc = BMC_E_EV_IO;
    vrksim::setFault("bmc.BMC_EV_set[ZKHVM2]", ioError);
    LogCapture log;
    setIncluded(s, 2, "VRK_MemberOfPowerCollection", false);
    EXPECT_TRUE(log.contains("setPSEVfilter failed with 4"));
    EXPECT_EQ(stored(s, 2), "false");
    EXPECT_EQ(s.romFlags(), "ffff");
    EXPECT_EQ(included(s, 2), (Strings{"false", "false"}));
}

// A change the data store cannot take fails the request (1): the supply,
// the store and the ROM bit keep the old value, the status is not refolded
// and no policy event follows.  With the store writable again the same
// change goes through.
TEST(PowerInclusion, AChangeTheStoreCannotTakeChangesNothing) {
    PowerSession s;
    vrksim::set("power.supplies.0.status", 3);
    s.enableIndications();
    s.performWork();
    ASSERT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{3}");
    const std::size_t eventsBefore = s.events().size();
    vrksim::clearCalls();
    VRK::DataStoreTxt::setRewriteFault(
        [](const char* step) { return std::strcmp(step, "write") ? 0 : ENOSPC; });
    const int code = failureCode([&] { setIncluded(s, 1, "VRK_MemberOfPowerCollection", false); });
    VRK::DataStoreTxt::setRewriteFault(nullptr);
    EXPECT_EQ(code, CMPI_RC_ERR_FAILED);
    EXPECT_EQ(included(s, 1), (Strings{"true", "true"}));
    EXPECT_EQ(stored(s, 1), "true");
    EXPECT_EQ(vrksim::callCount("BMC_EV_set"), 0u);
    EXPECT_EQ(s.romFlags(), "ffff");
    EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{3}");
    s.performWork();
    EXPECT_EQ(s.events().size(), eventsBefore) << "no policy event for a change that was not made";

    setIncluded(s, 1, "VRK_MemberOfPowerCollection", false);
    EXPECT_EQ(included(s, 1), (Strings{"false", "false"}));
    EXPECT_EQ(stored(s, 1), "false");
    EXPECT_EQ(s.romFlags(), "feff");
    EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{2}");
}

// A start whose store could not be written (a full disk) leaves the store
// without the supplies' keys.  A change through either member association
// then is stored under a new key, or fails with 1 while the store still
// cannot take it; what a client was told is what the next start shows.
TEST(PowerInclusion, AChangeOfASupplyTheStartCouldNotStoreIsStoredOrFails) {
    for (const char* assoc : {"VRK_MemberOfPowerCollection", "VRK_MemberOfPowerRedundancy"}) {
        SCOPED_TRACE(assoc);
        PowerSession s;
        VRK::DataStoreTxt::setRewriteFault(
            [](const char* step) { return std::strcmp(step, "write") ? 0 : ENOSPC; });
        s.names("VRK_PowerSupply");
        EXPECT_EQ(stored(s, 1), "<none>") << "the start stored nothing";
        vrksim::clearCalls();

        EXPECT_EQ(failureCode([&] { setIncluded(s, 1, assoc, false); }), CMPI_RC_ERR_FAILED);
        EXPECT_EQ(included(s, 1), (Strings{"true", "true"}));
        EXPECT_EQ(stored(s, 1), "<none>");
        EXPECT_EQ(vrksim::callCount("BMC_EV_set"), 0u);
        EXPECT_EQ(s.romFlags(), "ffff");

        // Room again, the plug-in still running: the change makes the key.
        VRK::DataStoreTxt::setRewriteFault(nullptr);
        EXPECT_EQ(failureCode([&] { setIncluded(s, 1, assoc, false); }), 0);
        EXPECT_EQ(stored(s, 1), "false");
        EXPECT_EQ(stored(s, 2), "<none>");
        EXPECT_EQ(s.romFlags(), "feff");
        s.host().reload();
        EXPECT_EQ(included(s, 1), (Strings{"false", "false"}));
    }
}

TEST(PowerInclusion, StoredExclusionOfASupplyAbsentAtStart) {
    PowerSession s;
    store(s, 2, false);
    vrksim::set("power.supplies.1.status", 6);
    s.enableIndications();
    s.performWork();
    vrksim::set("power.supplies.1.status", 3);
    s.performWork();
    EXPECT_EQ(included(s, 2), (Strings{"false", "false"}));
    EXPECT_TRUE(s.events().empty());
}

TEST(PowerInclusion, RefusedRequestsChangeNothing) {
    PowerSession s;
    s.names("VRK_PowerSupply");
    const char* otherFirst[] = {"Member", "Included", nullptr};
    EXPECT_EQ(failureCode([&] { setIncluded(s, 1, "VRK_MemberOfPowerCollection", false, otherFirst); }),
              CMPI_RC_ERR_INVALID_PARAMETER);
    const CimObject supply = s.enumerate("VRK_PowerSupply").at(0);
    const auto redundancyLinks = s.references(supply.path(), "VRK_MemberOfPowerRedundancy");
    CmpiCpp::CmpiInstance wrongType = redundancyLinks.at(0).instance();
    wrongType.addProperty("Included", "false");
    EXPECT_EQ(failureCode([&] { s.host().modifyInstance(wrongType.toCMPI()); }),
              CMPI_RC_ERR_INVALID_PARAMETER);
    // A member path that the provider does not hold.
    const auto collectionLinks = s.references(supply.path(), "VRK_MemberOfPowerCollection");
    CmpiCpp::CmpiObjectPath path = collectionLinks.at(0).path();
    path.addKey("Member", s.supplyPath("QZX:VRK_PowerSupply:9"));
    CmpiCpp::CmpiInstance moved = CmpiCpp::makeCmpiInstance(s.broker(), path);
    moved.addProperty("Included", false);
    EXPECT_EQ(failureCode([&] { s.host().modifyInstance(moved.toCMPI()); }), CMPI_RC_ERR_NOT_FOUND);
    // Another class.
    CmpiCpp::CmpiInstance other = supply.instance();
    EXPECT_EQ(failureCode([&] { s.host().modifyInstance(other.toCMPI()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    // An empty property list asks for nothing.
    const char* none[] = {nullptr};
    EXPECT_EQ(failureCode([&] { setIncluded(s, 1, "VRK_MemberOfPowerCollection", false, none); }), 0);
    EXPECT_EQ(included(s, 1), (Strings{"true", "true"}));
    EXPECT_EQ(stored(s, 1), "true");
    EXPECT_EQ(s.romFlags(), "ffff");
}

// The store is opened after the data library's lists, the instances and
// the event-filter reference were made: a start without it gives them
// back, and the next request, with the store back, starts the provider.
TEST(PowerInclusion, AStartWithoutItsStoreGivesBackWhatItTook) {
    PowerSession s;
    const std::string file = VRK::sys::mapPath("/etc/cim/VRKPowerSupply.txt");
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    vrktest::expectAFailedStartGivesBackWhatItTook([&] { s.names("VRK_PowerSupply"); }, {"power.list"});
    std::filesystem::remove(file);
    EXPECT_FALSE(s.names("VRK_PowerSupply").empty());
}

// The provider's mutex is destroyed last, after the data store, the data
// library's lists and the event-filter reference.
TEST(PowerTeardown, TheMutexGoesAfterWhatTheProviderHolds) {
    PowerSession s;
    s.host();
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("VRKPowerSupply");
    vrktest::expectItsMutexesGoLast([&] { return new VRK::VRKPowerSupplyProvider(s.broker(), logger); },
                                    {"power.list"}, 2);
}
