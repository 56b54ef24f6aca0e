// The power-supply plug-in's classes on the two built-in servers, through
// the host: property tables with their CIM types, the elements of an absent
// supply hidden with exactly the associations that touch them, every
// association from both ends, and the answers to bad requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "CimPropertyTable.h"
#include "LogCapture.h"
#include "PowerSession.h"
#include "SessionChecks.h"
#include "SimState.h"

using namespace powertest;
using vrktest::absent;
using vrktest::CimPropertyTable;
using vrktest::failureCode;
using vrktest::ofType;

namespace {

using Strings = std::vector<std::string>;

// Collects the text of one property in enumeration order, so a single comparison covers the number
// of instances, their order and their values.
Strings values(const std::vector<CimObject>& objects, const std::string& property) {
    Strings result;
    for (const CimObject& o : objects) result.push_back(o.text(property));
    return result;
}

// Compares the listed properties and then the total count, so a property that the instance has and
// the table lacks fails as well. A table with absent() rows must go to expectCimProperties
// directly, because those rows would raise table.size() above the instance's count.
void expectTable(const CimObject& o, const CimPropertyTable& table) {
    vrktest::expectCimProperties(o.instance(), table);
    EXPECT_EQ(o.instance().getPropertyCount(), table.size()) << o.path().str();
}

// The SystemName that supplies and meters report in a session opened without a server name.
const std::string host = "vrk-sim-standard";

}  // namespace

// Pins the complete property set of one instance from each of five classes. Some tables use the
// first supply and some the second, so an index or location mixed up between the two shows.
TEST(PowerClasses, StandardSupplyModuleMeterAndPlace) {
    PowerSession s;
    const auto supplies = s.enumerate("VRK_PowerSupply");
    // An assertion rather than an expectation, because supplies[1] is read below.
    ASSERT_EQ(values(supplies, "DeviceID"), (Strings{"QZX:VRK_PowerSupply:1", "QZX:VRK_PowerSupply:2"}));
    // The label is the supply's name, " at " and the words of its location. Description reuses it,
    // so a change in the label shows in four properties of the supply.
    const std::string label = "Power Supply 2 at PowerSupplySlot=2";
    // The supply has two entries in OperationalStatus and in StatusDescriptions, and the entries
    // belong together by position. Its module and meter report one entry each.
    expectTable(supplies[1], {
                                 {"CreationClassName", CMPI_string, "VRK_PowerSupply"},
                                 {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
                                 {"SystemName", CMPI_string, host},
                                 {"DeviceID", CMPI_string, "QZX:VRK_PowerSupply:2"},
                                 {"Name", CMPI_string, label},
                                 {"Caption", CMPI_string, label},
                                 {"ElementName", CMPI_string, label},
                                 {"EnabledState", CMPI_uint16, "5"},
                                 {"RequestedState", CMPI_uint16, "12"},
                                 {"EnabledDefault", CMPI_uint16, "2"},
                                 {"PowerSupplyType", CMPI_uint16, "11"},
                                 {"HealthState", CMPI_uint16, "5"},
                                 {"Status", CMPI_string, "OK"},
                                 {"OperationalStatus", CMPI_uint16A, "{2,2}"},
                                 {"StatusDescriptions", CMPI_stringA,
                                  "{Power Supply is operating properly,No Extended Status}"},
                                 {"Description", CMPI_string,
                                  label + " provides power for Chassis. Power Supply is operating properly"},
                                 {"TimeOfLastStateChange", CMPI_dateTime, "00000000000000.000000:000"},
                                 {"TotalOutputPower", CMPI_uint32, "262000"},
                             });
    // The path a client builds finds the same supply.
    EXPECT_EQ(s.get(s.supplyPath("QZX:VRK_PowerSupply:2")).text("Name"), label);

    const auto modules = s.enumerate("VRK_PowerSupplyModule");
    ASSERT_EQ(modules.size(), 2u);
    // HealthState, Status and the texts come from the module's stored status, which starts as OK.
    // RemovalConditions 4 shows that the hot-plug read succeeded and answered true; a failed read
    // would give 0.
    expectTable(
        modules[0],
        {{"CreationClassName", CMPI_string, "VRK_PowerSupplyModule"},
         {"Tag", CMPI_string, "QZX:VRK_PowerSupplyModule:1"},
         {"Name", CMPI_string, "Power Supply 1 at PowerSupplySlot=1"},
         {"Caption", CMPI_string, "Power Supply 1 at PowerSupplySlot=1"},
         {"ElementName", CMPI_string, "Power Supply 1 at PowerSupplySlot=1"},
         {"HealthState", CMPI_uint16, "5"},
         {"Status", CMPI_string, "OK"},
         {"Description", CMPI_string,
          "Power Supply 1 at PowerSupplySlot=1 provides power for Chassis. Power Supply is operating properly"},
         {"OperationalStatus", CMPI_uint16A, "{2}"},
         {"StatusDescriptions", CMPI_stringA, "{Power Supply is operating properly}"},
         {"PartNumber", CMPI_string, "PSU-800-MK9"},
         {"SerialNumber", CMPI_string, "QZXPS9A0101"},
         {"PackageType", CMPI_uint16, "6"},
         {"RemovalConditions", CMPI_uint16, "4"}});

    const auto meters = s.enumerate("VRK_PowerMeter");
    ASSERT_EQ(meters.size(), 2u);
    // The meter puts a fixed phrase before the supply's label, and Description adds the status
    // text after a full stop.
    const std::string meter = "Power utilization sensor for Power Supply 1 at PowerSupplySlot=1";
    expectTable(meters[0],
                {{"CreationClassName", CMPI_string, "VRK_PowerMeter"},
                 {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
                 {"SystemName", CMPI_string, host},
                 {"DeviceID", CMPI_string, "QZX:VRK_PowerMeter:1"},
                 {"Name", CMPI_string, meter},
                 {"Caption", CMPI_string, meter},
                 {"ElementName", CMPI_string, meter},
                 {"Description", CMPI_string, meter + ". Power utilization sensor is operating properly"},
                 {"EnabledState", CMPI_uint16, "5"},
                 {"RequestedState", CMPI_uint16, "12"},
                 {"EnabledDefault", CMPI_uint16, "2"},
                 {"HealthState", CMPI_uint16, "5"},
                 {"Status", CMPI_string, "OK"},
                 {"OperationalStatus", CMPI_uint16A, "{2}"},
                 {"StatusDescriptions", CMPI_stringA, "{Power utilization sensor is operating properly}"},
                 {"PossibleStates", CMPI_stringA, "{Normal}"},
                 {"CurrentState", CMPI_string, "Normal"},
                 {"SensorType", CMPI_uint16, "13"},
                 {"RateUnits", CMPI_uint16, "0"},
                 {"UnitModifier", CMPI_sint32, "0"},
                 {"CurrentReading", CMPI_sint32, "274"},
                 {"BaseUnits", CMPI_uint16, "7"}});

    const auto locations = s.enumerate("VRK_PowerSupplyLocation");
    ASSERT_EQ(locations.size(), 2u);
    // A text location has a single part: PhysicalPosition and the one entry of LocationInformation
    // are both the text "2", and LocationInfoDesc has one entry to match. Tuple locations, with
    // two parts, are checked on the partitionable server.
    expectTable(
        locations[1],
        {{"Name", CMPI_string, "QZX:VRK_PowerSupplyLocation:2"},
         {"PhysicalPosition", CMPI_string, "2"},
         {"LocationInformation", CMPI_stringA, "{2}"},
         {"LocationInfoDesc", CMPI_uint16A, "{0}"},
         {"ElementLocationTag", CMPI_string, "PowerSupplySlot=2"},
         {"ElementLocationTagDesc", CMPI_uint16, "0"},
         {"Caption", CMPI_string, label},
         {"ElementName", CMPI_string, label},
         {"Description", CMPI_string,
          "The location of the power supply Power Supply 2. Please refer to power supply position PowerSupplySlot=2 printed on the system."}});

    const auto slots = s.enumerate("VRK_PowerSupplySlot");
    // The numbers are parsed from the location texts "1" and "2"; the supply's index plays no part
    // in them.
    ASSERT_EQ(values(slots, "Number"), (Strings{"1", "2"}));
    // All four texts are the bare location words, without the supply's name in front as the module
    // has it.
    expectTable(slots[0], {{"CreationClassName", CMPI_string, "VRK_PowerSupplySlot"},
                           {"Number", CMPI_uint16, "1"},
                           {"Tag", CMPI_string, "QZX:VRK_PowerSupplySlot:1"},
                           {"Name", CMPI_string, "PowerSupplySlot=1"},
                           {"Description", CMPI_string, "PowerSupplySlot=1"},
                           {"Caption", CMPI_string, "PowerSupplySlot=1"},
                           {"ElementName", CMPI_string, "PowerSupplySlot=1"},
                           {"HealthState", CMPI_uint16, "5"},
                           {"Status", CMPI_string, "OK"},
                           {"OperationalStatus", CMPI_uint16A, "{2}"},
                           {"StatusDescriptions", CMPI_stringA, "{Power supply slot is operating properly}"},
                           {"ConnectorLayout", CMPI_uint16, "6"}});
}

// Covers the elements that stand for the supplies as a group and the firmware of their controller,
// each of which exists once on this server.
TEST(PowerClasses, StandardSetCollectionAndFirmware) {
    PowerSession s;
    const auto sets = s.enumerate("VRK_PowerRedundancySet");
    ASSERT_EQ(sets.size(), 1u);
    // One of the two supplies is enough here, hence 1 needed and 2 supported.
    expectTable(
        sets[0],
        {{"InstanceID", CMPI_string, "QZX:VRK_PowerRedundancySet:1"},
         {"Caption", CMPI_string, "Power Redundancy Set 1"},
         {"ElementName", CMPI_string, "Power Redundancy Set 1"},
         {"Description", CMPI_string,
          "Power Redundancy Set 1 is a collection of fault tolerant power supplies that provide redundant power."},
         {"MinNumberNeeded", CMPI_uint32, "1"},
         {"MaxNumberSupported", CMPI_uint32, "2"},
         {"LoadBalanceAlgorithm", CMPI_uint16, "0"},
         {"TypeOfSet", CMPI_uint16A, "{3}"},
         {"RedundancyStatus", CMPI_uint16, "2"}});

    // Fetched by the path that the session builds instead of by enumeration, so the InstanceID a
    // client would compose is checked too.
    const CimObject collection = s.get(s.collectionPath());
    expectTable(
        collection,
        {{"InstanceID", CMPI_string, "QZX:VRK_PowerCollection:1"},
         {"Caption", CMPI_string, "Power Collection"},
         {"ElementName", CMPI_string, "Power Collection"},
         {"GroupOperationalStatus", CMPI_uint16A, "{2}"},
         {"GroupStatusDescriptions", CMPI_stringA, "{Power supplies are operating properly}"},
         {"Description", CMPI_string,
          "This is a collection of all devices including power supplies that provide power.Power supplies are operating properly"}});

    const auto firmware = s.enumerate("VRK_PowerControllerFirmware");
    ASSERT_EQ(firmware.size(), 1u);
    // "1.50" is split at the point into 1 and 50, so the minor part is read as a whole number and
    // not as a fraction. The entries of IdentityInfoType and IdentityInfoValue pair up by
    // position.
    expectTable(firmware[0],
                {{"InstanceID", CMPI_string, "QZX:VRK_PowerControllerFirmware:0"},
                 {"Name", CMPI_string, "Power controller firmware"},
                 {"Caption", CMPI_string, "Power controller firmware"},
                 {"ElementName", CMPI_string, "Power controller firmware"},
                 {"HealthState", CMPI_uint16, "5"},
                 {"Status", CMPI_string, "OK"},
                 {"OperationalStatus", CMPI_uint16A, "{2}"},
                 {"StatusDescriptions", CMPI_stringA, "{Power controller firmware is installed properly}"},
                 {"Description", CMPI_string,
                  "Power controller firmware. Power controller firmware is installed properly"},
                 {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
                 {"IdentityInfoValue", CMPI_stringA, "{QZX:PowerPIC-Genvera RX36 Mk9,Power Controller}"},
                 {"VersionString", CMPI_string, "1.50"},
                 {"MajorVersion", CMPI_uint16, "1"},
                 {"MinorVersion", CMPI_uint16, "50"},
                 {"IsEntity", CMPI_boolean, "true"},
                 {"Manufacturer", CMPI_string, "Korvane Enterprise Company"},
                 {"Classifications", CMPI_uint16A, "{10}"},
                 {"ClassificationDescriptions", CMPI_stringA, "{Power Controller Firmware}"}});
    const auto identity = s.enumerate("VRK_PowerControllerElementFirmwareIdentity");
    ASSERT_EQ(identity.size(), 1u);
    // Checked without the property count, so the table can name just the two status properties of
    // the association.
    vrktest::expectCimProperties(identity[0].instance(), {{"UpgradeCondition", CMPI_uint16, "3"},
                                                          {"ElementSoftwareStatus", CMPI_uint16A, "{2,6}"}});
    // The version is read at each request; a version that is no version
    // keeps its text only.
    vrksim::set("power.subsystem.firmware", "1.6 b");
    vrktest::expectCimProperties(
        s.enumerate("VRK_PowerControllerFirmware")[0].instance(),
        {{"VersionString", CMPI_string, "1.6 b"}, absent("MajorVersion"), absent("MinorVersion")});
}

// Every class enumerates, each instance is got by its own path with the
// same properties, and every association answers from both ends.
class PowerEveryClass : public ::testing::TestWithParam<const char*> {};

// Runs once for each server. For each class it compares the count, the list of names with the list
// of instances, and each instance with the one fetched by its path; associations are then followed
// in both directions.
TEST_P(PowerEveryClass, EnumeratesGetsAndAssociates) {
    // The expected number of instances of one class on each of the two servers.
    struct Count {
        const char* cls;
        size_t standard, partitionable;
    };
    // Partitionable: bay 6 is empty, so its supply, module, location and
    // meter are hidden with their associations; its slot stays.
    const Count counts[] = {
        {"VRK_PowerSupply", 2, 5},
        {"VRK_PowerSupplyModule", 2, 5},
        {"VRK_PowerSupplyLocation", 2, 5},
        {"VRK_PowerSupplySlot", 2, 6},
        {"VRK_PowerMeter", 2, 5},
        {"VRK_PowerRedundancySet", 1, 1},
        {"VRK_PowerCollection", 1, 1},
        {"VRK_PowerControllerFirmware", 1, 1},
        {"VRK_RealizesPowerSupply", 2, 5},
        {"VRK_SystemPhysicalPowerSupply", 2, 5},
        {"VRK_SystemPowerSupply", 2, 5},
        {"VRK_HostedPowerRedundancySet", 1, 1},
        {"VRK_MemberOfPowerRedundancy", 2, 5},
        {"VRK_HostedPowerCollection", 1, 1},
        {"VRK_MemberOfPowerCollection", 2, 5},
        {"VRK_PowerSupplyElementLocation", 2, 5},
        {"VRK_PowerSupplyInSlot", 2, 5},
        {"VRK_SystemPowerSupplySlot", 2, 6},
        {"VRK_AssociatedPowerMeter", 2, 5},
        {"VRK_SystemPowerMeter", 2, 5},
        {"VRK_PowerControllerElementFirmwareIdentity", 1, 1},
        {"VRK_PowerControllerInstalledFirmwareIdentity", 1, 1},
    };
    // GetParam() gives a C string; turning it into a std::string makes == compare the characters
    // and not the pointers.
    const bool standard = std::string(GetParam()) == "standard";
    PowerSession s(GetParam());
    for (const Count& c : counts) {
        SCOPED_TRACE(c.cls);
        const auto all = s.enumerate(c.cls);
        // A wrong count ends the test for this server at once, so the classes further down the
        // table are not checked in that run.
        ASSERT_EQ(all.size(), standard ? c.standard : c.partitionable);
        // Hidden elements must be missing from both listings; a name without an instance, or the
        // reverse, fails here.
        EXPECT_EQ(s.names(c.cls), vrktest::pathTexts(all));
        for (const CimObject& o : all) {
            const CimObject got = s.get(o.path());
            // With equal counts, matching each property of the enumerated instance by name below
            // also rules out extra ones in the fetched instance. Inside the loop the values are
            // compared as text, not by CIM type.
            ASSERT_EQ(got.instance().getPropertyCount(), o.instance().getPropertyCount());
            for (unsigned i = 0; i < o.instance().getPropertyCount(); ++i) {
                CmpiCpp::CmpiName name;
                const CmpiCpp::CmpiData value = o.instance().getPropertyAt(i, &name);
                EXPECT_EQ(got.text(name.str()), value.str()) << name.str();
            }
            const std::string cls = c.cls;
            // Associations are recognised by their shape: two keys, and references as the first
            // two properties. The property count is checked first so that reading position 1 is
            // valid.
            if (o.path().getKeyCount() != 2 || o.instance().getPropertyCount() < 2) continue;
            CmpiCpp::CmpiName a, b;
            CmpiCpp::CmpiData first = o.instance().getPropertyAt(0, &a),
                              second = o.instance().getPropertyAt(1, &b);
            // Modules and slots have two keys as well (CreationClassName and Tag), but their first
            // properties are strings, so they drop out here.
            if (first.getType() != CMPI_ref || second.getType() != CMPI_ref) continue;
            const CmpiCpp::CmpiObjectPath one(first), other(second);
            // The association class narrows the answer; without it a supply would also return the
            // ends of its other associations.
            const auto fromOne = s.associatorNames(one, c.cls);
            const auto fromOther = s.associatorNames(other, c.cls);
            // The other end is searched for among the results because one end may have many
            // partners: the chassis leads to every listed slot.
            EXPECT_NE(std::find(fromOne.begin(), fromOne.end(), other.str()), fromOne.end()) << one.str();
            EXPECT_NE(std::find(fromOther.begin(), fromOther.end(), one.str()), fromOther.end())
                << other.str();
        }
    }
}

// Each value serves twice, as the server that the session simulates and as the choice of the count
// column.
INSTANTIATE_TEST_SUITE_P(Servers, PowerEveryClass, ::testing::Values("standard", "partitionable"));

// Checks how tuple locations show in keys, labels and numbers, and what remains listed of bay 6,
// which has no supply.
TEST(PowerClasses, PartitionableTuplesAndTheEmptyBay) {
    PowerSession s("partitionable");
    const auto supplies = s.enumerate("VRK_PowerSupply");
    // A tuple location puts two parts into the key, enclosure and then bay, so the third supply
    // ends in "1-3". No "1-6" appears, as that supply is absent.
    ASSERT_EQ(values(supplies, "DeviceID"),
              (Strings{"QZX:VRK_PowerSupply:1-1", "QZX:VRK_PowerSupply:1-2", "QZX:VRK_PowerSupply:1-3",
                       "QZX:VRK_PowerSupply:1-4", "QZX:VRK_PowerSupply:1-5"}));
    EXPECT_EQ(supplies[0].text("Name"), "Enclosure Power Supply 1 at PowerSupplySlot=1 Enclosure=1");
    const auto slots = s.enumerate("VRK_PowerSupplySlot");
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[5].text("Tag"), "QZX:VRK_PowerSupplySlot:1-6");
    // Taken from a byte of the tuple, not parsed from a text as on the standard server.
    EXPECT_EQ(slots[5].text("Number"), "6");
    EXPECT_EQ(slots[5].text("Status"), "OK");
    const auto locations = s.enumerate("VRK_PowerSupplyLocation");
    ASSERT_EQ(locations.size(), 5u);
    // An eight-byte tuple is printed as sixteen hex digits, and LocationInformation lists its two
    // parts separately, the same parts that make up "1-1" in the keys.
    EXPECT_EQ(locations[0].text("PhysicalPosition"), "41FF01FFFFFFFF01");
    EXPECT_EQ(locations[0].text("LocationInformation"), "{1,1}");
    const CimObject set = s.enumerate("VRK_PowerRedundancySet").at(0);
    EXPECT_EQ(set.text("MinNumberNeeded"), "3");
    // The maximum still counts the empty bay, though five supplies are listed.
    EXPECT_EQ(set.text("MaxNumberSupported"), "6");
    // The empty bay's slot is in the chassis; nothing else of it is listed.
    const auto chassis = s.enumerate("VRK_ComputerSystemChassis");
    ASSERT_FALSE(chassis.empty());
    // Six against five in the next check: the slot class has no status and hides nothing, while
    // the module of the absent supply is hidden.
    EXPECT_EQ(s.associatorNames(chassis[0].path(), "VRK_SystemPowerSupplySlot").size(), 6u);
    EXPECT_EQ(s.associatorNames(chassis[0].path(), "VRK_SystemPhysicalPowerSupply").size(), 5u);
    // The slot's own path still resolves; it merely has no partner, because the module at the
    // other end is hidden.
    EXPECT_EQ(s.associatorNames(slots[5].path(), "VRK_PowerSupplyInSlot").size(), 0u);
    EXPECT_EQ(s.associatorNames(s.computerSystemPath(), "VRK_SystemPowerSupply").size(), 5u);
    EXPECT_EQ(s.associatorNames(s.computerSystemPath(), "VRK_SystemPowerMeter").size(), 5u);
    EXPECT_EQ(s.associatorNames(s.collectionPath(), "VRK_MemberOfPowerCollection").size(), 5u);
}

// Starts at the first supply, follows each association to its single partner, checks the partner's
// class and then looks for the supply among the partner's own partners.
TEST(PowerClasses, AssociationsFromBothEnds) {
    PowerSession s;
    const CmpiCpp::CmpiObjectPath supply = s.enumerate("VRK_PowerSupply").at(0).path();
    // An association of the supply and the class expected at its other end.
    struct Far {
        const char* assoc;
        const char* farClass;
    };
    for (const Far& f : {Far{"VRK_RealizesPowerSupply", "VRK_PowerSupplyModule"},
                         Far{"VRK_SystemPowerSupply", "VRK_ComputerSystem"},
                         Far{"VRK_AssociatedPowerMeter", "VRK_PowerMeter"},
                         Far{"VRK_MemberOfPowerCollection", "VRK_PowerCollection"},
                         Far{"VRK_MemberOfPowerRedundancy", "VRK_PowerRedundancySet"}}) {
        SCOPED_TRACE(f.assoc);
        const auto far = s.associators(supply, f.assoc);
        // Exactly one partner is required, and far[0] relies on it.
        ASSERT_EQ(far.size(), 1u);
        EXPECT_EQ(far[0].path().getClassName().str(), f.farClass);
        const auto back = s.associatorNames(far[0].path(), f.assoc);
        // Searched for, not compared as a whole list, since the system, the collection and the
        // redundancy set each lead back to more than one supply.
        EXPECT_NE(std::find(back.begin(), back.end(), supply.str()), back.end());
    }
    // Slot, location and chassis are tied to the module, not to the supply, so reaching them from
    // a supply takes two steps.
    const CimObject module = s.associators(supply, "VRK_RealizesPowerSupply").at(0);
    EXPECT_EQ(s.associators(module.path(), "VRK_PowerSupplyInSlot").at(0).text("Number"), "1");
    EXPECT_EQ(s.associators(module.path(), "VRK_PowerSupplyElementLocation").at(0).text("PhysicalPosition"),
              "1");
    // The partner here is the chassis, and "1" is the chassis's own Tag, not the slot number.
    EXPECT_EQ(s.associators(module.path(), "VRK_SystemPhysicalPowerSupply").at(0).text("Tag"), "1");
    // Key orders: the meter before its supply, the location before its module.
    CmpiCpp::CmpiName first;
    // Key position is part of what is promised: getKeyAt(0) must name the meter's role first, even
    // though the association is about the supply.
    s.enumerate("VRK_AssociatedPowerMeter").at(0).path().getKeyAt(0, &first);
    EXPECT_EQ(first.str(), "Antecedent");
    s.enumerate("VRK_PowerSupplyElementLocation").at(0).path().getKeyAt(0, &first);
    EXPECT_EQ(first.str(), "PhysicalLocation");
    const auto members = s.enumerate("VRK_MemberOfPowerCollection");
    ASSERT_EQ(members.size(), 2u);
    vrktest::expectCimProperties(members[0].instance(), {{"Included", CMPI_boolean, "true"}});
    // Goes from the system to the collection and expects exactly the paths that enumeration gives,
    // so an extra or missing partner fails.
    EXPECT_EQ(s.associatorNames(s.computerSystemPath(), "VRK_HostedPowerCollection"),
              vrktest::pathTexts(s.enumerate("VRK_PowerCollection")));
    EXPECT_EQ(
        s.associatorNames(s.computerSystemPath(), "VRK_PowerControllerInstalledFirmwareIdentity").size(), 1u);
}

// Building a path for a tuple location works without the BMC, but filling the instance does not.
// The failure is checked twice: through the log during an enumeration, and through the error text
// of a single get.
TEST(PowerClasses, LocationsNeedTheBmcButTheirNamesDoNot) {
    PowerSession s("partitionable");
    vrksim::set("bmc.reachable", false);
    // Names are listed while the BMC is already unreachable, and all five come back.
    EXPECT_EQ(s.names("VRK_PowerSupplyLocation").size(), 5u);
    // Capturing starts after the names were listed, so the lines searched below belong to the
    // enumeration that fails.
    LogCapture log;
    EXPECT_EQ(failureCode([&] { s.enumerate("VRK_PowerSupplyLocation"); }), 100);
    // The error line clients' logs know comes after the line that names the cause.
    const auto lines = log.lines();
    const auto cause = std::find_if(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.text == "location of power supply 1: the BMC cannot be reached";
    });
    // Asserted before the iterator is read, and again for the line after it, because either could
    // be the end of the list.
    ASSERT_NE(cause, lines.end());
    EXPECT_EQ(cause->level, Logger::Level::Error);
    ASSERT_NE(cause + 1, lines.end());
    // The log says "indexed arrays" while the error text checked below says "index arrays". The
    // two wordings differ, so neither check can borrow the string of the other.
    EXPECT_EQ((cause + 1)->text,
              "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
    // Written as try and catch because the message is needed besides the code. The association
    // still enumerates without the BMC, since it carries paths; fetching the location behind its
    // reference is what fails.
    try {
        s.get(s.enumerate("VRK_PowerSupplyElementLocation").at(0).instance().getProperty("PhysicalLocation"));
        // Reached when the get returns normally, which would otherwise let the test pass without
        // checking anything.
        ADD_FAILURE() << "the get succeeded";
    } catch (const vrkcimom::HostError& error) {
        EXPECT_EQ(error.rc(), 100);
        EXPECT_NE(std::string(error.what())
                      .find("lengths do not match for index arrays LocationInfo and LocationInfoDesc."),
                  std::string::npos);
    }
}

// Makes individual reads fail and checks what each one leaves behind: a missing property, a
// default value or a hidden instance.
TEST(PowerClasses, GettersThatFailLeaveTheirPropertiesOrDefaults) {
    PowerSession s;
    vrksim::Fault f;
    // A nonzero return code is what the provider treats as a failed read; the module, for one,
    // compares each result with 0.
    f.rc = 1;
    // The number in brackets picks the supply. Supply 1 loses its name, numbers, type and power
    // but keeps its location; supply 2 loses both forms of its location, tuple and text, and keeps
    // the rest.
    for (const char* point : {"power.getPowerSupplyName[1]", "power.getPowerSupplyPartNumber[1]",
                              "power.getPowerSupplySerialNumber[1]", "power.powerSupplyHotPluggable[1]",
                              "power.getPowerSupplyType[1]", "power.getPowerSupplyTotalOutputPower[1]",
                              "power.getPhysLoc(physloc_t)[2]", "power.getPhysLoc(string)[2]",
                              "power.redundancy.getPowerSupplyRedundancyGroupId[1]",
                              "power.getPowerSupplyMaxSupportedForRedundancy[1]"})
        vrksim::setFault(point, f);
    const CimObject module = s.enumerate("VRK_PowerSupplyModule").at(0);
    // The name is empty, so the label begins with the blank of " at ", and the type reads
    // "Unknown". Part and serial number are left out, while RemovalConditions is still present
    // with 0.
    vrktest::expectCimProperties(
        module.instance(),
        {{"Name", CMPI_string, " at PowerSupplySlot=1"},
         {"Description", CMPI_string,
          " at PowerSupplySlot=1 provides power for Unknown. Power Supply is operating properly"},
         absent("PartNumber"),
         absent("SerialNumber"),
         {"RemovalConditions", CMPI_uint16, "0"}});
    const CimObject supply = s.enumerate("VRK_PowerSupply").at(0);
    // Unlike the part number, type and output power stay in the instance and fall back to 0.
    vrktest::expectCimProperties(
        supply.instance(), {{"PowerSupplyType", CMPI_uint16, "0"}, {"TotalOutputPower", CMPI_uint32, "0"}});
    // Without its location the second supply is named by its index.
    const auto modules = s.enumerate("VRK_PowerSupplyModule");
    EXPECT_EQ(modules.at(1).text("Tag"), "QZX:VRK_PowerSupplyModule:2");
    // With both reads failing the location does not count as a text, so Number is the tuple's
    // byte, which holds 255 here.
    EXPECT_EQ(s.enumerate("VRK_PowerSupplySlot").at(1).text("Number"), "255");
    // A meter whose power cannot be read is hidden from the start.
    EXPECT_EQ(s.names("VRK_PowerMeter").size(), 1u);
    // The association goes with its meter, so what remains is the one of the second supply.
    EXPECT_EQ(s.names("VRK_AssociatedPowerMeter").size(), 1u);
    const CimObject set = s.enumerate("VRK_PowerRedundancySet").at(0);
    // The set keeps its InstanceID and caption although the group id could not be read; just the
    // maximum is left out.
    vrktest::expectCimProperties(set.instance(), {{"InstanceID", CMPI_string, "QZX:VRK_PowerRedundancySet:1"},
                                                  {"Caption", CMPI_string, "Power Redundancy Set 1"},
                                                  absent("MaxNumberSupported")});
}

// Drives numberOf through the provider: each text becomes the location of the first supply and is
// read back as the Number of its slot.
TEST(PowerClasses, SlotNumbersOfLocationTexts) {
    struct Case {
        const char* text;
        unsigned short number;
    };
    // Three cases show the cut to 16 bits. 65537 is 65536 + 1 and leaves 1; -1 has all bits set
    // and leaves 65535; the twenty nines are clamped to 2147483647, whose low 16 bits are all
    // ones, again 65535. "3b" stops at the letter, and "bay" has no digits to read.
    for (const Case& c :
         {Case{"1", 1}, Case{" 12", 12}, Case{"+7", 7}, Case{"3b", 3}, Case{"bay", 0}, Case{"", 0},
          Case{"65537", 1}, Case{"-1", 65535}, Case{"99999999999999999999", 65535}}) {
        SCOPED_TRACE(c.text);
        PowerSession s;
        // Set after the session has been opened; this works because the slot reads its location at
        // each request.
        vrksim::set("power.supplies.0.location", c.text);
        EXPECT_EQ(s.enumerate("VRK_PowerSupplySlot").at(0).text("Number"), std::to_string(c.number));
    }
}

// Supplies that read one location would share every key: the one after
// the first ends its keys in its number, for as long as the two read alike.
TEST(PowerClasses, SuppliesOfOneLocationKeepKeysOfTheirOwn) {
    // The property that tells the instances of each class apart. All five are derived from the
    // location, so two supplies with equal locations would clash in each class.
    const struct {
        const char* key;
        const char* cls;
    } keys[] = {{"DeviceID", "VRK_PowerSupply"},
                {"Tag", "VRK_PowerSupplyModule"},
                {"Name", "VRK_PowerSupplyLocation"},
                {"Tag", "VRK_PowerSupplySlot"},
                {"DeviceID", "VRK_PowerMeter"}};
    struct Case {
        const char* name;
        const char* server;
        const char* field;  // of the first two supplies
        const char* value;
        Strings ends;  // what the keys of the first supplies end in
    };
    // The first supply keeps the plain key and the second gets "-Supply2" appended. With empty
    // texts nothing stands between the colon and that suffix. The tuple case adds a third end,
    // ":1-3", to show that a supply with a location of its own is left alone.
    const Case cases[] = {
        {"two empty texts", "standard", "location", "", {":", ":-Supply2"}},
        {"two equal texts", "standard", "location", "1", {":1", ":1-Supply2"}},
        {"two equal tuples",
         "partitionable",
         "physloc",
         "41FF01FFFFFFFF01",
         {":1-1", ":1-1-Supply2", ":1-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerSession s(c.server);
        // Both supplies are written, so the case does not depend on what the server held for the
        // first one.
        for (const char* supply : {"power.supplies.0.", "power.supplies.1."})
            vrksim::set(supply + std::string(c.field), c.value);
        for (const auto& k : keys) {
            SCOPED_TRACE(k.cls);
            Strings expected, got = values(s.enumerate(k.cls), k.key);
            // The servers list different numbers of supplies, so the result is cut to the ends
            // given. Taking the minimum keeps a short result short, where a plain resize would pad
            // it with empty strings.
            got.resize(std::min(got.size(), c.ends.size()));
            for (const std::string& end : c.ends) expected.push_back("QZX:" + std::string(k.cls) + end);
            EXPECT_EQ(got, expected);
        }
    }
    // The location is read anew at each request, and so is the comparison.
    PowerSession s;
    // Supply 2 now reads the same text as supply 1 and gains the suffix; once it reads "2" again,
    // the suffix is gone within the same session.
    vrksim::set("power.supplies.1.location", "1");
    EXPECT_EQ(values(s.enumerate("VRK_PowerSupply"), "DeviceID"),
              (Strings{"QZX:VRK_PowerSupply:1", "QZX:VRK_PowerSupply:1-Supply2"}));
    vrksim::set("power.supplies.1.location", "2");
    EXPECT_EQ(values(s.enumerate("VRK_PowerSupply"), "DeviceID"),
              (Strings{"QZX:VRK_PowerSupply:1", "QZX:VRK_PowerSupply:2"}));
}

// Requests that must be refused: an unknown key, a method call and attempts to create or delete an
// instance.
TEST(PowerClasses, BadRequests) {
    PowerSession s;
    // The standard server has two supplies, so this path is well formed but names nothing.
    EXPECT_EQ(failureCode([&] { s.get(s.supplyPath("QZX:VRK_PowerSupply:3")); }), CMPI_RC_ERR_NOT_FOUND);
    // The call itself goes through and refuses by its return value 1, not by an error code as the
    // other requests here do.
    EXPECT_EQ(s.invoke(s.autoStartPath(), "Reset"), 1u);
    const CimObject supply = s.enumerate("VRK_PowerSupply").at(0);
    // Create and delete are given an existing supply, so the refusal concerns the operation and
    // not a missing instance.
    EXPECT_EQ(failureCode([&] { s.host().createInstance(supply.raw.get()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(failureCode([&] { s.host().deleteInstance(supply.path().toCMPI()); }),
              CMPI_RC_ERR_NOT_SUPPORTED);
}

// At unload the provider gives back the data library's three lists (with
// the data store and the filter handle) before it deletes its instances.
TEST(PowerClasses, TheInstancesGoAfterTheLists) {
    PowerSession s;
    // The first request makes sure that the provider has built its instances; without them the
    // order at unload would prove nothing.
    ASSERT_FALSE(s.names("VRK_PowerSupply").empty());
    // The 3 is the number of lists that must be given back before the first instance is deleted.
    vrktest::expectListsGoBeforeTheInstances(s, 3);
    // Zero means that as many lists were given back as were taken.
    EXPECT_EQ(vrksim::balance("power.list"), 0);
}

// Varies the data behind the lists and checks which elements come into being and which line is
// logged when a list cannot be read.
TEST(PowerClasses, WhatTheFactoryMakesOfTheLists) {
    // setsOfSupply1 is the number of redundancy sets the first supply belongs to; line is null
    // where no particular log line is expected.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::size_t collections, firmware, setsOfSupply1;
        const char* line;
    };
    const Case cases[] = {
        {"no supply and no group", [] { vrksim::store("power", vrksim::json::object()); }, 0, 0, 0,
         "failed to _powerSupplyMRA::getFirstData()"},
        {"no firmware version", [] { vrksim::set("power.subsystem.firmware", ""); }, 1, 0, 1, nullptr},
        {"the subsystem list fails",
         [] {
             // Only the subsystem list fails, so the firmware is missing while supplies,
             // collection and redundancy set are made as usual.
             vrksim::Fault f;
             f.rc = 3;
             vrksim::setFault("power.subsystem.getFirstData", f);
         },
         1, 0, 1, "failed to _powerSupplySubsystemMRA::getFirstData()"},
        {"two groups with one id",
         [] {
             // A copy of the first group has the same id and the same members, so supply 1 is
             // expected in two sets: equal ids are not merged.
             vrksim::json doc = vrksim::load("power");
             doc["groups"].push_back(doc["groups"][0]);
             vrksim::store("power", doc);
         },
         1, 1, 2, nullptr},
        {"a failing next group",
         [] {
             // The same doubled group as in the case before, but stepping to the second one fails.
             // The first group is kept, hence one set and not none.
             vrksim::json doc = vrksim::load("power");
             doc["groups"].push_back(doc["groups"][0]);
             vrksim::store("power", doc);
             vrksim::Fault f;
             f.rc = 5;
             vrksim::setFault("power.groups.getNextData", f);
         },
         1, 1, 1, "failed to _powerSupplyMRARedundancy::getNextData()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerSession s;
        // Must run before the first request of the session, as the lists are read when the
        // provider makes its instances; later changes to the groups would come too late for these
        // counts.
        c.prepare();
        // Opened before the first request as well, so that the lines written while the instances
        // are made are caught.
        LogCapture log;
        EXPECT_EQ(s.names("VRK_PowerCollection").size(), c.collections);
        EXPECT_EQ(s.names("VRK_HostedPowerCollection").size(), c.collections);
        // The file must exist exactly when there is a collection, so the case without supplies
        // also checks that none is written.
        EXPECT_EQ(std::filesystem::exists(s.root() + "/etc/cim/VRKPowerSupply.txt"), c.collections != 0);
        EXPECT_EQ(s.names("VRK_PowerControllerFirmware").size(), c.firmware);
        EXPECT_EQ(s.names("VRK_PowerControllerInstalledFirmwareIdentity").size(), c.firmware);
        // Without a collection there is no supply in these cases, and at(0) would throw.
        if (c.collections) {
            const CimObject supply = s.enumerate("VRK_PowerSupply").at(0);
            EXPECT_EQ(s.associatorNames(supply.path(), "VRK_MemberOfPowerRedundancy").size(),
                      c.setsOfSupply1);
        }
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line)) << log.dump();
        }
        // Faults are set through free functions and not on the session, so they are cleared here
        // to keep one case from reaching into the next.
        vrksim::clearFaults();
    }
}
