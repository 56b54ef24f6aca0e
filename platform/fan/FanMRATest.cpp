// The fan data library stand-in: the library's slot order, lists walked
// once, copies that follow the live state, and the faults a test injects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FanMRA.h"
#include "SimState.h"
#include "TempServer.h"
#include "VirtualSlot.h"

namespace {

using vrksim::json;
using vrktest::virtualSlot;

// Fan 8 has no location, rpm, percent or group, and ListsAndGetters relies on the missing location
// and group to see getters fail. Fan 7 has every member those checks read.
const char* const twoFans = R"({
  "list": [
    {"id": 7, "name": "Fan 7", "type": 2, "status": 1, "location": "63FF07FFFFFFFFFF", "rpm": 4200,
     "percent": 35.9, "hotPlug": true, "variableSpeed": true, "group": 1},
    {"id": 8, "name": "Fan 8", "type": 3, "status": 4}
  ],
  "sets": [{"group": 1, "state": 2, "minimum": 1, "maximum": 2}]
})";

class FanMRATest : public ::testing::Test {
protected:
    // The body runs after the members are constructed, so _server is already in place when the
    // document is stored.
    FanMRATest() { vrksim::store("fans", json::parse(twoFans)); }

    // Returns copies that outlive the list, which is deleted on return; they stay usable because a
    // data object only names its element. Any nonzero code ends the walk, so an error looks like a
    // short list and callers have to check the size.
    std::vector<FanMRADataObject> fans() {
        std::unique_ptr<FanMRA> list(fanMRAFactory(_logger));
        std::vector<FanMRADataObject> out;
        FanMRADataObject data(_logger);
        for (int rc = list->getFirstData(false, data); rc == 0; rc = list->getNextData(false, data))
            out.push_back(data);
        return out;
    }

    // Declared before _logger, so it is constructed first and destroyed last.
    vrksim::TempServer _server;
    Logger _logger{"FanMRATest"};
};

}  // namespace

TEST(FanMRALayout, SlotsInTheLibraryOrder) {
    // Under the Itanium C++ ABI a virtual destructor takes slots 0 and 1, so the first method
    // declared after it is in slot 2.
    EXPECT_EQ(virtualSlot(&FanMRA::getFirstData), 2);
    EXPECT_EQ(virtualSlot(&FanMRA::getNextData), 3);
    EXPECT_EQ(virtualSlot(&FanRedundancyMRA::getFirstData), 2);
    EXPECT_EQ(virtualSlot(&FanRedundancyMRA::getNextData), 3);
    EXPECT_EQ(virtualSlot(&FanMRADataObject::getFanID), 2);
    // Ten getters follow the destructor, so the last one is in slot 2 + 9 = 11. Inserting or
    // reordering a getter before it moves this number.
    EXPECT_EQ(virtualSlot(&FanMRADataObject::getFanRedundancyGroupId), 11);
    EXPECT_EQ(virtualSlot(&FanMRARedundancyDataObject::getFanRedundancyGroupId), 2);
    EXPECT_EQ(virtualSlot(&FanMRARedundancyDataObject::getFanMinRequiredForRedundancyToRun), 5);
}

TEST_F(FanMRATest, ListsAndGetters) {
    std::vector<FanMRADataObject> f = fans();
    ASSERT_EQ(f.size(), 2u);
    int id = 0, rpm = 0, group = 0;
    float percent = 0;
    bool hot = false;
    fanTypeEnum type{};
    fanStatusEnum status{};
    physloc_t where = BMC_physloc_NULL;
    EXPECT_EQ(f[0].getFanID(id), 0);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(f[0].getFanSpeed(rpm), 0);
    EXPECT_EQ(rpm, 4200);
    EXPECT_EQ(f[0].getFanPercentSpeed(percent), 0);
    EXPECT_FLOAT_EQ(percent, 35.9f);
    EXPECT_EQ(f[0].fanHotPluggable(hot), 0);
    EXPECT_TRUE(hot);
    EXPECT_EQ(f[0].getPhysLoc(where), 0);
    EXPECT_EQ(where.byte[0], 0x63);
    // Byte 2 is the third hex pair of the location: 63, FF, 07.
    EXPECT_EQ(where.byte[2], 7);
    EXPECT_EQ(f[1].getFanType(type), 0);
    EXPECT_EQ(type, FAN_TYPE_POWER_SUPPLY_BAYS);
    EXPECT_EQ(f[1].getFanStatus(status), 0);
    EXPECT_EQ(status, FAN_STATUS_REMOVED);
    // A member the document lacks is a getter that fails and leaves the value.
    group = 5;
    EXPECT_NE(f[1].getFanRedundancyGroupId(group), 0);
    EXPECT_EQ(group, 5);
    // The 7 checked next is left over from fan 7's location, which shows that the failing call did
    // not touch the structure.
    EXPECT_NE(f[1].getPhysLoc(where), 0);
    EXPECT_EQ(where.byte[2], 7);

    std::unique_ptr<FanRedundancyMRA> sets(fanRedundancyMRAFactory(_logger));
    FanMRARedundancyDataObject set(_logger);
    ASSERT_EQ(sets->getFirstData(false, set), 0);
    fanRedundancyStateEnum state{};
    int minimum = 0, maximum = 0;
    EXPECT_EQ(set.getFanRedundancyState(state), 0);
    EXPECT_EQ(state, FAN_REDUNDANCY_REDUCED);
    EXPECT_EQ(set.getFanMinRequiredForRedundancyToRun(minimum), 0);
    EXPECT_EQ(set.getFanMaxSupportedForRedundancy(maximum), 0);
    // One sum checks both values and their order: minimum 1 and maximum 2 give 12, while swapped
    // getters would give 21.
    EXPECT_EQ(minimum * 10 + maximum, 12);
    EXPECT_EQ(sets->getNextData(false, set), 2);
    // The list has to be deleted before the balance is read, or it would still count as open. The
    // lists made by fans() were deleted when it returned.
    sets.reset();
    EXPECT_EQ(vrksim::balance("fans.lists"), 0);
}

TEST_F(FanMRATest, CopiesFollowTheLiveState) {
    std::vector<FanMRADataObject> f = fans();
    FanMRADataObject copy = f[0];
    vrksim::set("fans.list.0.status", 3);
    fanStatusEnum status{};
    EXPECT_EQ(copy.getFanStatus(status), 0);
    EXPECT_EQ(status, FAN_STATUS_FAILED);
    // A number the library does not know is passed on as it stands.
    vrksim::set("fans.list.0.status", 9);
    EXPECT_EQ(copy.getFanStatus(status), 0);
    EXPECT_EQ(static_cast<int>(status), 9);
}

TEST_F(FanMRATest, FaultsPerGetterAndFan) {
    std::vector<FanMRADataObject> f = fans();
    vrksim::Fault leave;
    leave.rc = 5;
    // The number in brackets is the fan's place counted from 1, not its id: [2] hits f[1], whose
    // id is 8, and leaves f[0] working.
    vrksim::setFault("fans.getFanStatus[2]", leave);
    fanStatusEnum status = FAN_STATUS_OK;
    EXPECT_EQ(f[0].getFanStatus(status), 0);
    EXPECT_EQ(f[1].getFanStatus(status), 5);
    EXPECT_EQ(status, FAN_STATUS_OK);  // left as it was
    vrksim::Fault write;
    // Here the call fails and still stores 3, the case in which a caller must not take a changed
    // status as a sign of success.
    write.data = 3;
    vrksim::setFault("fans.getFanStatus", write);
    EXPECT_NE(f[0].getFanStatus(status), 0);
    EXPECT_EQ(status, FAN_STATUS_FAILED);  // a failing read that still wrote
    // Failed calls count too: one success, one failure with code 5 and one failure that wrote make
    // three.
    EXPECT_EQ(vrksim::callCount("fans.getFanStatus"), 3u);
}

TEST_F(FanMRATest, ListFaults) {
    vrksim::setFault("fans.fanMRAFactory", {});
    EXPECT_EQ(fanMRAFactory(_logger), nullptr);
    // Without this the factory would go on returning null and the walk below would have no list.
    vrksim::clearFaults();
    vrksim::Fault second;
    // The fault hits a single call, so only the first getNextData returns 7.
    second.mode = vrksim::Fault::Mode::Once;
    second.rc = 7;
    vrksim::setFault("fans.list.getNextData", second);
    std::unique_ptr<FanMRA> list(fanMRAFactory(_logger));
    FanMRADataObject data(_logger);
    EXPECT_EQ(list->getFirstData(false, data), 0);
    EXPECT_EQ(list->getNextData(false, data), 7);
    // A walk starts again from the first fan.
    EXPECT_EQ(list->getFirstData(false, data), 0);
    int id = 0;
    EXPECT_EQ(data.getFanID(id), 0);
    EXPECT_EQ(id, 7);
}
