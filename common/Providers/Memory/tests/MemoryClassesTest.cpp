// Every memory class through the host on both reference servers, as
// tables of values drawn from the simulated servers, and every association
// answering from both of its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "CimPropertyTable.h"
#include "MemorySession.h"
#include "SessionChecks.h"
#include "VRKUtil.h"
#include "VRK_SystemMemoryModuleSlot.h"

using memplugin::MemorySession;
using vrktest::absent;
using vrktest::CimObject;
using vrktest::CimPropertyTable;
using vrktest::expectExactProperties;

namespace {

// The partitionable server test runs the enumeration check over this whole list, so a new element
// class has to be added here to be covered there.
const std::vector<std::string> elementClasses = {"VRK_Memory",
                                                 "VRK_MemoryBoard",
                                                 "VRK_MemoryBoardSlot",
                                                 "VRK_MemoryModule",
                                                 "VRK_MemoryModuleSlot",
                                                 "VRK_MemoryModuleSlotLocation",
                                                 "VRK_MemoryBoardSlotLocation",
                                                 "VRK_MemoryCollection",
                                                 "VRK_MemoryRedundancySet"};

// The association test compares the size of this list with its own table of 16 rows, so a class
// added here without a row there makes that test fail.
const std::vector<std::string> associationClasses = {"VRK_SystemMemory",
                                                     "VRK_HostedMemoryCollection",
                                                     "VRK_HostedMemoryRedundancySet",
                                                     "VRK_MemberOfMemoryCollection",
                                                     "VRK_MemberOfMemoryRedundancySet",
                                                     "VRK_SystemMemoryBoard",
                                                     "VRK_SystemMemoryBoardSlot",
                                                     "VRK_MemoryBoardInSlot",
                                                     "VRK_MemoryBoardSlotElementLocation",
                                                     "VRK_MemoryModuleSlotOnBoard",
                                                     "VRK_MemoryModuleSlotElementLocation",
                                                     "VRK_MemoryModuleOnBoard",
                                                     "VRK_MemoryModuleInSlot",
                                                     "VRK_RealizesMemoryModule",
                                                     "VRK_SystemMemoryModule",
                                                     "VRK_SystemMemoryModuleSlot"};

// Joins with single spaces, none before the first entry, so that a whole list can be compared,
// order included, with one literal. An empty list gives an empty string.
std::string texts(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& t : v) out += (out.empty() ? "" : " ") + t;
    return out;
}

// The name of the reference property `role` of an association instance.
std::string endOf(const CimObject& link, const std::string& role) {
    // Goes through an object path so that the result has the same form as the str() of any other
    // path and can be compared with it.
    return CmpiCpp::CmpiObjectPath(link.instance().getProperty(role)).str();
}

}  // namespace

// Enumerates the element classes one after another and compares chosen instances with literal
// tables. expectExactProperties() is used where the table is the whole instance,
// expectCimProperties() where it lists only a part.
TEST(MemoryClasses, StandardServerTables) {
    MemorySession s;
    const std::string host = s.hostName();

    const auto extents = vrktest::expectEnumerationAgrees(s, "VRK_Memory");
    // An ASSERT rather than an EXPECT, since the next lines index into the result and must not run
    // on an empty one. The same holds for the other counts asserted before an index.
    ASSERT_EQ(extents.size(), 1u);
    // The sizes agree with the boards below: 81920 times 1048576 is 85899345920 blocks of one
    // byte. EndingAddress counts in units of 1024 bytes instead, from 0: 81920 times 1024, less 1,
    // is 83886079.
    expectExactProperties(extents[0], {{"CreationClassName", CMPI_string, "VRK_Memory"},
                                       {"SystemName", CMPI_string, host},
                                       {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
                                       {"ElementName", CMPI_string, "System Memory"},
                                       {"Name", CMPI_string, "System Memory"},
                                       {"Caption", CMPI_string, "System Memory"},
                                       {"Purpose", CMPI_string, "System Memory"},
                                       {"DeviceID", CMPI_string, "QZX:VRK_Memory:000"},
                                       {"Description", CMPI_string, "Logical system memory"},
                                       {"EnabledDefault", CMPI_uint16, "2"},
                                       {"EnabledState", CMPI_uint16, "5"},
                                       {"RequestedState", CMPI_uint16, "12"},
                                       {"Access", CMPI_uint16, "3"},
                                       {"BlockSize", CMPI_uint64, "1"},
                                       {"ConsumableBlocks", CMPI_uint64, "85899345920"},
                                       {"NumberOfBlocks", CMPI_uint64, "85899345920"},
                                       {"StartingAddress", CMPI_uint64, "0"},
                                       {"EndingAddress", CMPI_uint64, "83886079"},
                                       {"Primordial", CMPI_boolean, "true"},
                                       {"SequentialAccess", CMPI_boolean, "false"},
                                       {"Volatile", CMPI_boolean, "true"},
                                       {"HealthState", CMPI_uint16, "5"},
                                       {"OperationalStatus", CMPI_uint16A, "{2}"},
                                       {"StatusDescriptions", CMPI_stringA, "{System memory status: OK}"}});
    // The key is checked on the path as well, because the table above covers only the instance's
    // properties.
    EXPECT_EQ(extents[0].path().getKey("DeviceID").str(), "QZX:VRK_Memory:000");

    const auto boards = vrktest::expectEnumerationAgrees(s, "VRK_MemoryBoard");
    ASSERT_EQ(boards.size(), 2u);
    // Rows are matched to boards by index, so this also fixes the order of enumeration. The second
    // board has no modules, hence its total of 0, yet it still reports four sockets and an OK
    // status.
    const struct {
        const char* tag;
        const char* text;
        const char* total;
    } boardRows[] = {{"QZX:VRK_MemoryBoard:1", "Physical Memory ProcessorBoard=1", "81920"},
                     {"QZX:VRK_MemoryBoard:2", "Physical Memory ProcessorBoard=2", "0"}};
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // Adds the board's tag to failure messages, which would otherwise not tell which pass of
        // the loop failed.
        SCOPED_TRACE(boardRows[i].tag);
        expectExactProperties(boards[i], {{"CreationClassName", CMPI_string, "VRK_MemoryBoard"},
                                          {"Tag", CMPI_string, boardRows[i].tag},
                                          {"Name", CMPI_string, boardRows[i].text},
                                          {"Caption", CMPI_string, boardRows[i].text},
                                          {"ElementName", CMPI_string, boardRows[i].text},
                                          {"Description", CMPI_string, boardRows[i].text},
                                          {"VendorCompatibilityStrings", CMPI_stringA, "{QZX:MemoryBoard}"},
                                          {"HostingBoard", CMPI_boolean, "false"},
                                          {"Locked", CMPI_uint16, "3"},
                                          {"NumberOfSockets", CMPI_sint32, "4"},
                                          {"RemovalConditions", CMPI_uint16, "3"},
                                          {"PackageType", CMPI_uint16, "9"},
                                          {"TotalMemory", CMPI_sint32, boardRows[i].total},
                                          {"AvailableMemory", CMPI_sint32, boardRows[i].total},
                                          {"HealthState", CMPI_uint16, "5"},
                                          {"OperationalStatus", CMPI_uint16A, "{2}"},
                                          {"StatusDescriptions", CMPI_stringA, "{Memory board status: OK}"}});
    }

    const auto slots = vrktest::expectEnumerationAgrees(s, "VRK_MemoryBoardSlot");
    ASSERT_EQ(slots.size(), 2u);
    const std::string slotText = "Memory Board Slot ProcessorBoard=1";
    // Only the first of the two slots is compared in full. Its text appears in five properties:
    // the four names, ConnectorDescription and OtherIdentifyingInfo among them share one constant.
    expectExactProperties(slots[0], {{"CreationClassName", CMPI_string, "VRK_MemoryBoardSlot"},
                                     {"Number", CMPI_uint16, "1"},
                                     {"Tag", CMPI_string, "QZX:VRK_MemoryBoardSlot:1"},
                                     {"Name", CMPI_string, slotText},
                                     {"Caption", CMPI_string, slotText},
                                     {"ElementName", CMPI_string, slotText},
                                     {"Description", CMPI_string, slotText},
                                     {"ConnectorLayout", CMPI_uint16, "1"},
                                     {"ConnectorGender", CMPI_uint16, "3"},
                                     {"ConnectorDescription", CMPI_string, slotText},
                                     {"SupportsHotPlug", CMPI_boolean, "false"},
                                     {"OtherIdentifyingInfo", CMPI_string, slotText},
                                     {"HealthState", CMPI_uint16, "5"},
                                     {"OperationalStatus", CMPI_uint16A, "{2}"},
                                     {"StatusDescriptions", CMPI_stringA, "{Memory board slot status: OK}"}});

    const auto sockets = vrktest::expectEnumerationAgrees(s, "VRK_MemoryModuleSlot");
    // Two boards with four sockets each give eight tags, made of the board number and a two-digit
    // socket number. Empty sockets are listed too, as only two modules turn up below.
    EXPECT_EQ(
        texts(memplugin::tags(sockets)),
        "QZX:VRK_MemoryModuleSlot:1-01 QZX:VRK_MemoryModuleSlot:1-02 QZX:VRK_MemoryModuleSlot:1-03 QZX:VRK_MemoryModuleSlot:1-04 QZX:VRK_MemoryModuleSlot:2-01 QZX:VRK_MemoryModuleSlot:2-02 QZX:VRK_MemoryModuleSlot:2-03 QZX:VRK_MemoryModuleSlot:2-04");
    const std::string socketText = "Memory Module Socket=2 on ProcessorBoard=1";
    // Index 1 is the second socket, so its Tag ends in 02 and its Number is 2. The text after
    // "Memory Module " is what the slot class gets from the physical location.
    expectExactProperties(sockets[1],
                          {{"CreationClassName", CMPI_string, "VRK_MemoryModuleSlot"},
                           {"Tag", CMPI_string, "QZX:VRK_MemoryModuleSlot:1-02"},
                           {"Name", CMPI_string, socketText},
                           {"Caption", CMPI_string, socketText},
                           {"ElementName", CMPI_string, socketText},
                           {"Description", CMPI_string, socketText},
                           {"Number", CMPI_uint16, "2"},
                           {"ConnectorGender", CMPI_uint16, "3"},
                           {"ConnectorLayout", CMPI_uint16, "1"},
                           {"ConnectorDescription", CMPI_string, socketText},
                           {"HealthState", CMPI_uint16, "5"},
                           {"OperationalStatus", CMPI_uint16A, "{2}"},
                           {"StatusDescriptions", CMPI_stringA, "{Memory module slot status: OK}"}});

    const auto modules = vrktest::expectEnumerationAgrees(s, "VRK_MemoryModule");
    ASSERT_EQ(modules.size(), 2u);
    // A module's tag carries the position of its socket, not a running count: the second module is
    // 1-04 because sockets 2 and 3 are empty.
    EXPECT_EQ(texts(memplugin::tags(modules)), "QZX:VRK_MemoryModule:1-01 QZX:VRK_MemoryModule:1-04");
    const std::string moduleText = "Physical Memory Module Socket=1 on ProcessorBoard=1";
    // The maximum speed of 2133 could be read, so the module took the branch that sets
    // IsSpeedInMhz to true and Speed to 0. Capacity is 16384 shifted left by 20 bits.
    vrktest::expectCimProperties(modules[0].instance(),
                                 {{"Name", CMPI_string, moduleText},
                                  {"Caption", CMPI_string, moduleText},
                                  {"Description", CMPI_string, moduleText},
                                  {"ElementName", CMPI_string, moduleText},
                                  {"FormFactor", CMPI_uint16, "8"},
                                  {"MaxMemorySpeed", CMPI_uint32, "2133"},
                                  {"IsSpeedInMhz", CMPI_boolean, "true"},
                                  {"Speed", CMPI_uint32, "0"},
                                  {"Type", CMPI_uint16, "1"},
                                  {"MinimumVoltage", CMPI_uint32, "1200"},
                                  {"Ranks", CMPI_uint16, "2"},
                                  {"Technology", CMPI_uint16, "7"},
                                  {"BankLabel", CMPI_string, "PROC 1 DIMM 1"},
                                  {"Model", CMPI_string, "unavailable"},
                                  {"SKU", CMPI_string, "unavailable"},
                                  {"Manufacturer", CMPI_string, "QZX Memory"},
                                  {"InterleavePosition", CMPI_uint32, "1"},
                                  {"PositionInRow", CMPI_uint32, "1"},
                                  {"Capacity", CMPI_uint64, "17179869184"},
                                  {"DataWidth", CMPI_uint16, "64"},
                                  {"TotalWidth", CMPI_uint16, "72"},
                                  {"RemovalConditions", CMPI_uint16, "3"},
                                  {"MemoryType", CMPI_uint16, "26"},
                                  {"HealthState", CMPI_uint16, "5"},
                                  {"OperationalStatus", CMPI_uint16A, "{2}"},
                                  {"StatusDescriptions", CMPI_stringA, "{Memory module status: OK}"}});
    // The table above lists 26 properties. The count of 31 also covers those it does not name,
    // such as Tag, SerialNumber, PartNumber and Spd, so an added or dropped property is noticed.
    EXPECT_EQ(modules[0].instance().getPropertyCount(), 31u);
    const CmpiCpp::CmpiArray spd = modules[0].instance().getProperty("Spd");
    // Only the length of the array is checked, not its bytes.
    EXPECT_EQ(spd.getSize(), 256u);

    const auto socketLocations = vrktest::expectEnumerationAgrees(s, "VRK_MemoryModuleSlotLocation");
    ASSERT_EQ(socketLocations.size(), 8u);
    const std::string socketLocationText = "Memory Module Socket Location Socket=4 on ProcessorBoard=1";
    // Index 3 is the fourth socket of board 1. LocationInformation and LocationInfoDesc run in
    // parallel: "04" with code 4 is the socket, "1" with code 15 the board. The
    // ElementLocationTagDesc of 8 is what tagDescription() returns for this class.
    expectExactProperties(socketLocations[3], {{"PhysicalPosition", CMPI_string, "79FF0401FFFFFFFF"},
                                               {"Name", CMPI_string, "QZX:VRK_MemoryModuleSlotLocation:1-04"},
                                               {"Caption", CMPI_string, socketLocationText},
                                               {"ElementName", CMPI_string, socketLocationText},
                                               {"Description", CMPI_string, socketLocationText},
                                               {"ElementLocationTag", CMPI_string, "79FF0401FFFFFFFF"},
                                               {"ElementLocationTagDesc", CMPI_uint16, "8"},
                                               {"LocationInformation", CMPI_stringA, "{04,1}"},
                                               {"LocationInfoDesc", CMPI_uint16A, "{4,15}"}});
    // The path is keyed by the physical position, the same text as the property, and not by Name.
    EXPECT_EQ(socketLocations[3].path().getKey("PhysicalPosition").str(), "79FF0401FFFFFFFF");

    const auto slotLocations = vrktest::expectEnumerationAgrees(s, "VRK_MemoryBoardSlotLocation");
    ASSERT_EQ(slotLocations.size(), 2u);
    // A board slot has just the board part of a location, so both arrays hold one entry, again
    // with code 15.
    vrktest::expectCimProperties(slotLocations[0].instance(),
                                 {{"Name", CMPI_string, "QZX:VRK_MemoryBoardSlotLocation:1"},
                                  {"Caption", CMPI_string, "Memory Board Slot Location ProcessorBoard=1"},
                                  {"ElementLocationTagDesc", CMPI_uint16, "13"},
                                  {"LocationInformation", CMPI_stringA, "{1}"},
                                  {"LocationInfoDesc", CMPI_uint16A, "{15}"}});

    const auto collections = vrktest::expectEnumerationAgrees(s, "VRK_MemoryCollection");
    ASSERT_EQ(collections.size(), 1u);
    // The collection reports its state in properties of its own, GroupOperationalStatus and
    // GroupStatusDescriptions, where the other element classes above use OperationalStatus and
    // StatusDescriptions.
    expectExactProperties(collections[0],
                          {{"Caption", CMPI_string, "Memory Collection"},
                           {"Description", CMPI_string, "Physical memory collection"},
                           {"ElementName", CMPI_string, "Memory Collection"},
                           {"InstanceID", CMPI_string, "QZX:VRK_MemoryCollection:001"},
                           {"GroupOperationalStatus", CMPI_uint16A, "{2}"},
                           {"GroupStatusDescriptions", CMPI_stringA, "{Memory collection status: OK}"}});

    const auto sets = vrktest::expectEnumerationAgrees(s, "VRK_MemoryRedundancySet");
    ASSERT_EQ(sets.size(), 1u);
    // All 16 properties that the class can add are listed: four constants and twelve that depend
    // on a getter. The exact comparison therefore also shows that each of those twelve getters
    // succeeded on this server.
    expectExactProperties(
        sets[0],
        {{"Caption", CMPI_string, "Memory Redundancy Set"},
         {"Description", CMPI_string, "Memory Redundancy Set for Layered Memory Guard"},
         {"ElementName", CMPI_string, "Memory Redundancy Set"},
         {"InstanceID", CMPI_string, "QZX:VRK_MemoryRedundancySet:001"},
         {"OperatingSpeed", CMPI_uint32, "2133"},
         {"AvailableMemory", CMPI_uint32, "81920"},
         {"TotalMemory", CMPI_uint32, "81920"},
         {"ConfigurationsAvailable", CMPI_stringA, "{Advanced ECC,Online Spare,Mirroring Intra Socket}"},
         {"TargetConfigurations", CMPI_stringA, "{Advanced ECC}"},
         {"TargetConfiguration", CMPI_string, "Advanced ECC"},
         {"RedundancyStatus", CMPI_uint16, "2"},
         {"CurrentConfiguration", CMPI_string, "Advanced ECC"},
         {"CurrentConfigurations", CMPI_stringA, "{Advanced ECC}"},
         {"TypeOfSet", CMPI_uint16A, "{1}"},
         {"OtherTypeOfSet", CMPI_stringA, "{Advanced ECC}"},
         {"OperatingVoltage", CMPI_uint32, "1200"}});

    // Fetched by its path rather than enumerated. ProviderStartedHostname has to equal the host
    // name read from the session at the top of the test.
    const auto autoStart = s.get(s.autoStartPath());
    expectExactProperties(autoStart, {{"ProviderName", CMPI_string, "VRKMemory"},
                                      {"WorkerMethodNameSpace", CMPI_string, "root/qzx"},
                                      {"WorkerPollInterval", CMPI_uint16, "30"},
                                      {"WorkerPollIntervalStagger", CMPI_uint16, "6"},
                                      {"ProviderStartedHostname", CMPI_string, host}});
}

// How many instances of each association the standard server has, and the
// roles in key order.
TEST(MemoryClasses, StandardServerAssociations) {
    MemorySession s;
    // The counts follow from two boards, eight sockets and two modules: 8 for the associations
    // with one link per socket, 2 for those with one per module. The row with count 0 has empty
    // roles, which are never compared because it has no links.
    const struct {
        const char* cls;
        std::size_t count;
        const char* roles;
    } rows[] = {{"VRK_SystemMemory", 1, "GroupComponent PartComponent"},
                {"VRK_HostedMemoryCollection", 1, "Antecedent Dependent"},
                {"VRK_HostedMemoryRedundancySet", 1, "OwningElement OwnedElement"},
                {"VRK_MemberOfMemoryCollection", 4, "Collection Member"},
                {"VRK_MemberOfMemoryRedundancySet", 2, "Collection Member"},
                {"VRK_SystemMemoryBoard", 2, "GroupComponent PartComponent"},
                {"VRK_SystemMemoryBoardSlot", 2, "GroupComponent PartComponent"},
                {"VRK_MemoryBoardInSlot", 2, "Antecedent Dependent"},
                {"VRK_MemoryBoardSlotElementLocation", 2, "PhysicalLocation Element"},
                {"VRK_MemoryModuleSlotOnBoard", 8, "GroupComponent PartComponent"},
                {"VRK_MemoryModuleSlotElementLocation", 8, "PhysicalLocation Element"},
                {"VRK_MemoryModuleOnBoard", 2, "GroupComponent PartComponent"},
                {"VRK_MemoryModuleInSlot", 2, "Antecedent Dependent"},
                {"VRK_RealizesMemoryModule", 2, "Dependent Antecedent"},
                {"VRK_SystemMemoryModule", 2, "GroupComponent PartComponent"},
                {"VRK_SystemMemoryModuleSlot", 0, ""}};
    // Keeps the table in step with the list of association classes, 16 entries each; only the
    // sizes are compared.
    ASSERT_EQ(std::size(rows), associationClasses.size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cls);
        const auto links = vrktest::expectEnumerationAgrees(s, row.cls);
        ASSERT_EQ(links.size(), row.count);
        // Goes beyond the enumeration: the same links have to be found when starting from either
        // of their ends.
        vrktest::expectAssociationFromBothEnds(s, row.cls);
        for (const CimObject& link : links) {
            std::vector<std::string> roles;
            // Reads the property names by index, because their order is part of what is tested. As
            // the joined names must equal the row's text, an instance may hold its two references
            // and no other property.
            for (unsigned i = 0; i < link.instance().getPropertyCount(); ++i) {
                CmpiCpp::CmpiName name;
                link.instance().getPropertyAt(i, &name);
                roles.push_back(name.str());
            }
            EXPECT_EQ(texts(roles), row.roles);
        }
    }

    // The module in processor 1's DIMM 4: its five associations, with the
    // chassis and the extent fetched through the host.
    const auto module = s.get(s.tagged("VRK_MemoryModule", "QZX:VRK_MemoryModule:1-04"));
    std::vector<std::string> classes;
    for (const CimObject& far : s.associators(module.path()))
        classes.push_back(far.path().getClassName().str());
    // Sorted so that the comparison does not depend on the order in which the associations answer.
    std::sort(classes.begin(), classes.end());
    EXPECT_EQ(
        texts(classes),
        "VRK_ComputerSystemChassis VRK_Memory VRK_MemoryBoard VRK_MemoryCollection VRK_MemoryModuleSlot");
    const auto chassis = s.associators(module.path(), "VRK_SystemMemoryModule");
    // Narrowed to one association class, the module must lead to a single chassis; asserted
    // because chassis[0] is read next.
    ASSERT_EQ(chassis.size(), 1u);
    EXPECT_EQ(chassis[0].text("Tag"), "1");
    // The path reached through the association must be the one the chassis itself gives when
    // fetched directly.
    EXPECT_EQ(chassis[0].path().str(), s.get(s.chassisPath()).path().str());
    // One link for each of the five objects found above, so no object is reached twice and no link
    // lacks a far end.
    EXPECT_EQ(s.references(module.path()).size(), 5u);

    // The computer system's end: the extent, the collection and the set.
    std::vector<std::string> hosted;
    for (const char* assoc :
         {"VRK_SystemMemory", "VRK_HostedMemoryCollection", "VRK_HostedMemoryRedundancySet"}) {
        // Each of the three associations must lead from the computer system to exactly one object;
        // naming the association in the message shows which one failed.
        const auto far = s.associatorNames(s.computerSystemPath(), assoc);
        ASSERT_EQ(far.size(), 1u) << assoc;
        hosted.push_back(far[0]);
    }
    // The same link walked the other way, from the collection back to the computer system.
    const auto computerSystem = s.associators(s.collectionPath(), "VRK_HostedMemoryCollection");
    ASSERT_EQ(computerSystem.size(), 1u);
    EXPECT_EQ(computerSystem[0].path().getClassName().str(), "VRK_ComputerSystem");
    // From the set's side, the Collection end of a membership link must name the set itself. at(0)
    // throws if there is no link, where plain indexing would read past the end.
    EXPECT_EQ(
        endOf(s.references(s.redundancySetPath(), "VRK_MemberOfMemoryRedundancySet").at(0), "Collection"),
        s.get(s.redundancySetPath()).path().str());
    // Modules are members of the collection, not of the redundancy set.
    EXPECT_EQ(s.associatorNames(s.collectionPath(), "VRK_MemberOfMemoryCollection").size(), 4u);
    // The third argument restricts the result to modules, so a count of 0 shows that the set's two
    // members are something else.
    EXPECT_EQ(s.associatorNames(s.redundancySetPath(), "VRK_MemberOfMemoryRedundancySet", "VRK_MemoryModule")
                  .size(),
              0u);
}

// No instance of the chassis-to-socket association is ever made, so the
// plug-in's schema declares it by hand; what the class makes is held to it.
TEST(MemoryClasses, WhatNoServerShowsIsDeclaredByHand) {
    MemorySession s;
    // The link below is constructed in the test itself and not by the provider, so the broker is
    // set here before the provider classes are used.
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("MemoryClassesTest");
    // Any socket path will do for the Element under test, so the first one enumerated is taken;
    // the chassis comes before it, as the constructor expects.
    VRK::VRK_SystemMemoryModuleSlot link(logger, "root/qzx", s.chassisPath(),
                                         s.enumerate("VRK_MemoryModuleSlot").at(0).path());
    vrktest::expectDeclaredByItsClass(s, link.getInstance());
}

TEST(MemoryClasses, PartitionableServer) {
    // Names the other simulated server; the tests above use the session's default one.
    MemorySession s("partitionable");
    for (const std::string& cls : elementClasses) vrktest::expectEnumerationAgrees(s, cls);
    const auto boards = s.enumerate("VRK_MemoryBoard");
    // The last number of a tag runs from 1 to 4 over the whole server. The third is 1 for the
    // first two boards and 2 for the others, in line with the cells checked further down.
    EXPECT_EQ(
        texts(memplugin::tags(boards)),
        "QZX:VRK_MemoryBoard:1-0-1-1 QZX:VRK_MemoryBoard:1-0-1-2 QZX:VRK_MemoryBoard:1-0-2-3 QZX:VRK_MemoryBoard:1-0-2-4");
    EXPECT_EQ(s.enumerate("VRK_MemoryBoardSlot").size(), 4u);
    // Four boards of 12 sockets make 48, and each socket has a location of its own.
    EXPECT_EQ(s.names("VRK_MemoryModuleSlot").size(), 48u);
    EXPECT_EQ(s.names("VRK_MemoryModuleSlotLocation").size(), 48u);
    // Three boards are full and the fourth is empty: 12 + 12 + 12 + 0 is 36.
    EXPECT_EQ(s.names("VRK_MemoryModule").size(), 36u);
    // Four more than the 36 modules, which is the number of boards; on the standard server the
    // count of 4 is likewise two modules and two more.
    EXPECT_EQ(s.names("VRK_MemberOfMemoryCollection").size(), 40u);
    EXPECT_EQ(s.names("VRK_SystemMemoryModuleSlot").size(), 0u);

    // The chassis of each board and module is its cell's: boards 1 and 2
    // in cell 1, boards 3 and 4 in cell 2.
    std::vector<std::string> boardChassis;
    for (const CimObject& board : boards) {
        const auto chassis = s.associators(board.path(), "VRK_SystemMemoryBoard");
        ASSERT_EQ(chassis.size(), 1u);
        boardChassis.push_back(chassis[0].text("Tag"));
    }
    // The answer follows the order of the boards, so this pins each board to its chassis and not
    // just the totals.
    EXPECT_EQ(texts(boardChassis), "1 1 2 2");
    std::vector<std::string> moduleChassis;
    for (const CimObject& link : s.enumerate("VRK_SystemMemoryModule"))
        moduleChassis.push_back(
            CmpiCpp::CmpiObjectPath(link.instance().getProperty("GroupComponent")).getKey("Tag").str());
    // Both boards of cell 1 are full, giving 24 modules. Cell 2 has one full and one empty board,
    // giving 12.
    EXPECT_EQ(std::count(moduleChassis.begin(), moduleChassis.end(), "1"), 24);
    EXPECT_EQ(std::count(moduleChassis.begin(), moduleChassis.end(), "2"), 12);
    for (const char* cls : {"VRK_SystemMemoryBoard", "VRK_MemoryModuleSlotOnBoard", "VRK_MemoryModuleInSlot"})
        vrktest::expectAssociationFromBothEnds(s, cls);

    // Each socket of a board, empty or not, and each module has a name and
    // a Tag of its own: the socket number of its DIMM.
    const std::vector<std::size_t> modulesOnBoard = {12, 12, 12, 0};
    // modulesOnBoard is read with the same index as boards, so its four counts rely on the
    // enumeration order checked above.
    for (std::size_t b = 0; b < boards.size(); ++b) {
        SCOPED_TRACE(boards[b].text("Tag"));
        const auto sockets = s.associators(boards[b].path(), "VRK_MemoryModuleSlotOnBoard");
        const auto modules = s.associators(boards[b].path(), "VRK_MemoryModuleOnBoard");
        // The count of sockets is the same for a board without modules, such as the fourth,
        // because empty sockets have instances too.
        ASSERT_EQ(sockets.size(), 12u);
        EXPECT_EQ(modules.size(), modulesOnBoard[b]);
        for (const auto* group : {&sockets, &modules})
            for (const char* property : {"Name", "Tag"}) {
                const std::vector<std::string> values = vrktest::propertyTexts(*group, property);
                // A set drops duplicates, so the sizes match only if all values differ. For the
                // board without modules both sizes are 0 and the check holds.
                EXPECT_EQ(std::set<std::string>(values.begin(), values.end()).size(), values.size())
                    << property;
            }
        std::set<int> numbers;
        for (const CimObject& socket : sockets) {
            const int number = std::stoi(socket.text("Number"));
            numbers.insert(number);
            // Room for three hexadecimal digits and the terminating null. The numbers checked here
            // go up to 12, so one digit is used, and snprintf would cut a longer text rather than
            // overrun.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%X", number);
            // The name shows the socket number in hexadecimal while the Number property is
            // decimal: socket 10 reads "Socket=A" and socket 12 "Socket=C". rfind with position 0
            // gives 0 only when the name starts with this text, so the board part after it is left
            // open.
            EXPECT_EQ(socket.text("Name").rfind(
                          "Memory Module Socket=" + std::string(hex) + " on ProcessorBoard=", 0),
                      0u)
                << socket.text("Name");
        }
        // With exactly 12 sockets on the board, equality with this set means that each number from
        // 1 to 12 occurs once.
        EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    }
}

TEST(MemoryClasses, RequestsTheProviderRefuses) {
    MemorySession s;
    const auto module = s.enumerate("VRK_MemoryModule").at(0).path();
    // The tag is well formed, but the server has modules only at 1-01 and 1-04. The expected code
    // 6 is CMPI's code for an object that was not found.
    EXPECT_EQ(vrktest::failureCode([&] { s.get(s.tagged("VRK_MemoryModule", "QZX:VRK_MemoryModule:9-09")); }),
              6);
    // A filter on the role makes all three kinds of request fail with 7, CMPI's code for something
    // not supported, instead of being ignored or giving an empty answer.
    vrkcimom::AssocFilter role;
    role.role = "GroupComponent";
    EXPECT_EQ(vrktest::failureCode([&] { s.host().associators(module.toCMPI(), role); }), 7);
    EXPECT_EQ(vrktest::failureCode([&] { s.host().associatorNames(module.toCMPI(), role); }), 7);
    EXPECT_EQ(vrktest::failureCode([&] { s.host().references(module.toCMPI(), role); }), 7);
    // The role at the far end is refused in the same way, here tried with associatorNames alone.
    vrkcimom::AssocFilter resultRole;
    resultRole.resultRole = "PartComponent";
    EXPECT_EQ(vrktest::failureCode([&] { s.host().associatorNames(module.toCMPI(), resultRole); }), 7);
    // An unknown method returns 1 and changes nothing.
    const auto before = s.names("VRK_MemoryModule");
    EXPECT_EQ(s.invoke(s.autoStartPath(), "NoSuchMethod"), 1u);
    // Compares the complete list of names, order included, with the one taken before the call.
    EXPECT_EQ(s.names("VRK_MemoryModule"), before);
}
