// The power-supply data library stand-in: lists walked once, copies of data
// objects that follow the live state, and the faults a test can inject.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PowerSupplyMRA.h"
#include "SimState.h"
#include "TempServer.h"

namespace {

using vrksim::json;

// The tests rely on the gaps: the second supply has no extendedStatus, outputPower, physloc or
// hotPluggable, and the second group has no minimum or maximum. Both groups have id 1.
const char* const twoSupplies = R"({
  "supplies": [
    {"status": 1, "extendedStatus": 0, "type": 1, "outputPower": 274, "name": "Power Supply 1",
     "serialNumber": "S1", "partNumber": "P1", "groupId": 1, "location": "1", "physloc": "41FF01FFFFFFFFFF",
     "hotPluggable": true},
    {"status": 6, "type": 2, "name": "Power Supply 2", "groupId": -1, "location": "2"}
  ],
  "groups": [{"id": 1, "state": 2, "minimum": 1, "maximum": 2}, {"id": 1, "state": 1}],
  "subsystem": {"firmware": "1.50"}
})";

class PowerSupplyMRATest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so _server already exists when the
    // document is stored.
    PowerSupplyMRATest() { vrksim::store("power", json::parse(twoSupplies)); }

    // Collects one copy per element. The same data object is refilled on each step, and the copies
    // remain usable after the list is destroyed because they hold only a position.
    std::vector<PowerSupplyMRADataObject> supplies() {
        std::unique_ptr<PowerSupplyMRA> list(powerSupplyMRAFactory(_logger));
        std::vector<PowerSupplyMRADataObject> out;
        PowerSupplyMRADataObject data(_logger);
        for (int rc = list->getFirstData(false, data); rc == 0; rc = list->getNextData(false, data))
            out.push_back(data);
        return out;
    }

    vrksim::TempServer _server;
    Logger _logger{"PowerSupplyMRATest"};
};

}  // namespace

// Walks all three kinds of list over the fixture document, checking members that are present,
// members that are missing and the end of each walk.
TEST_F(PowerSupplyMRATest, ListsAndGetters) {
    std::vector<PowerSupplyMRADataObject> s = supplies();
    ASSERT_EQ(s.size(), 2u);
    powerSupplyStatusEnum status{};
    EXPECT_EQ(s[0].getPowerSupplyStatus(status), 0);
    EXPECT_EQ(status, PS_STATUS_OK);
    unsigned int watts = 0;
    EXPECT_EQ(s[0].getPowerSupplyTotalOutputPower(watts), 0);
    EXPECT_EQ(watts, 274u);
    physloc_t where = BMC_physloc_NULL;
    EXPECT_EQ(s[0].getPhysLoc(where), 0);
    // The text starts 41FF01, so byte 0 is 0x41 and byte 2 is 1.
    EXPECT_EQ(where.byte[0], 0x41);
    EXPECT_EQ(where.byte[2], 1);
    std::string text;
    EXPECT_EQ(s[1].getPhysLoc(text), 0);
    EXPECT_EQ(text, "2");
    int group = 0;
    // A group id of -1 is a value like any other to the getter, which returns 0; reading it as "no
    // group" is up to the caller.
    EXPECT_EQ(s[1].getPowerSupplyRedundancyGroupId(group), 0);
    EXPECT_EQ(group, -1);
    // A member the document lacks is a failing getter that leaves the value.
    watts = 7;
    EXPECT_NE(s[1].getPowerSupplyTotalOutputPower(watts), 0);
    EXPECT_EQ(watts, 7u);
    bool hot = true;
    EXPECT_NE(s[1].powerSupplyHotPluggable(hot), 0);
    // The second supply has a location but no physloc, so only the string overload works for it.
    EXPECT_NE(s[1].getPhysLoc(where), 0);

    std::unique_ptr<PowerSupplyRedundancyMRA> groups(powerSupplyRedundancyMRAFactory(_logger));
    PowerSupplyMRARedundancyDataObject g;
    ASSERT_EQ(groups->getFirstData(false, g), 0);
    powerSupplyRedundancyStateEnum state{};
    int minimum = 0, maximum = 0;
    EXPECT_EQ(g.getPowerSupplyRedundancyState(state), 0);
    EXPECT_EQ(state, PS_REDUNDANCY_REDUCED);
    EXPECT_EQ(g.getPowerSupplyMinRequiredForRedundancyToRun(minimum), 0);
    EXPECT_EQ(g.getPowerSupplyMaxSupportedForRedundancy(maximum), 0);
    // One comparison covers both values: minimum 1 and maximum 2 give 1 * 10 + 2 = 12.
    EXPECT_EQ(minimum * 10 + maximum, 12);
    // Two groups with one id.
    ASSERT_EQ(groups->getNextData(false, g), 0);
    // The variable still holds -1 from the supply above, so the 1 expected next must come from
    // this call.
    EXPECT_EQ(g.getPowerSupplyRedundancyGroupId(group), 0);
    EXPECT_EQ(group, 1);
    EXPECT_NE(g.getPowerSupplyMaxSupportedForRedundancy(maximum), 0);
    EXPECT_EQ(groups->getNextData(false, g), 2);

    std::unique_ptr<PowerSupplySubsystemMRA> subsystem(powerSupplySubsystemMRAFactory(_logger));
    PowerSupplyMRASubsystemDataObject sub(_logger);
    // The document does have a firmware member; the getter fails because the object's position is
    // still 0.
    EXPECT_NE(sub.getPowerControllerPICFirmwareVersion(text), 0);  // not filled yet
    ASSERT_EQ(subsystem->getFirstData(false, sub), 0);
    EXPECT_EQ(sub.getPowerControllerPICFirmwareVersion(text), 0);
    EXPECT_EQ(text, "1.50");
    EXPECT_EQ(subsystem->getNextData(false, sub), 2);
}

TEST_F(PowerSupplyMRATest, CopiesFollowTheLiveState) {
    std::vector<PowerSupplyMRADataObject> s = supplies();
    PowerSupplyMRADataObject copy;
    copy = s[1];
    // The path counts from 0, so supplies.1 is the second supply, which the copy knows as position
    // 2.
    vrksim::set("power.supplies.1.status", 3);
    // The second supply had no extendedStatus before, so the copy must also see a member added
    // later.
    vrksim::set("power.supplies.1.extendedStatus", 5);
    powerSupplyStatusEnum status{};
    powerSupplyExtendedStatusEnum extended{};
    EXPECT_EQ(copy.getPowerSupplyStatus(status), 0);
    EXPECT_EQ(status, PS_STATUS_FAILED);
    EXPECT_EQ(copy.getPowerSupplyExtendedStatus(extended), 0);
    EXPECT_EQ(extended, PS_EXT_INPUT_LOSS);
    // A list made before a supply is added walks the supplies it saw.
    std::unique_ptr<PowerSupplyMRA> list(powerSupplyMRAFactory(_logger));
    // The list above has already taken its length of 2, so the third supply stored here is outside
    // its walk. A list made afterwards counts 3.
    json doc = vrksim::load("power");
    doc["supplies"].push_back(doc["supplies"][0]);
    vrksim::store("power", doc);
    PowerSupplyMRADataObject d;
    int n = 0;
    for (int rc = list->getFirstData(false, d); rc == 0; rc = list->getNextData(false, d)) ++n;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(supplies().size(), 3u);
}

TEST_F(PowerSupplyMRATest, Faults) {
    std::vector<PowerSupplyMRADataObject> s = supplies();
    // Per getter and supply; with data the out-parameter is filled.
    vrksim::Fault f;
    f.rc = 5;
    // The number in brackets is the 1-based position, so [2] hits s[1] and leaves s[0] alone.
    vrksim::setFault("power.getPowerSupplyStatus[2]", f);
    // The document holds status 6 for this supply, so a status that is still OK shows that neither
    // the fault nor the document wrote to it.
    powerSupplyStatusEnum status = PS_STATUS_OK;
    EXPECT_EQ(s[1].getPowerSupplyStatus(status), 5);
    EXPECT_EQ(status, PS_STATUS_OK);
    EXPECT_EQ(s[0].getPowerSupplyStatus(status), 0);
    f.data = 4;
    // This point has no position, so it applies to s[0], which has no fault of its own. The data 4
    // arrives as PS_STATUS_AC_INPUT_LOST even though the call returns 5.
    vrksim::setFault("power.getPowerSupplyStatus", f);
    EXPECT_EQ(s[0].getPowerSupplyStatus(status), 5);
    EXPECT_EQ(status, PS_STATUS_AC_INPUT_LOST);
    vrksim::clearFaults();

    struct Case {
        const char* point;
        int rc;
    };
    // The faults have different codes, so the result shows which call failed: 3 from getFirstData,
    // or 4 from getNextData after a first call that succeeded.
    for (const Case& c : {Case{"power.supplies.getFirstData", 3}, Case{"power.supplies.getNextData", 4}}) {
        SCOPED_TRACE(c.point);
        vrksim::Fault once;
        once.rc = c.rc;
        vrksim::setFault(c.point, once);
        std::unique_ptr<PowerSupplyMRA> list(powerSupplyMRAFactory(_logger));
        PowerSupplyMRADataObject d;
        int rc = list->getFirstData(false, d);
        if (rc == 0) rc = list->getNextData(false, d);
        EXPECT_EQ(rc, c.rc);
        vrksim::clearFaults();
    }
    for (const char* factory : {"power.powerSupplyMRAFactory", "power.powerSupplyRedundancyMRAFactory",
                                "power.powerSupplySubsystemMRAFactory"}) {
        // A default fault is enough here, because a factory returns null for any fault and doesn't
        // look at its code.
        vrksim::setFault(factory, vrksim::Fault{});
    }
    EXPECT_EQ(powerSupplyMRAFactory(_logger), nullptr);
    EXPECT_EQ(powerSupplyRedundancyMRAFactory(_logger), nullptr);
    EXPECT_EQ(powerSupplySubsystemMRAFactory(_logger), nullptr);
}

TEST_F(PowerSupplyMRATest, NoDocumentIsNoElement) {
    // Replaces the fixture's document with one that has neither lists nor a subsystem. The walks
    // must then end at once with 2, the code for no element left, and not with an error.
    vrksim::store("power", json::object());
    EXPECT_TRUE(supplies().empty());
    std::unique_ptr<PowerSupplySubsystemMRA> subsystem(powerSupplySubsystemMRAFactory(_logger));
    PowerSupplyMRASubsystemDataObject sub;
    EXPECT_EQ(subsystem->getFirstData(false, sub), 2);
}
