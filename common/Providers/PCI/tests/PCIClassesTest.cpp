// The PCI plug-in's classes on the two built-in servers, through the host:
// property tables with their CIM types, counts, every association from
// both ends, the references other plug-ins and the fixtures make to PCI
// functions, and the answers to bad requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "CimPropertyTable.h"
#include "PCIInstallFiles.h"
#include "PCISession.h"
#include "SessionChecks.h"
#include "SimState.h"

using namespace pcitest;
using vrktest::absent;
using vrktest::CimPropertyTable;
using vrktest::failureCode;

namespace {

// The host name the default session is expected to report in SystemName.
const std::string standardHost = "vrk-sim-standard";

// Builds the key independently of VRK_PCIDevice, in segment 0. Bus is hexadecimal and device
// decimal, so deviceID(0x1a, 12, 3) ends in "0000:1a:12.3".
std::string deviceID(int bus, int device, int function) {
    char text[64];
    std::snprintf(text, sizeof text, "QZX:VRK_PCIDevice:%04x:%02x:%02d.%d", 0, bus, device, function);
    return text;
}

// Returns the first match or null. The pointer goes into the caller's vector, so that vector must
// outlive it, and callers check for null before they use it.
const CimObject* findBy(const std::vector<CimObject>& objects, const std::string& property,
                        const std::string& value) {
    for (const CimObject& o : objects)
        if (o.text(property) == value) return &o;
    return nullptr;
}

// Keeps the order of the objects, so a comparison with a list checks the order of enumeration as
// well as the content.
std::vector<std::string> values(const std::vector<CimObject>& objects, const std::string& property) {
    std::vector<std::string> result;
    for (const CimObject& o : objects) result.push_back(o.text(property));
    return result;
}

using Strings = std::vector<std::string>;

}  // namespace

// Follows one example of each kind through its full property table: a function, a card, a slot and
// a slot location.
TEST(PCIClasses, StandardFunctionCardSlotAndLocation) {
    PCISession s;
    const auto devices = s.enumerate("VRK_PCIDevice");
    // The key is written out here instead of being built by deviceID(), so the format is also
    // checked against a literal.
    const CimObject* fc = findBy(devices, "DeviceID", "QZX:VRK_PCIDevice:0000:05:00.1");
    ASSERT_NE(fc, nullptr);
    const std::string product = "Corvane Storage 16Gb Fibre Channel Host Adapter(10)";
    // Values are compared as text, with numbers in decimal: the vendor 4319 is 0x10DF and the
    // device 57856 is 0xE200.
    const CimPropertyTable function = {
        {"CreationClassName", CMPI_string, "VRK_PCIDevice"},
        {"SystemName", CMPI_string, standardHost},
        {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
        {"DomainNumber", CMPI_uint16, "0"},
        {"BusNumber", CMPI_uint8, "5"},
        {"DeviceNumber", CMPI_uint8, "0"},
        {"FunctionNumber", CMPI_uint8, "1"},
        {"DeviceID", CMPI_string, "QZX:VRK_PCIDevice:0000:05:00.1"},
        {"Name", CMPI_string, "0000:05:00.1- " + product},
        {"ElementName", CMPI_string, "0000:05:00.1- " + product},
        {"Caption", CMPI_string, product},
        {"Description", CMPI_string, product},
        {"EnabledDefault", CMPI_uint16, "2"},
        {"EnabledState", CMPI_uint16, "5"},
        {"RequestedState", CMPI_uint16, "12"},
        {"PCIDeviceID", CMPI_uint16, "57856"},
        {"VendorID", CMPI_uint16, "4319"},
        {"ClassCode", CMPI_uint8, "12"},
        {"SubClassCode", CMPI_uint8, "4"},
        {"Revision", CMPI_uint8, "16"},
        {"RevisionID", CMPI_uint8, "16"},
        {"CacheLineSize", CMPI_uint8, "16"},
        {"SubsystemID", CMPI_uint16, "57984"},
        {"SubsystemVendorID", CMPI_uint16, "4319"},
        {"Capabilities", CMPI_uint16A, "{6,7,10,13,15}"},
        {"CapabilityDescriptions", CMPI_stringA,
         "{PCI Power Management Supported,Message Signaled Interrupts Supported,Vital Product Data Supported,Supports PCI Express,Supports PCI Express Gen3}"},
    };
    vrktest::expectCimProperties(fc->instance(), function);
    // The table check accepts an instance with more properties than are listed, as the short table
    // for the plain function below shows. The count closes that gap: an added property fails here.
    EXPECT_EQ(fc->instance().getPropertyCount(), function.size());
    // The path every other plug-in builds for the function finds it.
    vrktest::expectCimProperties(s.get(s.devicePath("QZX:VRK_PCIDevice:0000:05:00.1")).instance(), function);
    // A function without a capability list still has the status bits
    // (66 MHz and fast back-to-back).
    const CimObject* plain = findBy(devices, "DeviceID", deviceID(8, 0, 0));
    ASSERT_NE(plain, nullptr);
    // A partial table: only the two capability properties matter for this function, so no count is
    // checked.
    vrktest::expectCimProperties(plain->instance(),
                                 {{"Capabilities", CMPI_uint16A, "{2,4}"},
                                  {"CapabilityDescriptions", CMPI_stringA,
                                   "{Supports 66MHz,Supports Fast Back-to-Back Transactions}"}});

    const auto cards = s.enumerate("VRK_PCICard");
    // Cards are numbered from 1 in the order they were made. This must stop the test on failure,
    // because cards[2] is read below.
    ASSERT_EQ(values(cards, "Tag"), (Strings{"PCI Card 1", "PCI Card 2", "PCI Card 3", "PCI Card 4"}));
    const CimPropertyTable card = {
        {"CreationClassName", CMPI_string, "VRK_PCICard"},
        {"Name", CMPI_string, "PCI Card 3"},
        {"Caption", CMPI_string, "PCI Card 3"},
        {"ElementName", CMPI_string, "PCI Card 3"},
        {"Description", CMPI_string, "PCI Card 3"},
        {"Tag", CMPI_string, "PCI Card 3"},
        {"RemovalConditions", CMPI_uint16, "2"},
        {"PackageType", CMPI_uint16, "9"},
        {"VendorCompatibilityStrings", CMPI_stringA, "{QZX:PCICard}"},
        {"HostingBoard", CMPI_boolean, "false"},
    };
    vrktest::expectCimProperties(cards[2].instance(), card);
    EXPECT_EQ(cards[2].instance().getPropertyCount(), card.size());
    // The two keys are CreationClassName and Tag.
    EXPECT_EQ(cards[2].path().getKeyCount(), 2u);

    const auto slots = s.enumerate("VRK_PCISlot");
    // Stops the test on a mismatch, since slots[0] and slots[1] are read below.
    ASSERT_EQ(values(slots, "Number"), (Strings{"1", "2", "3", "4"}));
    // ConnectorDescription is expected because type 1 is PCI_CONNECTOR_OTHER here, and it repeats
    // the pinout text. A slot with another type would have one property fewer.
    const CimPropertyTable slot = {
        {"Caption", CMPI_string, "PCI Slot=2"},
        {"Name", CMPI_string, "PCI Slot=2"},
        {"Description", CMPI_string, "PCI Slot=2"},
        {"ElementName", CMPI_string, "PCI Slot=2"},
        {"CreationClassName", CMPI_string, "VRK_PCISlot"},
        {"Tag", CMPI_string, "QZX:VRK_PCISlot:2"},
        {"Number", CMPI_uint16, "2"},
        {"PoweredOn", CMPI_boolean, "true"},
        {"ConnectorLayout", CMPI_uint16, "7"},
        {"ConnectorPinout", CMPI_string, "PCI Express Gen2"},
        {"ConnectorType", CMPI_uint16A, "{1}"},
        {"ConnectorDescription", CMPI_string, "PCI Express Gen2"},
        {"SupportsHotPlug", CMPI_boolean, "false"},
        {"VendorCompatibilityStrings", CMPI_stringA, "{QZX:PCISlot}"},
    };
    vrktest::expectCimProperties(slots[1].instance(), slot);
    EXPECT_EQ(slots[1].instance().getPropertyCount(), slot.size());
    // Slot 1 is hot-pluggable (SMBIOS characteristics 2, bit 1).
    EXPECT_EQ(slots[0].text("SupportsHotPlug"), "true");

    const auto locations = s.enumerate("VRK_PCISlotLocation");
    ASSERT_EQ(locations.size(), 4u);
    // The one location tuple explains most of the table: byte 2 of 85FF02FFFFFFFFFF is 02, which
    // returns as the 2 in Name, in the Slot=2 texts and in LocationInformation.
    const CimPropertyTable location = {
        {"Name", CMPI_string, "QZX:VRK_PCISlotLocation:2"},
        {"PhysicalPosition", CMPI_string, "85FF02FFFFFFFFFF"},
        {"Caption", CMPI_string, "PCI Slot Location Slot=2"},
        {"ElementName", CMPI_string, "PCI Slot Location Slot=2"},
        {"Description", CMPI_string, "PCI Slot Location Slot=2"},
        {"ElementLocationTag", CMPI_string, "PCI Slot Location Slot=2"},
        {"ElementLocationTagDesc", CMPI_uint16, "0"},
        {"LocationInformation", CMPI_stringA, "{2}"},
        {"LocationInfoDesc", CMPI_uint16A, "{3}"},
    };
    vrktest::expectCimProperties(locations[1].instance(), location);
    EXPECT_EQ(locations[1].instance().getPropertyCount(), location.size());
}

// Walks the chain from slot to card to function and back, then the links to the location, the
// chassis and the computer system.
TEST(PCIClasses, StandardAssociationsFromBothEnds) {
    PCISession s;
    const auto slots = s.enumerate("VRK_PCISlot");
    const auto cards = s.enumerate("VRK_PCICard");
    // The loop indexes slots, cards and functionsOf with the same i, so both sizes must be 4
    // before it starts.
    ASSERT_EQ(slots.size(), 4u);
    ASSERT_EQ(cards.size(), 4u);
    // The functions expected on cards 1 to 4, in order. Buses 5 and 6 carry two functions that
    // share one card, which makes 1 + 2 + 2 + 1 = 6 links between cards and functions.
    const Strings functionsOf[] = {{deviceID(4, 0, 0)},
                                   {deviceID(5, 0, 0), deviceID(5, 0, 1)},
                                   {deviceID(6, 0, 0), deviceID(6, 0, 1)},
                                   {deviceID(8, 0, 0)}};
    for (int i = 0; i < 4; ++i) {
        // Adds the index to any failure message inside the loop.
        SCOPED_TRACE(i);
        // Slot i+1 holds card i+1, which realises the slot's functions.
        EXPECT_EQ(s.associatorNames(slots[i].path(), "VRK_PCICardInSlot"), (Strings{cards[i].path().str()}));
        EXPECT_EQ(s.associatorNames(cards[i].path(), "VRK_PCICardInSlot"), (Strings{slots[i].path().str()}));
        // The functions must come back in the order of the table, not merely as the same set.
        EXPECT_EQ(values(s.associators(cards[i].path(), "VRK_RealizesPCIDevice"), "DeviceID"),
                  functionsOf[i]);
        // The way back: each function must name exactly one card, the one it was listed under.
        for (const std::string& id : functionsOf[i])
            EXPECT_EQ(s.associatorNames(s.devicePath(id), "VRK_RealizesPCIDevice"),
                      (Strings{cards[i].path().str()}));

        const auto where = s.associators(slots[i].path(), "VRK_PCISlotElementLocation");
        ASSERT_EQ(where.size(), 1u);
        // substr(4) drops "PCI " from the slot's caption: "PCI Slot=2" leaves "Slot=2", and the
        // location's tag is then "PCI Slot Location Slot=2".
        EXPECT_EQ(where[0].text("ElementLocationTag"),
                  "PCI Slot Location " + slots[i].text("Caption").substr(4));
        EXPECT_EQ(s.associatorNames(where[0].path(), "VRK_PCISlotElementLocation"),
                  (Strings{slots[i].path().str()}));

        // The chassis holds the slot; the base server answers for the chassis.
        const auto chassis = s.associators(slots[i].path(), "VRK_SystemPCISlot");
        // Exactly one chassis; chassis[0] is read next, so a wrong size must stop the test.
        ASSERT_EQ(chassis.size(), 1u);
        EXPECT_EQ(chassis[0].text("Tag"), "1");
        EXPECT_EQ(chassis[0].path().getClassName().str(), "VRK_ComputerSystemChassis");
    }
    // An embedded function has no card, but belongs to the computer system.
    const CmpiCpp::CmpiObjectPath embedded = s.devicePath(deviceID(3, 0, 0));
    // Having no card is an empty answer, not an error.
    EXPECT_TRUE(s.associatorNames(embedded, "VRK_RealizesPCIDevice").empty());
    const auto system = s.associators(embedded, "VRK_SystemPCIDevice");
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0].path().getClassName().str(), "VRK_ComputerSystem");
    // The computer system must reach as many functions as are enumerated, embedded ones included,
    // so a function without a system link would show here.
    EXPECT_EQ(s.associatorNames(s.computerSystemPath(), "VRK_SystemPCIDevice").size(),
              s.names("VRK_PCIDevice").size());
    const auto chassisPath = s.enumerate("VRK_ComputerSystemChassis").at(0).path();
    EXPECT_EQ(s.associatorNames(chassisPath, "VRK_SystemPCISlot").size(), 4u);
    // References name the association instances; their keys come in the
    // order of the class (the function before its card).
    const auto realizes = s.references(s.devicePath(deviceID(5, 0, 1)), "VRK_RealizesPCIDevice");
    // The function has one card, hence one association instance to look into.
    ASSERT_EQ(realizes.size(), 1u);
    CmpiCpp::CmpiName first;
    // Clients may read keys by position, so the order is checked at index 0, first in the path and
    // then in the instance.
    realizes[0].path().getKeyAt(0, &first);
    EXPECT_EQ(first.str(), "Dependent");
    realizes[0].instance().getPropertyAt(0, &first);
    EXPECT_EQ(first.str(), "Dependent");
    // The instance consists of its two ends and nothing more.
    EXPECT_EQ(realizes[0].instance().getPropertyCount(), 2u);
    const auto located = s.enumerate("VRK_PCISlotElementLocation");
    ASSERT_EQ(located.size(), 4u);
    // Here the location leads, although the association's constructor takes the slot first.
    located[0].path().getKeyAt(0, &first);
    EXPECT_EQ(first.str(), "PhysicalLocation");
}

// On this server the location tuples carry more than the slot number, and slots of different
// blades belong to different chassis.
TEST(PCIClasses, PartitionableSlotsNameTheChassisOfTheirBlade) {
    PCISession s("partitionable");
    const auto slots = s.enumerate("VRK_PCISlot");
    // The slot of SMBIOS type 9 (1/2/0/0/4) is not published.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(values(slots, "Number"), (Strings{"1", "2", "3"}));
    // The blade of each slot in enumeration order: byte 5 of the positions checked below is 01, 01
    // and 02.
    const std::string blades[] = {"1", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto chassis = s.associatorNames(slots[i].path(), "VRK_SystemPCISlot");
        ASSERT_EQ(chassis.size(), 1u);
        // The quotes belong to the searched text, so that Tag="1" does not match a tag such as
        // "10".
        EXPECT_NE(chassis[0].find("Tag=\"" + blades[i] + "\""), std::string::npos) << chassis[0];
    }
    // The designations enclosure/blade/root complex/root port/slot.
    EXPECT_EQ(values(slots, "Caption"),
              (Strings{"PCI Slot=1 Bay=0 Blade=1 Enclosure=1", "PCI Mezzanine=2 Bay=0 Blade=1 Enclosure=1",
                       "PCI Mezzanine=3 Bay=0 Blade=2 Enclosure=1"}));
    const auto locations = s.enumerate("VRK_PCISlotLocation");
    // Two digits a byte: in 83FF010301010001 byte 2 is slot 1, byte 3 root port 3, byte 4 root
    // complex 1, byte 5 blade 1 and byte 7 enclosure 1.
    EXPECT_EQ(values(locations, "PhysicalPosition"),
              (Strings{"83FF010301010001", "84FF020501010001", "84FF030701020001"}));
    // Bytes 2 to 7 of the positions above in decimal: 84FF030701020001 gives 3, 7, 1, 2, 0, 1.
    EXPECT_EQ(values(locations, "LocationInformation"),
              (Strings{"{1,3,1,1,0,1}", "{2,5,1,1,0,1}", "{3,7,1,2,0,1}"}));
    // The functions of one slot share a card; their locations name the slot
    // number only, so no card is matched to a slot's five numbers.
    EXPECT_EQ(values(s.enumerate("VRK_PCICard"), "Tag"), (Strings{"PCI Card 1", "PCI Card 2", "PCI Card 3"}));
    EXPECT_TRUE(s.names("VRK_PCICardInSlot").empty());
}

// Every class enumerates, each instance is got by its own path with the
// same properties, and every association answers from both of its ends.
class PCIEveryClass : public ::testing::TestWithParam<const char*> {};

// The test parameter is the name of the server that the session loads.
TEST_P(PCIEveryClass, EnumeratesGetsAndAssociates) {
    struct Count {
        const char* cls;
        size_t standard, partitionable;
    };
    // The numbers depend on one another. VRK_SystemPCIDevice equals VRK_PCIDevice, since a
    // function has one link to the system. VRK_RealizesPCIDevice counts the functions on cards: 6
    // of 24 on the standard server, and 4 of 10 on the partitionable one, where 3 cards hold them
    // and so one card has two. A new function in the simulated data changes several rows.
    const Count counts[] = {
        {"VRK_PCIDevice", 24, 10},       {"VRK_PCICard", 4, 3},
        {"VRK_PCISlot", 4, 3},           {"VRK_PCISlotLocation", 4, 3},
        {"VRK_RealizesPCIDevice", 6, 4}, {"VRK_SystemPCIDevice", 24, 10},
        {"VRK_PCICardInSlot", 4, 0},     {"VRK_PCISlotElementLocation", 4, 3},
        {"VRK_SystemPCISlot", 4, 3},
    };
    // Made a std::string first: comparing the const char* parameter with the literal would compare
    // addresses.
    const bool standard = std::string(GetParam()) == "standard";
    PCISession s(GetParam());
    // The helper hands back what it enumerated, so agreement and count are checked in one step,
    // and the class name is printed on a mismatch.
    for (const Count& c : counts)
        EXPECT_EQ(vrktest::expectEnumerationAgrees(s, c.cls).size(), standard ? c.standard : c.partitionable)
            << c.cls;
    // Each association instance: both ends find each other through it.
    for (const char* assoc : {"VRK_RealizesPCIDevice", "VRK_SystemPCIDevice", "VRK_PCICardInSlot",
                              "VRK_PCISlotElementLocation", "VRK_SystemPCISlot"})
        vrktest::expectAssociationFromBothEnds(s, assoc);
}

// Every PCI function another plug-in's simulated device names (the
// management processor's functions, the NIC list, the Fibre Channel, array
// and later states: every "pci" member of the server's documents) is
// published, under the key the other plug-ins build.
TEST_P(PCIEveryClass, EveryFunctionTheFixturesNameIsPublished) {
    PCISession s(GetParam());
    // A set, because several documents may name the same function; it is then checked once.
    std::set<std::string> named;
    // The segment is not passed on, as deviceID() writes segment 0.
    auto addAddress = [&](int bus, int device, int function) {
        named.insert(deviceID(bus, device, function));
    };
    // A std::function, because the walk calls itself and a lambda held in an auto variable could
    // not. isPci tells whether the value stood under a "pci" key and must therefore be read as an
    // address.
    std::function<void(const vrksim::json&, bool)> walk = [&](const vrksim::json& value, bool isPci) {
        if (isPci) {
            VRK::pci::PCIAddress a;
            // Tries the written forms in turn: a text, four numbers, a list of addresses, an
            // object. The order matters, since four numbers and a list are both arrays.
            if (value.is_string() && VRK::pci::parsePCIAddress(value.get<std::string>(), a)) {
                addAddress(a.bus, a.device, a.function);
            } else if (value.is_array() && value.size() == 4 && value[0].is_number()) {
                // The first number is skipped: [0, 5, 0, 1] becomes bus 5, device 0, function 1.
                addAddress(value[1], value[2], value[3]);
            } else if (value.is_array()) {
                // Reached by arrays that do not start with a number or do not have four entries.
                // Its entries are addresses themselves, so isPci stays true.
                for (const auto& v : value) walk(v, true);
            } else if (value.is_object() && value.contains("bus")) {
                addAddress(value["bus"], value["device"], value["function"]);
            } else {
                // A form the walk does not know fails the test instead of dropping out of the
                // comparison unnoticed; the walk then goes on.
                ADD_FAILURE() << "unreadable PCI reference " << value.dump();
            }
            // An address has been dealt with in full, so its members are not searched for further
            // "pci" keys.
            return;
        }
        // Each member is judged by its own key, at any depth; a "pci" member is read as an address
        // and the others are searched further.
        if (value.is_object())
            for (auto it = value.begin(); it != value.end(); ++it) walk(it.value(), it.key() == "pci");
        else if (value.is_array())
            for (const auto& v : value) walk(v, false);
    };
    for (const auto& file : std::filesystem::directory_iterator(s.root() + "/sim")) {
        // pci.json is passed over, so that the names come from the other simulated documents. The
        // order in which the directory is read does not matter, as the names go into a set.
        if (file.path().extension() != ".json" || file.path().filename() == "pci.json") continue;
        walk(vrksim::json::parse(std::ifstream(file.path())), false);
    }
    std::ifstream nicFile(s.root() + "/opt/qze/qze-vrk/niclist.txt");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string nics((std::istreambuf_iterator<char>(nicFile)), std::istreambuf_iterator<char>());
    for (const auto& nic : VRK::pci::parseNICList(nics))
        addAddress(nic.where.bus, nic.where.device, nic.where.function);
    // Without a single name the loop below would pass without checking anything.
    ASSERT_FALSE(named.empty());

    std::set<std::string> published;
    for (const CimObject& d : s.enumerate("VRK_PCIDevice")) published.insert(d.text("DeviceID"));
    // Two separate checks: the function appears in the enumeration, and a get by the key other
    // plug-ins build succeeds, which failureCode reports as 0.
    for (const std::string& id : named) {
        EXPECT_TRUE(published.count(id)) << id << " is named but not published";
        EXPECT_EQ(failureCode([&] { s.get(s.devicePath(id)); }), 0) << id;
    }
}

// Runs both parameterised tests once per server. The strings must stay in step with the comparison
// with "standard" that chooses the column of expected counts.
INSTANTIATE_TEST_SUITE_P(Servers, PCIEveryClass, ::testing::Values("standard", "partitionable"));

// Starts from the controller and follows VRK_MPControllerPCIDevice, so it shows that a reference
// built outside these PCI classes leads to a published function.
TEST(PCIClasses, ManagementProcessorFunctionsAreReachable) {
    PCISession s;
    const auto controllers = s.enumerate("VRK_ManagementController");
    // One controller is expected, and controllers[0] is read next.
    ASSERT_EQ(controllers.size(), 1u);
    const auto functions = s.associators(controllers[0].path(), "VRK_MPControllerPCIDevice");
    EXPECT_EQ(values(functions, "DeviceID"), (Strings{deviceID(1, 0, 2), deviceID(1, 0, 4)}));
    // The far end must be the PCI provider's own class, not merely an object with a matching
    // DeviceID.
    for (const CimObject& f : functions) EXPECT_EQ(f.path().getClassName().str(), "VRK_PCIDevice");
}

TEST(PCIClasses, BadRequestsChangeNothing) {
    PCISession s;
    // The paths before the bad requests, compared with a second enumeration at the end.
    const auto before = vrktest::pathTexts(s.enumerate("VRK_PCIDevice"));
    // A well-formed key, "0000:1a:12.3", for a function the server does not have.
    EXPECT_EQ(failureCode([&] { s.get(s.devicePath(deviceID(0x1a, 12, 3))); }), CMPI_RC_ERR_NOT_FOUND);
    // A key in the wrong form, without a segment, gets the same answer as an unknown function.
    EXPECT_EQ(failureCode([&] { s.get(s.devicePath("QZX:VRK_PCIDevice:00:05.0")); }), CMPI_RC_ERR_NOT_FOUND);
    CmpiCpp::CmpiObjectPath card = s.path("VRK_PCICard");
    card.addKey("CreationClassName", "VRK_PCICard");
    // One past the last card: the standard server has cards 1 to 4.
    card.addKey("Tag", "PCI Card 5");
    EXPECT_EQ(failureCode([&] { s.get(card); }), CMPI_RC_ERR_NOT_FOUND);

    // Any method but "PerformWork" returns 1.
    EXPECT_EQ(s.invoke(s.autoStartPath(), "Reset"), 1u);
    // The name begins with "PerformWork", so a comparison of the beginning alone would wrongly
    // accept it.
    EXPECT_EQ(s.invoke(s.autoStartPath(), "PerformWorkNow"), 1u);

    // A function that exists, so the refusals below concern the operation and not a missing
    // object.
    const CimObject device = s.get(s.devicePath(deviceID(5, 0, 0)));
    EXPECT_EQ(failureCode([&] { s.host().modifyInstance(device.raw.get()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(failureCode([&] { s.host().createInstance(device.raw.get()); }), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(failureCode([&] { s.host().deleteInstance(device.path().toCMPI()); }),
              CMPI_RC_ERR_NOT_SUPPORTED);
    // Compares the path texts in order, so a lost, added or moved function would show.
    EXPECT_EQ(vrktest::pathTexts(s.enumerate("VRK_PCIDevice")), before);
}

// Without the BMC the slots, the names of their locations and the links between them must still
// answer; the location instances must fail with a known code and text.
TEST(PCIClasses, SlotLocationsNeedTheBmcButTheirNamesDoNot) {
    PCISession s;
    // Set once the session exists, so the requests that follow run without a BMC.
    vrksim::set("bmc.reachable", false);
    const auto names = s.names("VRK_PCISlotLocation");
    ASSERT_EQ(names.size(), 4u);
    for (const CimObject& slot : s.enumerate("VRK_PCISlot")) {
        const auto where = s.associatorNames(slot.path(), "VRK_PCISlotElementLocation");
        ASSERT_EQ(where.size(), 1u);
    }
    // The location paths are taken from the association, whose instance holds them, because
    // reading the location instances is just what fails here.
    for (const CimObject& link : s.enumerate("VRK_PCISlotElementLocation")) {
        const CmpiCpp::CmpiObjectPath where(link.instance().getProperty("PhysicalLocation"));
        try {
            s.get(where);
            // Reached only when the get returns normally; without this line a success would go
            // unnoticed.
            ADD_FAILURE() << "the get succeeded";
        } catch (const vrkcimom::HostError& error) {
            // The code that VRK_PCISlotLocation::getInstance() throws, which must reach the client
            // unchanged.
            EXPECT_EQ(error.rc(), 100);
            // Searched for within the message, so text around it does not matter.
            EXPECT_NE(std::string(error.what())
                          .find("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc."),
                      std::string::npos)
                << error.what();
        }
    }
    // The failed gets must not have disturbed the provider: the slots still enumerate.
    EXPECT_EQ(s.enumerate("VRK_PCISlot").size(), 4u);
}
