// The sensor plug-in's classes on the two built-in servers, through the
// host: property tables with their CIM types, the numbering that counts the
// sensors it does not publish, every association from both ends, readings
// and thresholds that cannot be published, a missing data library, the
// answers to bad requests, and the data objects released at unload.
#include <gtest/gtest.h>

#include "CimPropertyTable.h"
#include "SensorSession.h"
#include "SessionChecks.h"
#include "SimState.h"

using namespace sensortest;
using vrktest::absent;
using vrktest::CimPropertyTable;
using vrktest::failureCode;
using vrktest::propertyTexts;

namespace {

using Strings = std::vector<std::string>;

const std::string host = "vrk-sim-standard";
// Held without a final period: StatusDescriptions carries the bare text, while Description appends
// the period itself.
const std::string normal = "Temperature reported by the sensor is within normal operating range";
const std::string exceeded =
    "Temperature reported by the sensor has exceeded its threshold and the system will gracefully shut down, if that action has been enabled";

}  // namespace

// Checks the published values before and after the first poll. Positions in `sensors` are not
// sensor numbers: number 3 is left out, so position 1 is still sensor 1 but position 5 is sensor
// 6.
TEST(SensorClasses, StandardSensorsAndCollection) {
    SensorSession s;
    const auto sensors = s.enumerate("VRK_NumericSensor");
    // The fourth sensor's state cannot be read: it is not published, and
    // its number is not given to another sensor.
    ASSERT_EQ(
        propertyTexts(sensors, "DeviceID"),
        (Strings{"VRK_NumericSensor:0", "VRK_NumericSensor:1", "VRK_NumericSensor:2", "VRK_NumericSensor:4",
                 "VRK_NumericSensor:5", "VRK_NumericSensor:6", "VRK_NumericSensor:7"}));
    // Before the first poll: no reading, normal.  Thresholds truncated.
    const CimPropertyTable cpu1 = {
        {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
        {"SystemName", CMPI_string, host},
        {"CreationClassName", CMPI_string, "VRK_NumericSensor"},
        {"DeviceID", CMPI_string, "VRK_NumericSensor:1"},
        {"Caption", CMPI_string, "Temperature Sensor CPU 1"},
        {"ElementName", CMPI_string, "Temperature Sensor CPU 1"},
        {"Name", CMPI_string, "Temperature Sensor CPU 1"},
        {"SensorType", CMPI_uint16, "2"},
        {"BaseUnits", CMPI_uint16, "2"},
        {"RateUnits", CMPI_uint16, "0"},
        {"UnitModifier", CMPI_sint32, "0"},
        {"NumericSensorType", CMPI_uint16, "3"},
        {"PossibleStates", CMPI_stringA, "{Normal,Critical}"},
        {"SupportedThresholds", CMPI_uint16A, "{1,3,5}"},
        {"UpperThresholdNonCritical", CMPI_sint32, "90"},
        {"UpperThresholdCritical", CMPI_sint32, "90"},
        {"UpperThresholdFatal", CMPI_sint32, "100"},
        absent("CurrentReading"),
        {"HealthState", CMPI_uint16, "5"},
        {"CurrentState", CMPI_string, "Normal"},
        {"OperationalStatus", CMPI_uint16A, "{2}"},
        {"StatusDescriptions", CMPI_stringA, "{" + normal + "}"},
        {"Description", CMPI_string, "Temperature Sensor CPU 1 detects for Processor 1. " + normal + "."},
        {"EnabledState", CMPI_uint16, "5"},
        {"RequestedState", CMPI_uint16, "12"},
        {"EnabledDefault", CMPI_uint16, "2"},
    };
    vrktest::expectCimProperties(sensors[1].instance(), cpu1);
    // The table has one entry for a property that must be absent, CurrentReading, hence the minus
    // one. Together with the check before it, this shows that the instance has no property beyond
    // those listed.
    EXPECT_EQ(sensors[1].instance().getPropertyCount(), cpu1.size() - 1);
    EXPECT_EQ(s.get(s.sensorPath(1)).text("Name"), "Temperature Sensor CPU 1");
    // No thresholds and no location.
    vrktest::expectCimProperties(sensors[5].instance(),
                                 {absent("SupportedThresholds"),
                                  absent("UpperThresholdNonCritical"),
                                  absent("UpperThresholdCritical"),
                                  absent("UpperThresholdFatal"),
                                  {"NumericSensorType", CMPI_uint16, "0"},
                                  {"Description", CMPI_string,
                                   "Temperature Sensor System Board detects for Unknown. " + normal + "."}});

    // The status is 2 although no poll has run, because the collection starts out as OK.
    vrktest::expectExactProperties(
        s.get(s.collectionPath()),
        {{"InstanceID", CMPI_string, "QZX:VRK_SensorCollection-1"},
         {"Caption", CMPI_string, "Temperature Sensor Collection"},
         {"ElementName", CMPI_string, "Temperature Sensor Collection"},
         {"GroupOperationalStatus", CMPI_uint16A, "{2}"},
         {"Description", CMPI_string,
          "This is a collection of temperature sensors. Temperatures reported by the sensors are operating within normal operating range"},
         {"GroupStatusDescriptions", CMPI_stringA,
          "{Temperatures reported by the sensors are operating within normal operating range}"}});

    // The first poll reads the readings: the integer part.
    s.performWork();
    // Seven readings, in the order of the DeviceIDs above; the unpublished sensor leaves no gap or
    // placeholder in this list.
    EXPECT_EQ(propertyTexts(s.enumerate("VRK_NumericSensor"), "CurrentReading"),
              (Strings{"22", "41", "40", "48", "33", "30", "36"}));
}

// The parameter is the name of the simulated server the session is opened on, so the same checks
// run once for each server.
class SensorEveryClass : public ::testing::TestWithParam<const char*> {};

TEST_P(SensorEveryClass, EnumeratesGetsAndAssociates) {
    const bool standard = std::string(GetParam()) == "standard";
    SensorSession s(GetParam());
    // The count is reused below: there is one VRK_SystemSensor and one
    // VRK_MemberOfSensorCollection per published sensor, while the collection and its link to the
    // system exist once whatever the number of sensors.
    const size_t sensors = standard ? 7 : 6;
    EXPECT_EQ(vrktest::expectEnumerationAgrees(s, "VRK_NumericSensor").size(), sensors);
    EXPECT_EQ(vrktest::expectEnumerationAgrees(s, "VRK_SensorCollection").size(), 1u);
    EXPECT_EQ(vrktest::expectEnumerationAgrees(s, "VRK_SystemSensor").size(), sensors);
    EXPECT_EQ(vrktest::expectEnumerationAgrees(s, "VRK_HostedSensorCollection").size(), 1u);
    EXPECT_EQ(vrktest::expectEnumerationAgrees(s, "VRK_MemberOfSensorCollection").size(), sensors);
    // Enumeration alone would not show that an association can be followed, so each class is also
    // walked from both of its ends.
    for (const char* assoc :
         {"VRK_SystemSensor", "VRK_HostedSensorCollection", "VRK_MemberOfSensorCollection"})
        vrktest::expectAssociationFromBothEnds(s, assoc);
}

INSTANTIATE_TEST_SUITE_P(Servers, SensorEveryClass, ::testing::Values("standard", "partitionable"));

// Pins the order of the two keys as well as their names, then follows the associations from chosen
// ends of the standard server.
TEST(SensorClasses, AssociationKeysAndEnds) {
    SensorSession s;
    struct Keys {
        const char* cls;
        const char* first;
        const char* second;
    };
    // Each entry names the class and its keys in the order the path must hold them; swapping the
    // two ends of an association would fail here even if both names were right.
    for (const Keys& k : {Keys{"VRK_SystemSensor", "PartComponent", "GroupComponent"},
                          Keys{"VRK_HostedSensorCollection", "Antecedent", "Dependent"},
                          Keys{"VRK_MemberOfSensorCollection", "Collection", "Member"}}) {
        SCOPED_TRACE(k.cls);
        const CmpiCpp::CmpiObjectPath p = s.enumerate(k.cls).at(0).path();
        CmpiCpp::CmpiName first, second;
        // Keys are fetched by position and not by name, since only that reveals their order.
        p.getKeyAt(0, &first);
        p.getKeyAt(1, &second);
        EXPECT_EQ(first.str() + "," + second.str(), std::string(k.first) + "," + k.second);
    }
    // Sensor 4 comes after the unpublished number 3, so this also shows that a number behind the
    // gap still leads to the right sensor.
    const auto system = s.associators(s.sensorPath(4), "VRK_SystemSensor");
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0].path().getClassName().str(), "VRK_ComputerSystem");
    // From the system and from the collection alike, the result is one name per published sensor,
    // 7 and not 8.
    EXPECT_EQ(s.associatorNames(s.computerSystemPath(), "VRK_SystemSensor").size(), 7u);
    EXPECT_EQ(s.associatorNames(s.collectionPath(), "VRK_MemberOfSensorCollection").size(), 7u);
    EXPECT_EQ(s.associatorNames(s.computerSystemPath(), "VRK_HostedSensorCollection"),
              (Strings{s.get(s.collectionPath()).path().str()}));
    // A sensor that is not published has no associations.
    EXPECT_TRUE(s.associatorNames(s.sensorPath(3)).empty());
}

// A float is published as a sint32 only if it can be represented as one; NaN, infinity and 1e20
// leave the property out. Fractions are cut towards zero: -2.5 gives -2 and -12.9 gives -12.
TEST(SensorClasses, ValuesThatCannotBePublished) {
    SensorSession s;
    // The list is replaced before the first request, so the provider finds these three sensors
    // when it starts. The third gives no name, location or thresholds.
    s.sensors(R"({"list": [
        {"state": 1, "reading": "nan", "critical": "inf", "fatal": 1e20, "checkThresholds": 0, "name": "A"},
        {"state": 1, "reading": 1e20, "critical": -2.5, "fatal": "nan", "checkThresholds": 0, "name": "B"},
        {"state": 1, "reading": -12.9, "checkThresholds": 0}
    ]})");
    // Readings are published only after a poll. Without this pass CurrentReading would be absent
    // for every sensor and the checks below would prove nothing about the bad values.
    s.performWork();
    const auto sensors = s.enumerate("VRK_NumericSensor");
    ASSERT_EQ(sensors.size(), 3u);
    // One infinite critical value removes both UpperThresholdCritical and
    // UpperThresholdNonCritical, as both are taken from it. SupportedThresholds stays, so its
    // presence does not promise that a threshold value is there.
    vrktest::expectCimProperties(sensors[0].instance(), {absent("CurrentReading"),
                                                         absent("UpperThresholdCritical"),
                                                         absent("UpperThresholdNonCritical"),
                                                         absent("UpperThresholdFatal"),
                                                         {"SupportedThresholds", CMPI_uint16A, "{1,3,5}"}});
    vrktest::expectCimProperties(sensors[1].instance(), {absent("CurrentReading"),
                                                         {"UpperThresholdCritical", CMPI_sint32, "-2"},
                                                         absent("UpperThresholdFatal")});
    // No name, no location, no threshold readable: the texts keep their form.
    vrktest::expectCimProperties(
        sensors[2].instance(),
        {{"CurrentReading", CMPI_sint32, "-12"},
         {"Name", CMPI_string, "Temperature Sensor "},
         {"Description", CMPI_string, "Temperature Sensor  detects for Unknown. " + normal + "."},
         absent("UpperThresholdCritical")});
}

// Each block opens its own session, so that a fault set in one does not shape the sensors seen in
// the next.
TEST(SensorClasses, FailingCallsOfTheDataLibrary) {
    {
        // No data library: the collection and its link only, posting OK.
        SensorSession s;
        // Set before the first request, because the sensors are read when the provider starts; a
        // later fault would find them already published.
        vrksim::setFault("sensors.SensorMRAFactory", vrksim::Fault{});
        EXPECT_TRUE(s.names("VRK_NumericSensor").empty());
        EXPECT_EQ(s.names("VRK_SensorCollection").size(), 1u);
        EXPECT_EQ(s.names("VRK_HostedSensorCollection").size(), 1u);
        // A pass without sensors still succeeds and still posts: the worst status of an empty list
        // is OK, which is the 2 expected below.
        EXPECT_EQ(s.performWork(), 0u);
        EXPECT_EQ(s.postedStatuses(),
                  (std::vector<std::pair<std::string, int>>{{"VRK_SensorCollection", 2}}));
    }
    {
        // The walk ends early: the sensors read so far stay.
        SensorSession s;
        // Makes the walk through the list stop after two sensors. Numbers 0 and 1 must remain
        // published, and nothing after them may appear.
        vrksim::Fault third;
        third.mode = vrksim::Fault::Mode::Nth;
        third.n = 2;
        vrksim::setFault("sensors.list.getNextData", third);
        EXPECT_EQ(propertyTexts(s.enumerate("VRK_NumericSensor"), "DeviceID"),
                  (Strings{"VRK_NumericSensor:0", "VRK_NumericSensor:1"}));
    }
    {
        // A location read that fails without writing reads as no location.
        SensorSession s;
        // Name and location fail together, so the text shows both fallbacks: an empty name, which
        // leaves two spaces before "detects", and "Unknown" for the place.
        vrksim::setFault("sensors.getLocation[1]", vrksim::Fault{});
        vrksim::setFault("sensors.getName[1]", vrksim::Fault{});
        const CimObject sensor = s.get(s.sensorPath(1));
        EXPECT_EQ(sensor.text("Description"), "Temperature Sensor  detects for Unknown. " + normal + ".");
        EXPECT_EQ(sensor.text("NumericSensorType"), "0");
    }
}

// Sends requests the provider must refuse and compares the sensor paths from before and after, so
// a refusal that still altered the list would be noticed.
TEST(SensorClasses, BadRequestsChangeNothing) {
    SensorSession s;
    const auto before = vrktest::pathTexts(s.enumerate("VRK_NumericSensor"));
    // Number 3 is in the library's list but unpublished, and 8 lies past its end, as the numbers
    // run from 0 to 7. A client gets the same answer for both.
    EXPECT_EQ(failureCode([&] { s.get(s.sensorPath(3)); }), CMPI_RC_ERR_NOT_FOUND);
    EXPECT_EQ(failureCode([&] { s.get(s.sensorPath(8)); }), CMPI_RC_ERR_NOT_FOUND);
    // Any method but "PerformWork" fails with 17.
    EXPECT_EQ(failureCode([&] { s.invoke(s.autoStartPath(), "Reset"); }), CMPI_RC_ERR_METHOD_NOT_FOUND);
    // The accepted method is tried on the same path as the refused one, which shows that the
    // method name caused the failure and not the object.
    EXPECT_EQ(s.invoke(s.autoStartPath(), "PerformWork"), 0u);
    // The three calls below use a real, published sensor, so that "not supported" cannot be
    // mistaken for a complaint about an unknown path or a malformed instance.
    const CimObject sensor = s.get(s.sensorPath(1));
    EXPECT_EQ(failureCode([&] { s.host().modifyInstance(sensor.raw.get()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(failureCode([&] { s.host().createInstance(sensor.raw.get()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(failureCode([&] { s.host().deleteInstance(sensor.path().toCMPI()); }),
              CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(vrktest::pathTexts(s.enumerate("VRK_NumericSensor")), before);
    EXPECT_FALSE(s.host().unloadProvider("VRKSensor")) << "the plug-in never agrees to unload";
}

// Counts the data library's objects and lists over the life of the provider: one object per
// published sensor and one list while it is loaded, none after shutdown.
TEST(SensorClasses, EveryDataObjectIsReleased) {
    // The counters may not be zero here, so every check below compares the difference from these
    // starting values. They must be read before the session opens.
    const long objects = vrksim::balance("sensors.objects");
    const long lists = vrksim::balance("sensors.lists");
    SensorSession s;
    // This request makes the provider start and read the sensors; the balances below would have
    // nothing to count without it.
    EXPECT_EQ(s.names("VRK_NumericSensor").size(), 7u);
    // The unpublished sensor's object is gone already; the published ones
    // live with their sensors.
    EXPECT_EQ(vrksim::balance("sensors.objects") - objects, 7);
    EXPECT_EQ(vrksim::balance("sensors.lists") - lists, 1);
    // Shut down explicitly while the session is still in scope, because the balances have to be
    // read after the release and before the test ends.
    s.host().shutdown();
    EXPECT_EQ(vrksim::balance("sensors.objects") - objects, 0);
    EXPECT_EQ(vrksim::balance("sensors.lists") - lists, 0);
}
