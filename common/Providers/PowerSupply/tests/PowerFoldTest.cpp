// The power collection's fold over supplies and redundancy sets made from
// the data library's live state, in every order of the elements; the
// visibility the meter and the location want; the firmware family names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "PowerSession.h"
#include "SimState.h"
#include "VRKUtil.h"
#include "VRK_PowerCollection.h"
#include "VRK_PowerControllerFirmware.h"
#include "VRK_PowerMeter.h"
#include "VRK_PowerRedundancySet.h"
#include "VRK_PowerSupply.h"
#include "VRK_PowerSupplyLocation.h"

using namespace powertest;
using vrksim::json;

namespace {

struct Supply {
    std::vector<int> statuses;  // read by successive passes
    int group = -1;
    bool included = true;
};
struct Set {
    int bootState;             // the state when the set is made
    std::vector<int> states;   // read by successive passes
    std::vector<int> members;  // indexes into the supplies
};

// The elements of one case, made from a power document of their own.
struct Elements {
    std::vector<std::unique_ptr<VRK::CmpiManagedInstance>> owned;
    std::vector<VRK::CmpiManagedInstance*> all;
    std::vector<VRK::VRK_PowerRedundancySet*> sets;
};

class PowerFold : public ::testing::Test {
protected:
    PowerFold() { VRK::VRKUtil::setBroker(_session.broker()); }

    Elements make(const std::vector<Supply>& supplies, const std::vector<Set>& sets) {
        json doc = {{"supplies", json::array()}, {"groups", json::array()}};
        for (const Supply& s : supplies)
            doc["supplies"].push_back({{"status", 1}, {"groupId", s.group}, {"outputPower", 1}});
        for (const Set& s : sets) doc["groups"].push_back({{"id", 1}, {"state", s.bootState}});
        vrksim::store("power", doc);
        Elements e;
        std::vector<VRK::VRK_PowerSupply*> made;
        std::unique_ptr<PowerSupplyMRA> list(powerSupplyMRAFactory(_logger));
        PowerSupplyMRADataObject data;
        int index = 1;
        for (int rc = list->getFirstData(false, data); rc == 0;
             rc = list->getNextData(false, data), ++index) {
            int group = 0;
            auto* supply = new VRK::VRK_PowerSupply(_logger, "root/qzx", index, data, group);
            supply->setIncluded(supplies[static_cast<std::size_t>(index - 1)].included);
            e.owned.emplace_back(supply);
            e.all.push_back(supply);
            made.push_back(supply);
        }
        std::unique_ptr<PowerSupplyRedundancyMRA> groups(powerSupplyRedundancyMRAFactory(_logger));
        PowerSupplyMRARedundancyDataObject g;
        std::size_t n = 0;
        for (int rc = groups->getFirstData(false, g); rc == 0; rc = groups->getNextData(false, g), ++n) {
            auto* set = new VRK::VRK_PowerRedundancySet(_logger, "root/qzx", static_cast<int>(n) + 1, g);
            for (int m : sets[n].members) set->addMember(made[static_cast<std::size_t>(m)]);
            e.owned.emplace_back(set);
            e.all.push_back(set);
            e.sets.push_back(set);
        }
        // The passes: every supply and set reads its next scripted value.
        CmpiCpp::CmpiContext context;
        std::size_t passes = 0;
        for (const Supply& s : supplies) passes = std::max(passes, s.statuses.size());
        for (const Set& s : sets) passes = std::max(passes, s.states.size());
        for (std::size_t p = 0; p < passes; ++p) {
            for (std::size_t i = 0; i < supplies.size(); ++i) {
                if (p >= supplies[i].statuses.size()) continue;
                vrksim::set("power.supplies." + std::to_string(i) + ".status", supplies[i].statuses[p]);
                bool visible = true;
                made[i]->manageDynamic(visible, false, context);
                made[i]->setVisible(visible);
            }
            for (std::size_t s = 0; s < sets.size(); ++s) {
                if (p >= sets[s].states.size()) continue;
                vrksim::set("power.groups." + std::to_string(s) + ".state", sets[s].states[p]);
                e.sets[s]->manageDynamic(false, context);
            }
        }
        return e;
    }

    // `folds` full folds in every order of the elements (each order on
    // elements made afresh); every order must give one result.
    int fold(const std::vector<Supply>& supplies, const std::vector<Set>& sets, int folds = 1) {
        std::vector<std::size_t> order(supplies.size() + sets.size());
        std::iota(order.begin(), order.end(), 0);
        int result = -1;
        do {
            Elements e = make(supplies, sets);
            VRK::VRK_PowerCollection collection(_logger, "root/qzx");
            int running = 0;
            for (int f = 0; f < folds; ++f) {
                running = 0;
                for (std::size_t i : order) running = collection.foldStep(running, e.all[i], false);
            }
            if (result == -1) result = running;
            EXPECT_EQ(running, result) << "the order of the elements changed the result";
            _firstStates.clear();
            for (auto* s : e.sets) _firstStates.push_back(s->isFirstState());
        } while (std::next_permutation(order.begin(), order.end()));
        return result;
    }

    PowerSession _session;
    Logger _logger{"VRKPowerSupply"};
    std::vector<bool> _firstStates;
};

const int well = VRK::VRK_PowerCollection::Well, degraded = VRK::VRK_PowerCollection::Degraded,
          failed = VRK::VRK_PowerCollection::Failed;

}  // namespace

TEST_F(PowerFold, SuppliesInAndOutsideGroups) {
    struct Case {
        const char* name;
        std::vector<Supply> supplies;
        int result;
    };
    const Case cases[] = {
        {"degraded and failed, no group", {{{2}}, {{3}}}, failed},
        {"degraded alone", {{{2}}, {{1}}}, degraded},
        {"failed in a group", {{{3}, 1}, {{1}, 1}}, degraded},
        {"AC input lost outside and inside", {{{4}}}, failed},
        {"AC input lost in a group", {{{4}, 1}}, degraded},
        {"predictive failure", {{{5}}, {{5}, 1}}, well},
        {"removed while failed, in a group", {{{3, 6}, 1}}, degraded},
        {"removed while OK or without input, in a group", {{{1, 6}, 1}, {{4, 6}, 1}}, well},
        {"absent outside a group", {{{3, 6}}}, well},
        {"excluded failed supply", {{{3}, -1, false}, {{3}, 1, false}}, well},
        {"before the first pass", {{{}}}, well},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fold(c.supplies, {}), c.result);
    }
}

TEST_F(PowerFold, RedundancySets) {
    struct Case {
        const char* name;
        std::vector<Supply> supplies;
        std::vector<Set> sets;
        int folds;
        int result;
        bool firstStateLeft;
    };
    const Case cases[] = {
        {"failed set", {}, {{1, {4}, {}}}, 1, failed, false},
        {"reduced set", {}, {{1, {2}, {}}}, 1, degraded, false},
        {"lost, first fold", {}, {{1, {3}, {}}}, 1, well, false},
        {"lost, later folds", {}, {{1, {3}, {}}}, 2, degraded, false},
        {"booted non-redundant", {}, {{3, {3}, {}}}, 2, well, false},
        {"lost beside a failed supply outside", {{{3}}}, {{1, {3}, {}}}, 2, failed, false},
        {"only failed member excluded", {{{3}, 1, false}, {{1}, 1}}, {{1, {4}, {0, 1}}}, 1, well, true},
        {"a failed member included", {{{3}, 1, false}, {{3}, 1, true}}, {{1, {4}, {0, 1}}}, 1, failed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fold(c.supplies, c.sets, c.folds), c.result);
        ASSERT_EQ(_firstStates.size(), 1u);
        EXPECT_EQ(_firstStates[0], c.firstStateLeft);
    }
}

TEST_F(PowerFold, IncludedTestOfASet) {
    struct Case {
        std::vector<Supply> supplies;
        bool included;
    };
    for (const Case& c :
         {Case{{{{1}, 1}, {{3}, 1, false}}, false}, Case{{{{3}, 1, false}, {{3}, 1, true}}, true},
          Case{{}, true}, Case{{{{1}, 1}, {{1}, 1}}, true}}) {
        Set set{1, {}, {}};
        for (std::size_t i = 0; i < c.supplies.size(); ++i) set.members.push_back(static_cast<int>(i));
        Elements e = make(c.supplies, {set});
        EXPECT_EQ(e.sets.at(0)->isIncluded(), c.included);
    }
}

TEST_F(PowerFold, MeterAndLocationVisibility) {
    struct Case {
        int status;
        bool statusFails, powerFails;
        bool meter, location;
    };
    for (const Case& c : {Case{1, false, false, true, true}, Case{6, false, false, false, false},
                          Case{3, false, true, false, true}, Case{6, true, false, true, true}}) {
        SCOPED_TRACE(c.status);
        vrksim::store("power", {{"supplies", {{{"status", c.status}, {"outputPower", 10}}}}});
        if (c.powerFails) vrksim::set("power.supplies.0.outputPower", nullptr);
        vrksim::clearFaults();
        if (c.statusFails) vrksim::setFault("power.getPowerSupplyStatus", vrksim::Fault{});
        std::unique_ptr<PowerSupplyMRA> list(powerSupplyMRAFactory(_logger));
        PowerSupplyMRADataObject data;
        ASSERT_EQ(list->getFirstData(false, data), 0);
        VRK::VRK_PowerMeter meter(_logger, "root/qzx", 1, data);
        VRK::VRK_PowerSupplyLocation location(_logger, "root/qzx", 1, data);
        bool visible = false;
        meter.manageDynamic(visible);
        EXPECT_EQ(visible, c.meter);
        location.manageDynamic(visible);
        EXPECT_EQ(visible, c.location);
    }
    vrksim::clearFaults();
}

TEST(PowerFirmware, FamilyNames) {
    struct Case {
        const char* product;
        const char* family;
    };
    for (const Case& c :
         {Case{"WM980 Mk7", "PowerPIC-6Mk7"}, Case{"Server VP680c Mk7", "PowerPIC-6Mk7"},
          Case{"WM360 Mk5 Mk6", "PowerPIC-Stelmar"}, Case{"VP460c WM360 Mk5", "PowerPIC-Ondry-WM360Mk5"},
          Case{"Mk5 VP460c", "PowerPIC-Ondry-Blades"}, Case{"WM380 Mk5", "PowerPIC-Ondry-WM380Mk5"},
          Case{"abc G12x", "PowerPIC-G12x"}, Case{"Genvera RX36 Mk9", "PowerPIC-Genvera RX36 Mk9"},
          Case{"", "PowerPIC-G"}, Case{"PX16", "PowerPIC-GPX16"}}) {
        EXPECT_EQ(VRK::VRK_PowerControllerFirmware::familyName(c.product), c.family) << c.product;
    }
}
