// The fan plug-in's classes on the two built-in servers, through the host:
// property tables with their CIM types, counts, every association from both
// ends, the partitionable server's chassis and removed fan, the location
// classes without the BMC, and the answers to bad requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "CimPropertyTable.h"
#include "FanSession.h"
#include "SessionChecks.h"
#include "SimState.h"

using namespace fantest;
using vrktest::absent;
using vrktest::CimPropertyTable;
using vrktest::failureCode;

namespace {

using Strings = std::vector<std::string>;

// The classes of the objects a request delivered, sorted.
Strings classesOf(const std::vector<CimObject>& objects) {
    // Duplicates stay in the list, so a comparison also checks how many objects of each class came
    // back. Sorting makes it independent of the order of delivery.
    Strings result;
    for (const CimObject& o : objects) result.push_back(o.path().getClassName().str());
    std::sort(result.begin(), result.end());
    return result;
}

// The standard server's system name, expected both as SystemName on its devices and as the Name of
// the computer system itself.
const std::string host = "vrk-sim-standard";

}  // namespace

// Compares fan 3, its module and its sensor with complete property tables, then picks out single
// properties where other fans differ.
TEST(FanClasses, StandardFanModuleAndSensor) {
    FanSession s;
    const auto fans = s.enumerate("VRK_Fan");
    // The assertion ends the test on a mismatch, so the indexing below cannot run past the list.
    // It also fixes the order: fans[2] is fan 3 and fans[6] is fan 7.
    ASSERT_EQ(vrktest::propertyTexts(fans, "DeviceID"),
              (Strings{"QZX:VRK_Fan:1", "QZX:VRK_Fan:2", "QZX:VRK_Fan:3", "QZX:VRK_Fan:4", "QZX:VRK_Fan:5",
                       "QZX:VRK_Fan:6", "QZX:VRK_Fan:7"}));
    // The label is the fan's name, " at " and its place. The module shows the same text, so one
    // constant serves both tables.
    const std::string fan3 = "Fan 3 at CabinetFan=3";
    // Both speeds read: CurrentSpeed is the percentage, DesiredSpeed the rpm.
    vrktest::expectExactProperties(
        fans[2],
        {{"DeviceID", CMPI_string, "QZX:VRK_Fan:3"},
         {"CreationClassName", CMPI_string, "VRK_Fan"},
         {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
         {"SystemName", CMPI_string, host},
         {"Name", CMPI_string, fan3},
         {"Caption", CMPI_string, fan3},
         {"ElementName", CMPI_string, fan3},
         {"ActiveCooling", CMPI_boolean, "true"},
         {"EnabledState", CMPI_uint16, "5"},
         {"RequestedState", CMPI_uint16, "12"},
         {"EnabledDefault", CMPI_uint16, "2"},
         {"FanType", CMPI_uint16, "11"},
         {"HealthState", CMPI_uint16, "5"},
         {"Status", CMPI_string, "OK"},
         {"OperationalStatus", CMPI_uint16A, "{2}"},
         {"StatusDescriptions", CMPI_stringA, "{Fan is operating properly}"},
         {"Description", CMPI_string, fan3 + " provides cooling for Chassis. Fan is operating properly"},
         {"TimeOfLastStateChange", CMPI_dateTime, "00000000000000.000000:000"},
         {"VariableSpeed", CMPI_boolean, "true"},
         {"DesiredSpeed", CMPI_uint64, "4800"},
         {"CurrentSpeed", CMPI_uint64, "37"},
         {"CurrentSpeedUnits", CMPI_uint16, "1"}});
    // The path a client builds finds the same fan.
    EXPECT_EQ(s.get(s.fanPath(3)).text("Name"), fan3);
    // FanType by what the fan cools.
    EXPECT_EQ(vrktest::propertyTexts(fans, "FanType"), (Strings{"22", "22", "11", "11", "6", "11", "9"}));
    // Fan 7 has a name and a cooling target of its own, so its texts show that neither is a fixed
    // word.
    EXPECT_EQ(
        fans[6].text("Description"),
        "Power Supply Bay Fan at CabinetFan=7 provides cooling for Power Supply Bays. Fan is operating properly");

    const auto modules = s.enumerate("VRK_FanModule");
    // Guards modules[2] and modules[6] below.
    ASSERT_EQ(modules.size(), 7u);
    // The description ends with the same status text as StatusDescriptions, because both come from
    // one conversion of the stored status.
    vrktest::expectExactProperties(
        modules[2],
        {{"CreationClassName", CMPI_string, "VRK_FanModule"},
         {"Tag", CMPI_string, "QZX:VRK_FanModule:3"},
         {"Name", CMPI_string, fan3},
         {"Caption", CMPI_string, fan3},
         {"ElementName", CMPI_string, fan3},
         {"HealthState", CMPI_uint16, "5"},
         {"Status", CMPI_string, "OK"},
         {"OperationalStatus", CMPI_uint16A, "{2}"},
         {"StatusDescriptions", CMPI_stringA, "{Fan is operating properly}"},
         {"Description", CMPI_string, fan3 + " provides cooling for Chassis. Fan is operating properly"},
         {"PackageType", CMPI_uint16, "7"},
         {"RemovalConditions", CMPI_uint16, "4"}});
    // The power-supply bay fan is not hot-pluggable.
    EXPECT_EQ(modules[6].text("RemovalConditions"), "3");

    const auto sensors = s.enumerate("VRK_FanSpeedSensor");
    // Guards the access to sensors[2].
    ASSERT_EQ(sensors.size(), 7u);
    // The sensor puts its own prefix before the fan's label, so a change to the way fans are named
    // shows up here as well.
    const std::string sensor3 = "Fan speed sensor for Fan 3 at CabinetFan=3";
    // Both speeds read: the sensor's reading is the rpm.
    vrktest::expectExactProperties(
        sensors[2],
        {{"DeviceID", CMPI_string, "QZX:VRK_FanSpeedSensor:3"},
         {"CreationClassName", CMPI_string, "VRK_FanSpeedSensor"},
         {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
         {"SystemName", CMPI_string, host},
         {"Name", CMPI_string, sensor3},
         {"Caption", CMPI_string, sensor3},
         {"ElementName", CMPI_string, sensor3},
         {"EnabledState", CMPI_uint16, "5"},
         {"RequestedState", CMPI_uint16, "12"},
         {"EnabledDefault", CMPI_uint16, "2"},
         {"HealthState", CMPI_uint16, "5"},
         {"Status", CMPI_string, "OK"},
         {"OperationalStatus", CMPI_uint16A, "{2}"},
         {"StatusDescriptions", CMPI_stringA, "{Fan speed sensor is operating properly}"},
         {"Description", CMPI_string,
          "Fan 3 detects fan speed. Located at CabinetFan=3. Fan speed sensor is operating properly"},
         {"PossibleStates", CMPI_stringA, "{Normal}"},
         {"CurrentState", CMPI_string, "Normal"},
         {"SensorType", CMPI_uint16, "5"},
         {"RateUnits", CMPI_uint16, "0"},
         {"UnitModifier", CMPI_sint32, "0"},
         {"CurrentReading", CMPI_sint32, "4800"},
         {"BaseUnits", CMPI_uint16, "19"}});
}

// Covers the classes that say where a fan sits, followed by the redundancy set and the collection,
// each with a complete property table.
TEST(FanClasses, StandardPlacesSetAndCollection) {
    FanSession s;
    const auto locations = s.enumerate("VRK_FanLocation");
    // Guards locations[2], the location of fan 3.
    ASSERT_EQ(locations.size(), 7u);
    // The third byte of the position, 03, is the fan number. It returns as CabinetFan=3 in the
    // texts and as 03 in LocationInformation, whose kind stands at the same index in
    // LocationInfoDesc.
    vrktest::expectExactProperties(
        locations[2],
        {{"PhysicalPosition", CMPI_string, "63FF03FFFFFFFFFF"},
         {"Name", CMPI_string, "QZX:VRK_FanLocation:3"},
         {"Caption", CMPI_string, "Fan 3 at CabinetFan=3"},
         {"ElementName", CMPI_string, "Fan 3 at CabinetFan=3"},
         {"ElementLocationTag", CMPI_string, "CabinetFan=3"},
         {"ElementLocationTagDesc", CMPI_uint16, "0"},
         {"Description", CMPI_string,
          "The location of the fan Fan 3. Please refer to fan position CabinetFan=3 printed on the system."},
         {"LocationInformation", CMPI_stringA, "{03}"},
         {"LocationInfoDesc", CMPI_uint16A, "{4}"}});

    const auto slots = s.enumerate("VRK_FanSlot");
    // Checks the numbers and their order together, and stops the test before slots[2] if one is
    // absent.
    ASSERT_EQ(vrktest::propertyTexts(slots, "Number"), (Strings{"1", "2", "3", "4", "5", "6", "7"}));
    // Four text properties carry the same label, while Tag is built from the class name and the
    // fan number.
    vrktest::expectExactProperties(slots[2],
                                   {{"CreationClassName", CMPI_string, "VRK_FanSlot"},
                                    {"Number", CMPI_uint16, "3"},
                                    {"Tag", CMPI_string, "QZX:VRK_FanSlot:3"},
                                    {"Name", CMPI_string, "Fan 3 at CabinetFan=3"},
                                    {"Description", CMPI_string, "Fan 3 at CabinetFan=3"},
                                    {"Caption", CMPI_string, "Fan 3 at CabinetFan=3"},
                                    {"ElementName", CMPI_string, "Fan 3 at CabinetFan=3"},
                                    {"HealthState", CMPI_uint16, "5"},
                                    {"Status", CMPI_string, "OK"},
                                    {"OperationalStatus", CMPI_uint16A, "{2}"},
                                    {"StatusDescriptions", CMPI_stringA, "{Fan slot is operating properly}"},
                                    {"ConnectorLayout", CMPI_uint16, "6"}});

    const auto sets = s.enumerate("VRK_FanRedundancySet");
    // The standard server has a single set, and sets[0] below depends on it.
    ASSERT_EQ(sets.size(), 1u);
    // The limits are uint32 because they are cast to unsigned int before being added.
    // RedundancyStatus 2 is the code for the full state.
    vrktest::expectExactProperties(
        sets[0],
        {{"InstanceID", CMPI_string, "QZX:VRK_FanRedundancySet:1"},
         {"Caption", CMPI_string, "Cooling Redundancy Set 1"},
         {"ElementName", CMPI_string, "Cooling Redundancy Set 1"},
         {"Description", CMPI_string,
          "Cooling Redundancy Set 1 is a collection of fault tolerant fans that provide redundant cooling."},
         {"MinNumberNeeded", CMPI_uint32, "5"},
         {"MaxNumberSupported", CMPI_uint32, "6"},
         {"LoadBalanceAlgorithm", CMPI_uint16, "0"},
         {"TypeOfSet", CMPI_uint16A, "{3}"},
         {"RedundancyStatus", CMPI_uint16, "2"}});

    // The collection is fetched by a path the client builds, which checks its key as well as its
    // properties.
    vrktest::expectExactProperties(
        s.get(s.collectionPath()),
        {{"InstanceID", CMPI_string, "QZX:VRK_FanCollection:1"},
         {"Caption", CMPI_string, "Cooling Collection"},
         {"ElementName", CMPI_string, "Cooling Collection"},
         {"GroupOperationalStatus", CMPI_uint16A, "{2}"},
         {"GroupStatusDescriptions", CMPI_stringA, "{Fans are operating properly}"},
         {"Description", CMPI_string,
          "This is a collection of all devices including fans that provide cooling. Fans are operating properly"}});
}

// Every class enumerates, each instance is got by its own path with the
// same properties, and every association answers from both of its ends.
class FanEveryClass : public ::testing::TestWithParam<const char*> {};

// Runs once for each server named in the instantiation below and walks the whole table in one
// session.
TEST_P(FanEveryClass, EnumeratesGetsAndAssociates) {
    struct Count {
        const char* cls;
        size_t standard, partitionable;
        // Rows with three values keep this default and count as associations; the plain classes
        // switch it off with an explicit false.
        bool association = true;
    };
    // The partitionable server's eighth fan is removed: only its slot (and
    // the slot's link to the chassis) is published.
    const Count counts[] = {
        {"VRK_Fan", 7, 7, false},
        {"VRK_FanModule", 7, 7, false},
        {"VRK_FanSpeedSensor", 7, 7, false},
        {"VRK_FanSlot", 7, 8, false},
        {"VRK_FanLocation", 7, 7, false},
        {"VRK_FanRedundancySet", 1, 2, false},
        {"VRK_FanCollection", 1, 1, false},
        {"VRK_RealizesFan", 7, 7},
        {"VRK_SystemPhysicalFan", 7, 7},
        {"VRK_SystemFan", 7, 7},
        {"VRK_HostedFanRedundancySet", 1, 2},
        {"VRK_MemberOfFanRedundancy", 6, 7},
        {"VRK_HostedFanCollection", 1, 1},
        {"VRK_MemberOfFanCollection", 7, 7},
        {"VRK_FanElementLocation", 7, 7},
        {"VRK_FanInSlot", 7, 7},
        {"VRK_SystemFanSlot", 7, 8},
        {"VRK_SystemFanSensor", 7, 7},
        {"VRK_AssociatedFanSensor", 7, 7},
    };
    // The parameter is a C string, so it is made a std::string first; comparing the pointers would
    // compare addresses instead of text.
    const bool standard = std::string(GetParam()) == "standard";
    FanSession s(GetParam());
    for (const Count& c : counts) {
        // The helper returns the enumerated objects, so one call checks both their agreement and
        // their number. The class name in the message tells which row failed.
        EXPECT_EQ(vrktest::expectEnumerationAgrees(s, c.cls).size(), standard ? c.standard : c.partitionable)
            << c.cls;
        // Plain classes have no two ends to start from, so they are skipped.
        if (c.association) vrktest::expectAssociationFromBothEnds(s, c.cls);
    }
}

// The names choose the simulated server for the session, and "standard" also selects the first
// count column.
INSTANTIATE_TEST_SUITE_P(Servers, FanEveryClass, ::testing::Values("standard", "partitionable"));

// Follows the links from one fan outwards, first without a filter and then through named
// association classes.
TEST(FanClasses, WhatOneFanIsAssociatedWith) {
    FanSession s;
    // No association class is given, so objects reached through different associations arrive in
    // one list. Fan 3 has five neighbours, one of each class.
    const auto all = s.associators(s.fanPath(3));
    EXPECT_EQ(classesOf(all), (Strings{"VRK_ComputerSystem", "VRK_FanCollection", "VRK_FanModule",
                                       "VRK_FanRedundancySet", "VRK_FanSpeedSensor"}));
    // Fan 7 belongs to no redundancy set.
    EXPECT_EQ(classesOf(s.associators(s.fanPath(7))),
              (Strings{"VRK_ComputerSystem", "VRK_FanCollection", "VRK_FanModule", "VRK_FanSpeedSensor"}));
    // The module leads on to the slot, the location and the chassis.
    const auto module = s.associators(s.fanPath(3), "VRK_RealizesFan").at(0);
    // VRK_Fan is in the list because the link that led to the module is also followed back from
    // its other end.
    EXPECT_EQ(classesOf(s.associators(module.path())),
              (Strings{"VRK_ComputerSystemChassis", "VRK_Fan", "VRK_FanLocation", "VRK_FanSlot"}));
    // Six of the seven fans are members; the one left out is fan 7, as checked above.
    const auto set = s.enumerate("VRK_FanRedundancySet").at(0);
    EXPECT_EQ(s.associatorNames(set.path(), "VRK_MemberOfFanRedundancy").size(), 6u);

    // The sensor's key comes first, although the fan is the first end made.
    const auto link = s.references(s.fanPath(3), "VRK_AssociatedFanSensor");
    // Guards link[0], and shows that a fan has exactly one sensor link.
    ASSERT_EQ(link.size(), 1u);
    CmpiCpp::CmpiName first, second;
    // Keys are read by position because looking them up by name would not reveal their order.
    link[0].path().getKeyAt(0, &first);
    link[0].path().getKeyAt(1, &second);
    EXPECT_EQ(first.str() + "," + second.str(), "Antecedent,Dependent");
    // The end is a reference, so it is turned back into an object path to learn its class.
    EXPECT_EQ(CmpiCpp::CmpiObjectPath(link[0].instance().getProperty("Antecedent")).getClassName().str(),
              "VRK_FanSpeedSensor");
    // The computer system is the base server's.
    const auto system = s.associators(s.fanPath(3), "VRK_SystemFan");
    // Guards system[0] and rules out a second computer system for the same fan.
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0].text("Name"), host);
}

// Uses the server with two redundancy sets and a removed eighth fan, and looks at what stays
// visible of that fan.
TEST(FanClasses, PartitionableChassisAndRemovedFan) {
    FanSession s("partitionable");
    // The chassis of the first fan's blade (byte 4 of its location).
    for (const std::string& chassis :
         s.associatorNames(s.enumerate("VRK_FanSlot").at(7).path(), "VRK_SystemFanSlot"))
        EXPECT_NE(chassis.find("Tag=\"1\""), std::string::npos) << chassis;
    // The removed fan keeps its slot; everything else of it is hidden.
    EXPECT_EQ(vrktest::propertyTexts(s.enumerate("VRK_FanSlot"), "Tag").back(), "QZX:VRK_FanSlot:8");
    // The last fan is number 7 although the last slot is number 8, so the lists of fans and slots
    // differ in length here.
    EXPECT_EQ(vrktest::propertyTexts(s.enumerate("VRK_Fan"), "DeviceID").back(), "QZX:VRK_Fan:7");
    // A direct request for the hidden fan gets the same answer as one for a fan that does not
    // exist.
    EXPECT_EQ(failureCode([&] { s.get(s.fanPath(8)); }), CMPI_RC_ERR_NOT_FOUND);
    const auto sets = s.enumerate("VRK_FanRedundancySet");
    // Fixes the order of the sets too, so the member counts below belong to set 1 and set 2.
    ASSERT_EQ(vrktest::propertyTexts(sets, "InstanceID"),
              (Strings{"QZX:VRK_FanRedundancySet:1", "QZX:VRK_FanRedundancySet:2"}));
    // Four members here and three in the next set make the seven membership links in the count
    // table; the removed fan adds none.
    EXPECT_EQ(s.associatorNames(sets[0].path(), "VRK_MemberOfFanRedundancy").size(), 4u);
    EXPECT_EQ(s.associatorNames(sets[1].path(), "VRK_MemberOfFanRedundancy").size(), 3u);
    // Index 4 is fan 5. In 63FF05FF02FFFF01 byte 2 gives CabinetFan=5, byte 4 gives Cell=2 and
    // byte 7 gives Enclosure=1, while the FF bytes add nothing to the text.
    const auto location = s.enumerate("VRK_FanLocation").at(4);
    EXPECT_EQ(location.text("PhysicalPosition"), "63FF05FF02FFFF01");
    EXPECT_EQ(location.text("ElementLocationTag"), "CabinetFan=5 Cell=2 Enclosure=1");
}

// Separates what depends on the BMC from what does not: full location instances fail, but names,
// slots and links still answer.
TEST(FanClasses, LocationsNeedTheBmcButTheirNamesDoNot) {
    FanSession s;
    vrksim::set("bmc.reachable", false);
    // Names are built from getPath(), which does not ask for the location arrays.
    EXPECT_EQ(s.names("VRK_FanLocation").size(), 7u);
    // The exception is caught here rather than through failureCode() because its text is checked
    // along with its code.
    try {
        s.enumerate("VRK_FanLocation");
        // Reached only if nothing was thrown; without it a successful enumeration would pass
        // unnoticed.
        ADD_FAILURE() << "the enumeration succeeded";
    } catch (const vrkcimom::HostError& error) {
        // The code is the one getInstance() throws when the arrays cannot be made.
        EXPECT_EQ(error.rc(), 100);
        // A search for part of the text allows the host to put words of its own around the
        // message.
        EXPECT_NE(std::string(error.what())
                      .find("lengths do not match for index arrays LocationInfo and LocationInfoDesc."),
                  std::string::npos)
            << error.what();
    }
    const auto slots = s.enumerate("VRK_FanSlot");
    ASSERT_EQ(slots.size(), 7u);
    // The slot keeps its fan's name, and the place gives way to a fallback text instead of failing
    // the request.
    EXPECT_EQ(slots[0].text("Name"), "Fan 1 at Unknown Physical Location");
    // Asking for names leaves the location instance unbuilt, so the link can be followed without
    // the BMC.
    EXPECT_EQ(s.associatorNames(s.enumerate("VRK_FanModule").at(0).path(), "VRK_FanElementLocation").size(),
              1u);
}

// The plug-in keeps no BMC handle of the location service: its start opens
// none (so an unreachable BMC prints nothing then), and each location
// request opens it for itself.
TEST(FanClasses, TheStartOpensNoLocationServiceHandle) {
    FanSession s;
    // Switched off before the session's first request, so whatever that request sets off runs
    // without the BMC.
    vrksim::set("bmc.reachable", false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(s.names("VRK_Fan").size(), 7u);
    // An attempt to open the handle would print its failure here, so empty output shows that none
    // was made. The call also ends the capture.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    vrksim::set("bmc.reachable", true);
    // The same session succeeds once the BMC is back, so the earlier outage has left nothing
    // behind that blocks location requests.
    EXPECT_EQ(s.enumerate("VRK_FanLocation").size(), 7u);
}

// Sends requests that must be refused and compares the list of fans from before with the one
// after.
TEST(FanClasses, BadRequestsChangeNothing) {
    FanSession s;
    const auto before = vrktest::pathTexts(s.enumerate("VRK_Fan"));
    // The standard server has seven fans, so number 8 is well formed but names nothing.
    EXPECT_EQ(failureCode([&] { s.get(s.fanPath(8)); }), CMPI_RC_ERR_NOT_FOUND);
    CmpiCpp::CmpiObjectPath set = s.path("VRK_FanRedundancySet");
    // The key has the right form, but this server has just the one set.
    set.addKey("InstanceID", "QZX:VRK_FanRedundancySet:2");
    EXPECT_EQ(failureCode([&] { s.get(set); }), CMPI_RC_ERR_NOT_FOUND);

    // Any method but "PerformWork" returns 1.
    EXPECT_EQ(s.invoke(s.autoStartPath(), "Reset"), 1u);
    // The name begins with the accepted one, so this shows that the whole name is compared and not
    // only its start.
    EXPECT_EQ(s.invoke(s.autoStartPath(), "PerformWorkNow"), 1u);
    EXPECT_EQ(s.invoke(s.autoStartPath(), "PerformWork"), 0u);

    // A real, complete instance is used so that the refusals below come from the operation and not
    // from a faulty object.
    const CimObject fan = s.get(s.fanPath(3));
    EXPECT_EQ(failureCode([&] { s.host().modifyInstance(fan.raw.get()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(failureCode([&] { s.host().createInstance(fan.raw.get()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(failureCode([&] { s.host().deleteInstance(fan.path().toCMPI()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    // Comparing path texts shows that no fan was added, lost or reordered by the refused calls.
    EXPECT_EQ(vrktest::pathTexts(s.enumerate("VRK_Fan")), before);
}
