// What the fan plug-in builds from scripted fan lists, and how the worker
// shows and hides what it built: the numbering when the library gives no
// number, fans removed at start or between passes with exactly the
// associations that touch them, sensors without a speed, lists that fail
// or are empty, and getters that fail or give unusable values.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "FanSession.h"
#include "LogCapture.h"
#include "SessionChecks.h"
#include "SimState.h"

using namespace fantest;

namespace {

using Strings = std::vector<std::string>;

// Fans 1 to 3 in group 1, one set.
const char* const threeFans = R"({
  "list": [
    {"id": 1, "name": "Fan 1", "type": 2, "status": 1, "location": "63FF01FFFFFFFFFF", "rpm": 4000, "percent": 40,
     "hotPlug": true, "variableSpeed": true, "group": 1},
    {"id": 2, "name": "Fan 2", "type": 2, "status": 1, "location": "63FF02FFFFFFFFFF", "rpm": 4100, "percent": 41,
     "hotPlug": true, "variableSpeed": true, "group": 1},
    {"id": 3, "name": "Fan 3", "type": 2, "status": 1, "location": "63FF03FFFFFFFFFF", "rpm": 4200, "percent": 42,
     "hotPlug": true, "variableSpeed": true, "group": 1}
  ],
  "sets": [{"group": 1, "state": 1, "minimum": 2, "maximum": 3}]
})";

// How many instances of each class are visible now.
std::map<std::string, size_t> visibleCounts(FanSession& s) {
    std::map<std::string, size_t> counts;
    for (const char* cls :
         {"VRK_Fan", "VRK_FanModule", "VRK_FanSpeedSensor", "VRK_FanSlot", "VRK_FanLocation",
          "VRK_RealizesFan", "VRK_SystemPhysicalFan", "VRK_SystemFan", "VRK_MemberOfFanRedundancy",
          "VRK_MemberOfFanCollection", "VRK_FanElementLocation", "VRK_FanInSlot", "VRK_SystemFanSlot",
          "VRK_SystemFanSensor", "VRK_AssociatedFanSensor"})
        counts[cls] = s.names(cls).size();
    return counts;
}

// The visible counts of three fans of which `present` are present: the
// slots and their chassis links stay; `sensors` speed sensors and
// `sensorLinks` of their system links are visible (the factory decides
// those).
std::map<std::string, size_t> countsWith(size_t present, size_t sensors, size_t sensorLinks) {
    std::map<std::string, size_t> counts;
    for (const char* cls :
         {"VRK_Fan", "VRK_FanModule", "VRK_FanLocation", "VRK_RealizesFan", "VRK_SystemPhysicalFan",
          "VRK_SystemFan", "VRK_MemberOfFanRedundancy", "VRK_MemberOfFanCollection", "VRK_FanElementLocation",
          "VRK_FanInSlot", "VRK_AssociatedFanSensor"})
        counts[cls] = present;
    counts["VRK_FanSlot"] = counts["VRK_SystemFanSlot"] = 3;
    counts["VRK_FanSpeedSensor"] = sensors;
    counts["VRK_SystemFanSensor"] = sensorLinks;
    return counts;
}

}  // namespace

TEST(FanFactory, NumberingWhenTheLibraryGivesNoNumber) {
    struct Case {
        const char* name;
        std::vector<const char*> faults;  // fault points on getFanID
        Strings deviceIds;
    };
    const Case cases[] = {
        {"numbers read", {}, {"QZX:VRK_Fan:7", "QZX:VRK_Fan:8", "QZX:VRK_Fan:10"}},
        {"the first fails: counted from 1",
         {"fans.getFanID[1]"},
         {"QZX:VRK_Fan:1", "QZX:VRK_Fan:2", "QZX:VRK_Fan:3"}},
        {"the second fails: counted on from 7, the third's 10 not used",
         {"fans.getFanID[2]"},
         {"QZX:VRK_Fan:7", "QZX:VRK_Fan:8", "QZX:VRK_Fan:9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FanSession s;
        vrksim::json doc = vrksim::json::parse(threeFans);
        doc["list"][0]["id"] = 7;
        doc["list"][1]["id"] = 8;
        doc["list"][2]["id"] = 10;
        vrksim::store("fans", doc);
        for (const char* point : c.faults) vrksim::setFault(point, vrksim::Fault{});
        EXPECT_EQ(vrktest::propertyTexts(s.enumerate("VRK_Fan"), "DeviceID"), c.deviceIds);
        // Every class of a fan takes the same number.
        const std::string last = c.deviceIds.back().substr(std::string("QZX:VRK_Fan:").size());
        EXPECT_EQ(vrktest::propertyTexts(s.enumerate("VRK_FanSlot"), "Tag").back(),
                  "QZX:VRK_FanSlot:" + last);
        EXPECT_EQ(vrktest::propertyTexts(s.enumerate("VRK_FanSpeedSensor"), "DeviceID").back(),
                  "QZX:VRK_FanSpeedSensor:" + last);
    }
}

TEST(FanFactory, RemovedAtStartThenReturnedAndRemovedAgain) {
    FanSession s;
    vrksim::json doc = vrksim::json::parse(threeFans);
    doc["list"][1]["status"] = 4;
    vrksim::store("fans", doc);
    // Hidden from the start with its module, location and associations;
    // its slot stays, its sensor follows it.
    EXPECT_EQ(visibleCounts(s), countsWith(2, 2, 2));
    EXPECT_EQ(s.names("VRK_HostedFanRedundancySet").size(), 1u);

    s.performWork();
    EXPECT_EQ(visibleCounts(s), countsWith(2, 2, 2));
    // Returned: the worker shows the fan, its module and location and every
    // association that has one of them as an end.  The sensor keeps the
    // visibility the factory gave it.
    vrksim::set("fans.list.1.status", 1);
    s.performWork();
    EXPECT_EQ(visibleCounts(s), countsWith(3, 2, 2));
    EXPECT_EQ(s.associatorNames(s.fanPath(2), "VRK_MemberOfFanRedundancy").size(), 1u);
    // Removed between passes: hidden again, the same way.
    vrksim::set("fans.list.1.status", 4);
    s.performWork();
    EXPECT_EQ(visibleCounts(s), countsWith(2, 2, 2));
    vrksim::set("fans.list.0.status", 4);
    s.performWork();
    EXPECT_EQ(visibleCounts(s), countsWith(1, 2, 2));
    vrksim::set("fans.list.0.status", 1);
    vrksim::set("fans.list.1.status", 1);
    s.performWork();
    EXPECT_EQ(visibleCounts(s), countsWith(3, 2, 2));
}

TEST(FanFactory, ASensorWithoutASpeedStaysHidden) {
    FanSession s;
    vrksim::json doc = vrksim::json::parse(threeFans);
    doc["list"][2].erase("rpm");
    doc["list"][2].erase("percent");
    vrksim::store("fans", doc);
    auto expected = countsWith(3, 2, 2);
    expected["VRK_AssociatedFanSensor"] = 2;
    EXPECT_EQ(visibleCounts(s), expected);
    // Removed and returned, its fan shows the sensor association again
    // while the sensor itself stays hidden.
    vrksim::set("fans.list.2.status", 4);
    s.performWork();
    vrksim::set("fans.list.2.status", 1);
    s.performWork();
    expected["VRK_AssociatedFanSensor"] = 3;
    EXPECT_EQ(visibleCounts(s), expected);
    const CimObject fan = s.get(s.fanPath(3));
    EXPECT_FALSE(fan.has("CurrentSpeed"));
    EXPECT_FALSE(fan.has("DesiredSpeed"));
}

TEST(FanFactory, EmptyAndFailingLists) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<const char*> faults;
        size_t fans, sets, collections;
        const char* logLine;
    };
    const Case cases[] = {
        {"no fan and no set", R"({"list": [], "sets": []})", {}, 0, 0, 0, nullptr},
        {"no fan factory", threeFans, {"fans.fanMRAFactory"}, 0, 1, 1, "failed to _fanMRA::getFirstData()"},
        {"first fan read fails",
         threeFans,
         {"fans.list.getFirstData"},
         0,
         1,
         1,
         "failed to _fanMRA::getFirstData()"},
        {"no set factory",
         threeFans,
         {"fans.fanRedundancyMRAFactory"},
         3,
         0,
         1,
         "failed to _fanRedundancyMRA::getFirstData()"},
        {"neither factory",
         threeFans,
         {"fans.fanMRAFactory", "fans.fanRedundancyMRAFactory"},
         0,
         0,
         0,
         "failed to _fanRedundancyMRA::getFirstData()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FanSession s;
        s.fans(c.json);
        for (const char* point : c.faults) vrksim::setFault(point, vrksim::Fault{});
        LogCapture log;
        EXPECT_EQ(s.names("VRK_Fan").size(), c.fans);
        EXPECT_EQ(s.names("VRK_FanRedundancySet").size(), c.sets);
        EXPECT_EQ(s.names("VRK_FanCollection").size(), c.collections);
        EXPECT_EQ(s.names("VRK_HostedFanCollection").size(), c.collections);
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        EXPECT_EQ(s.performWork(), 0u);
        // Without a collection nothing is posted.
        EXPECT_EQ(s.postedStatuses().size(), c.collections);
    }
}

TEST(FanFactory, AFailingNextReadEndsTheListWithItsLine) {
    FanSession s;
    s.fans(threeFans);
    vrksim::Fault second;
    second.mode = vrksim::Fault::Mode::Once;
    second.rc = 5;
    vrksim::setFault("fans.list.getNextData", second);
    LogCapture log;
    EXPECT_EQ(s.names("VRK_Fan").size(), 1u);
    EXPECT_TRUE(log.contains("failed to _fanMRA::getNextData()"));
    // The fan built stays a member of its set and of the collection.
    EXPECT_EQ(s.names("VRK_MemberOfFanRedundancy").size(), 1u);
    EXPECT_EQ(s.names("VRK_MemberOfFanCollection").size(), 1u);
}

TEST(FanFactory, ASetWithoutAGroupHasNoMembers) {
    FanSession s;
    vrksim::json doc = vrksim::json::parse(threeFans);
    doc["sets"].push_back({{"state", 1}});
    doc["list"][2].erase("group");
    vrksim::store("fans", doc);
    const auto sets = s.enumerate("VRK_FanRedundancySet");
    ASSERT_EQ(vrktest::propertyTexts(sets, "InstanceID"),
              (Strings{"QZX:VRK_FanRedundancySet:1", "QZX:VRK_FanRedundancySet:2"}));
    EXPECT_EQ(sets[1].text("Caption"), "Cooling Redundancy Set 2");
    EXPECT_FALSE(sets[1].has("MinNumberNeeded"));
    EXPECT_FALSE(sets[1].has("MaxNumberSupported"));
    EXPECT_TRUE(s.associatorNames(sets[1].path(), "VRK_MemberOfFanRedundancy").empty());
    // A fan without a group is in no set but in the collection.
    EXPECT_EQ(s.associatorNames(sets[0].path(), "VRK_MemberOfFanRedundancy").size(), 2u);
    EXPECT_TRUE(s.associatorNames(s.fanPath(3), "VRK_MemberOfFanRedundancy").empty());
    EXPECT_EQ(s.associatorNames(s.fanPath(3), "VRK_MemberOfFanCollection").size(), 1u);
}

TEST(FanFactory, GettersThatFailOrGiveUnusableValues) {
    FanSession s;
    vrksim::json doc = vrksim::json::parse(threeFans);
    doc["list"][0]["percent"] = "nan";
    doc["list"][1]["percent"] = 1e20;
    doc["list"][1]["rpm"] = -5;
    doc["list"][2].erase("name");
    doc["list"][2].erase("type");
    doc["list"][2].erase("hotPlug");
    doc["list"][2].erase("variableSpeed");
    vrksim::store("fans", doc);
    // A status read that fails without writing leaves "unknown".
    vrksim::setFault("fans.getFanStatus[1]", vrksim::Fault{});
    s.performWork();
    const auto fans = s.enumerate("VRK_Fan");
    ASSERT_EQ(fans.size(), 3u);
    EXPECT_EQ(fans[0].text("OperationalStatus"), "{0}");
    EXPECT_EQ(fans[0].text("Status"), "Unknown");
    EXPECT_EQ(fans[0].text("StatusDescriptions"), "{Fan status is unknown}");
    // A NaN percentage leaves the rpm; an rpm below zero and a percentage
    // beyond any speed leave both out.
    EXPECT_EQ(fans[0].text("CurrentSpeed") + " " + fans[0].text("CurrentSpeedUnits"), "4000 0");
    EXPECT_FALSE(fans[1].has("CurrentSpeed"));
    EXPECT_FALSE(fans[1].has("DesiredSpeed"));
    const auto sensors = s.enumerate("VRK_FanSpeedSensor");
    EXPECT_EQ(sensors[0].text("CurrentReading") + " " + sensors[0].text("BaseUnits"), "4000 19");
    EXPECT_EQ(sensors[1].text("CurrentReading") + " " + sensors[1].text("BaseUnits"), "-5 19");
    // No name, type, hot-plug or variable-speed reading.
    EXPECT_EQ(fans[2].text("Name"), " at CabinetFan=3");
    EXPECT_EQ(fans[2].text("FanType"), "0");
    EXPECT_EQ(fans[2].text("Description"),
              " at CabinetFan=3 provides cooling for Unknown. Fan is operating properly");
    EXPECT_FALSE(fans[2].has("VariableSpeed"));
    EXPECT_EQ(s.enumerate("VRK_FanModule").at(2).text("RemovalConditions"), "0");
    EXPECT_EQ(sensors[2].text("Description"),
              " detects fan speed. Located at CabinetFan=3. Fan speed sensor is operating properly");
    // No location: the slot takes the fan's number, the texts the unknown place.
    vrksim::set("fans.list.2.location", nullptr);
    const CimObject slot = s.enumerate("VRK_FanSlot").at(2);
    EXPECT_EQ(slot.text("Number"), "3");
    EXPECT_EQ(slot.text("Name"), " at Unknown Physical Location");
    vrksim::set("fans.list.2.location", "63FFFFFFFFFFFFFF");
    EXPECT_EQ(s.enumerate("VRK_FanSlot").at(2).text("Number"), "255");
}

// At unload the provider gives back the data library's two lists before it
// deletes its elements.
TEST(FanFactory, TheElementsGoAfterTheLists) {
    FanSession s;
    ASSERT_FALSE(s.names("VRK_Fan").empty());
    vrktest::expectListsGoBeforeTheInstances(s, 2);
    EXPECT_EQ(vrksim::balance("fans.lists"), 0);
}
