// The sensor data library stand-in: the library's slot order (reserved
// slots included), a new object per step that the caller owns and that
// outlives the list, live state, unusual readings and faults.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SensorMRA.h"
#include "SimState.h"
#include "TempServer.h"
#include "VirtualSlot.h"

namespace {

using vrksim::json;
using vrktest::virtualSlot;

const char* const threeSensors = R"({
  "list": [
    {"state": 1, "reading": 31.5, "critical": 90.7, "fatal": 100.2, "checkThresholds": 0,
     "locationCode": 22, "locationText": "Ambient", "name": "Ambient Temp"},
    {"reading": "nan", "name": "CPU 1"},
    {"state": 4, "reading": 1e20, "checkThresholds": 1, "locationCode": 3}
  ]
})";

class SensorMRATest : public ::testing::Test {
protected:
    SensorMRATest() { vrksim::store("sensors", json::parse(threeSensors)); }

    std::vector<std::unique_ptr<SensorMRADataObject>> sensors() {
        std::unique_ptr<SensorMRA> list(SensorMRAFactory(_logger));
        std::vector<std::unique_ptr<SensorMRADataObject>> out;
        SensorMRADataObject* data = nullptr;
        for (int rc = list->getFirstData(&data); rc == 0; rc = list->getNextData(&data))
            out.emplace_back(data);
        return out;
    }

    vrksim::TempServer _server;
    Logger _logger{"SensorMRATest"};
};

}  // namespace

TEST(SensorMRALayout, SlotsInTheLibraryOrder) {
    EXPECT_EQ(virtualSlot(&SensorMRA::getFirstData), 2);
    EXPECT_EQ(virtualSlot(&SensorMRA::getNextData), 3);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::reserved2), 2);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::getLocation), 3);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::getState), 4);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::reserved5), 5);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::getCurrentReading), 6);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::checkThresholds), 7);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::reserved8), 8);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::getCriticalThreshold), 9);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::getFatalThreshold), 10);
    EXPECT_EQ(virtualSlot(&SensorMRADataObject::getName), 11);
}

TEST_F(SensorMRATest, ObjectsAreTheCallersAndOutliveTheList) {
    std::vector<std::unique_ptr<SensorMRADataObject>> s = sensors();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(vrksim::balance("sensors.objects"), 3);
    EXPECT_EQ(vrksim::balance("sensors.lists"), 0);
    int state = 0, code = 0;
    std::string text, name;
    EXPECT_EQ(s[0]->getState(state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(s[0]->getLocation(code, text), 0);
    EXPECT_EQ(code, 22);
    EXPECT_EQ(text, "Ambient");
    EXPECT_EQ(s[0]->checkThresholds(), 0);
    float critical = 0, fatal = 0;
    EXPECT_EQ(s[0]->getCriticalThreshold(critical), 0);
    EXPECT_EQ(s[0]->getFatalThreshold(fatal), 0);
    EXPECT_FLOAT_EQ(critical, 90.7f);
    EXPECT_FLOAT_EQ(fatal, 100.2f);
    // Members left out are calls that fail and leave their values.
    state = 9;
    EXPECT_NE(s[1]->getState(state), 0);
    EXPECT_EQ(state, 9);
    EXPECT_NE(s[1]->checkThresholds(), 0);
    code = 5;
    text = "kept";
    EXPECT_NE(s[2]->getLocation(code, text), 0);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(text, "kept");
    // The live state, after the list is gone.
    vrksim::set("sensors.list.0.state", 5);
    EXPECT_EQ(s[0]->getState(state), 0);
    EXPECT_EQ(state, 5);
    EXPECT_EQ(s[0]->reserved2() + s[0]->reserved5() + s[0]->reserved8(), 3);
    s.clear();
    EXPECT_EQ(vrksim::balance("sensors.objects"), 0);
}

TEST_F(SensorMRATest, UnusualReadings) {
    std::vector<std::unique_ptr<SensorMRADataObject>> s = sensors();
    float value = 0;
    EXPECT_EQ(s[1]->getCurrentReading(value), 0);
    EXPECT_TRUE(std::isnan(value));
    EXPECT_EQ(s[2]->getCurrentReading(value), 0);
    EXPECT_FLOAT_EQ(value, 1e20f);
    vrksim::set("sensors.list.2.reading", "-inf");
    EXPECT_EQ(s[2]->getCurrentReading(value), 0);
    EXPECT_TRUE(std::isinf(value) && value < 0);
}

TEST_F(SensorMRATest, Faults) {
    vrksim::setFault("sensors.SensorMRAFactory", {});
    EXPECT_EQ(SensorMRAFactory(_logger), nullptr);
    vrksim::clearFaults();

    vrksim::Fault secondStep;
    secondStep.mode = vrksim::Fault::Mode::Once;
    vrksim::setFault("sensors.list.getNextData", secondStep);
    EXPECT_EQ(sensors().size(), 1u);  // the walk ends early
    EXPECT_EQ(vrksim::balance("sensors.objects"), 0);

    std::vector<std::unique_ptr<SensorMRADataObject>> s = sensors();
    vrksim::Fault written;
    written.data = 4;
    vrksim::setFault("sensors.getState[2]", written);
    int state = 0;
    EXPECT_EQ(s[0]->getState(state), 0);
    EXPECT_NE(s[2]->getState(state), 0);
    EXPECT_EQ(state, 4);
    vrksim::setFault("sensors.getLocation[0]", {});
    int code = 0;
    std::string text;
    EXPECT_NE(s[0]->getLocation(code, text), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "");
}
