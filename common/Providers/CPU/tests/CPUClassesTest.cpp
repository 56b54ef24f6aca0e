// The processor plug-in's classes on the two built-in servers, through the
// host: property tables, counts, the associations from both ends, and the
// answers to bad requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CPUSession.h"
#include "CimPropertyTable.h"
#include "SimState.h"

using namespace cpuplugin;

namespace {

// Shared by the processor, chip and location tables; cores and threads add their own name in
// brackets. Its numbers return as separate properties, such as Family 179 and Stepping 2.
const std::string description =
    "Manufacturer: Intel(R) Family: Xeon 2.5GHz (x86 Family 179 Model 63 Stepping 2)";
// The readable place of the standard server's processor. Captions put "Processor in " before it,
// and the chip's Tag holds it in brackets.
const std::string where = "CPUSocket=1 on System Mainboard";

// Exactly these properties, each of its CIM type and value.
void expectTable(const Object& object, const vrktest::CimPropertyTable& want) {
    vrktest::expectCimProperties(object.instance(), want);
    // The count rules out properties beyond the wanted ones, and the message prints what the
    // object really has when the numbers differ.
    EXPECT_EQ(object.instance().getPropertyCount(), want.size())
        << ::testing::PrintToString(object.properties());
}

// The name the standard server reports as SystemName for its processor and its caches.
std::string host() { return "vrk-sim-standard"; }

}  // namespace

TEST(CPUClasses, StandardProcessor) {
    CPUSession session;
    const auto processors = session.enumerate("VRK_Processor");
    // An assertion rather than an expectation, because the next statement reads element 0 and must
    // not run on an empty result.
    ASSERT_EQ(processors.size(), 1u);
    // Some values restate the description: CurrentClockSpeed 2500 goes with "2.5GHz", and Family
    // and Stepping repeat its 179 and 2. OperationalStatus {2} is paired with the text OK.
    expectTable(processors[0], {
                                   {"Caption", CMPI_string, "Processor in " + where},
                                   {"ElementName", CMPI_string, "Processor in " + where},
                                   {"Name", CMPI_string, "Processor in " + where},
                                   {"Description", CMPI_string, description},
                                   {"OperationalStatus", CMPI_uint16A, "{2}"},
                                   {"HealthState", CMPI_uint16, "5"},
                                   {"StatusDescriptions", CMPI_stringA, "{OK}"},
                                   {"EnabledState", CMPI_uint16, "2"},
                                   {"RequestedState", CMPI_uint16, "12"},
                                   {"EnabledDefault", CMPI_uint16, "2"},
                                   {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
                                   {"SystemName", CMPI_string, host()},
                                   {"CreationClassName", CMPI_string, "VRK_Processor"},
                                   {"DeviceID", CMPI_string, "Proc 1"},
                                   {"CPUStatus", CMPI_uint16, "1"},
                                   {"Family", CMPI_uint16, "179"},
                                   {"MaxClockSpeed", CMPI_uint32, "4800"},
                                   {"CurrentClockSpeed", CMPI_uint32, "2500"},
                                   {"DataWidth", CMPI_uint16, "64"},
                                   {"AddressWidth", CMPI_uint16, "64"},
                                   {"ExternalBusClockSpeed", CMPI_uint32, "100"},
                                   {"Characteristics", CMPI_uint16A, "{3,2}"},
                                   {"NumberOfEnabledCores", CMPI_uint16, "12"},
                                   {"Role", CMPI_string, "Central Processor"},
                                   {"Stepping", CMPI_string, "2"},
                                   {"UniqueID", CMPI_string, "Proc 1"},
                               });
    // The path a client builds finds the same instance.
    EXPECT_EQ(session.get(session.processorPath(1)).properties(), processors[0].properties());
}

TEST(CPUClasses, StandardCollectionFirmwareChipAndCapabilities) {
    CPUSession session;
    const auto collections = session.enumerate("VRK_ProcessorCollection");
    ASSERT_EQ(collections.size(), 1u);
    // One processor gives two entries in each array: the group value first, then the member.
    // Folding OK with a single OK member leaves OK, hence {2,2}.
    expectTable(collections[0], {{"InstanceID", CMPI_string, "QZX:VRK_ProcessorCollection-1"},
                                 {"Caption", CMPI_string, "Processor Package Collection"},
                                 {"ElementName", CMPI_string, "VRK_ProcessorCollection"},
                                 {"Description", CMPI_string,
                                  "A collection of processor packages with group aggregate status"},
                                 {"GroupOperationalStatus", CMPI_uint16A, "{2,2}"},
                                 {"GroupStatusDescriptions", CMPI_stringA, "{OK,OK}"}});

    const auto firmware = session.enumerate("VRK_SPSFirmware");
    ASSERT_EQ(firmware.size(), 1u);
    // These values are constants of the firmware class apart from VersionString, which depends on
    // the server: the partitionable one reports 4.0.2.5.
    expectTable(firmware[0], {{"InstanceID", CMPI_string, "QZX:VRK_SPSFirmware:0"},
                              {"Name", CMPI_string, "SPS firmware"},
                              {"Caption", CMPI_string, "SPS firmware"},
                              {"ElementName", CMPI_string, "SPS firmware"},
                              {"HealthState", CMPI_uint16, "5"},
                              {"Status", CMPI_string, "OK"},
                              {"OperationalStatus", CMPI_uint16A, "{2}"},
                              {"StatusDescriptions", CMPI_stringA, "{Status:OK}"},
                              {"Description", CMPI_string, "SPS firmware. Status:OK"},
                              {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
                              {"IdentityInfoValue", CMPI_stringA, "{QZX:,SPS}"},
                              {"VersionString", CMPI_string, "3.1.3.21.0"},
                              {"IsEntity", CMPI_boolean, "true"},
                              {"Manufacturer", CMPI_string, "Korvane Enterprise Company"},
                              {"Classifications", CMPI_uint16A, "{10}"},
                              {"ClassificationDescriptions", CMPI_stringA, "{SPS Firmware}"}});

    const auto chips = session.enumerate("VRK_ProcessorChip");
    ASSERT_EQ(chips.size(), 1u);
    // The full text is "Intel Xeon (CPUSocket=1 on System Mainboard)", so the chip's key depends
    // on the location text.
    const std::string tag = "Intel Xeon (" + where + ")";
    // Model, Version and ProcessorChipRevision are pieces of the description: "Model 63", "Model
    // 63 Stepping 2" and "Stepping 2".
    expectTable(chips[0], {{"Caption", CMPI_string, "Processor in " + where},
                           {"Name", CMPI_string, "Processor in " + where},
                           {"ElementName", CMPI_string, "Processor in " + where},
                           {"OperationalStatus", CMPI_uint16A, "{2}"},
                           {"HealthState", CMPI_uint16, "5"},
                           {"StatusDescriptions", CMPI_stringA, "{OK}"},
                           {"Tag", CMPI_string, tag},
                           {"Manufacturer", CMPI_string, "Intel"},
                           {"Description", CMPI_string, description},
                           {"Model", CMPI_string, "Model 63"},
                           {"Version", CMPI_string, "Model 63 Stepping 2"},
                           {"ProcessorChipRevision", CMPI_string, "Stepping 2"},
                           {"CreationClassName", CMPI_string, "VRK_ProcessorChip"},
                           {"PoweredOn", CMPI_boolean, "true"},
                           {"CanBeFRUed", CMPI_boolean, "true"},
                           {"RemovalConditions", CMPI_uint16, "3"}});
    // The key in the path must equal the Tag property, or a client could not find the chip again
    // from its properties.
    EXPECT_EQ(chips[0].path().getKey("Tag").str(), tag);

    const auto capabilities = session.enumerate("VRK_ProcessorCapabilities");
    ASSERT_EQ(capabilities.size(), 1u);
    // 24 threads are 12 cores with two threads each, the same counts the core and thread
    // enumerations must return. VirtualizationTechnologyStatus is true here because the BMC
    // answers; the test that cuts off the BMC expects false.
    expectTable(capabilities[0], {{"Caption", CMPI_string, "Processor Capabilities"},
                                  {"Description", CMPI_string, "Processor Capabilities"},
                                  {"ElementName", CMPI_string, "Processor Capabilities"},
                                  {"InstanceID", CMPI_string, "QZX:VRK_ProcessorCapabilities:1"},
                                  {"NumberOfProcessorCores", CMPI_uint16, "12"},
                                  {"NumberOfHardwareThreads", CMPI_uint16, "24"},
                                  {"ElementNameEditSupported", CMPI_boolean, "false"},
                                  {"VirtualizationTechnologyStatus", CMPI_boolean, "true"}});
}

TEST(CPUClasses, StandardCoresThreadsCachesAndLocation) {
    CPUSession session;
    const auto cores = session.enumerate("VRK_ProcessorCore");
    // Matches the processor's NumberOfEnabledCores, and it guards the access to element 1 below.
    ASSERT_EQ(cores.size(), 12u);
    // Cores are numbered from 1 and come in order, so index 1 is core 2. It reports Bootstrap true
    // because the flag belongs to the whole processor.
    expectTable(cores[1], {{"Caption", CMPI_string, "Processor:1 Core:2"},
                           {"ElementName", CMPI_string, "Processor:1 Core:2"},
                           {"Name", CMPI_string, "Processor:1 Core:2"},
                           {"Description", CMPI_string, description + " (Processor:1 Core:2)"},
                           {"OperationalStatus", CMPI_uint16A, "{2}"},
                           {"HealthState", CMPI_uint16, "5"},
                           {"StatusDescriptions", CMPI_stringA, "{OK}"},
                           {"RequestedState", CMPI_uint16, "12"},
                           {"EnabledDefault", CMPI_uint16, "2"},
                           {"InstanceID", CMPI_string, "QZX:VRK_ProcessorCore Proc:1 Core:2"},
                           {"EnabledState", CMPI_uint16, "2"},
                           {"CoreEnabledState", CMPI_uint16, "2"},
                           {"Characteristics", CMPI_uint16A, "{3,2}"},
                           {"Bootstrap", CMPI_boolean, "true"}});

    const auto threads = session.enumerate("VRK_HardwareThread");
    ASSERT_EQ(threads.size(), 24u);
    // Threads are listed core by core with two each, so core 2 thread 2 has index (2 - 1) * 2 + (2
    // - 1) = 3. A change in the enumeration order breaks this check.
    expectTable(threads[3], {{"Caption", CMPI_string, "Processor:1 Core:2 Thread:2"},
                             {"ElementName", CMPI_string, "Processor:1 Core:2 Thread:2"},
                             {"Name", CMPI_string, "Processor:1 Core:2 Thread:2"},
                             {"Description", CMPI_string, description + " (Processor:1 Core:2 Thread:2)"},
                             {"OperationalStatus", CMPI_uint16A, "{2}"},
                             {"HealthState", CMPI_uint16, "5"},
                             {"StatusDescriptions", CMPI_stringA, "{OK}"},
                             {"EnabledState", CMPI_uint16, "2"},
                             {"RequestedState", CMPI_uint16, "12"},
                             {"EnabledDefault", CMPI_uint16, "2"},
                             {"InstanceID", CMPI_string, "QZX:VRK_HardwareThread Proc:1 Core:2 Thread:2"}});

    const auto caches = session.enumerate("VRK_CacheMemory");
    // The loops below use a fixed bound of 3, so any other count has to stop the test here.
    ASSERT_EQ(caches.size(), 3u);
    const struct {
        const char* name;
        // With a BlockSize of 1 the block count is the size in bytes: 33554432 is 32 MiB for level
        // 3, and 1179648 is 1152 KiB for level 1.
        const char* blocks;
    } wanted[] = {{"Level 1 Data Cache", "1179648"},
                  {"Level 2 Unified Cache", "4718592"},
                  {"Level 3 Unified Cache", "33554432"}};
    for (int i = 0; i < 3; ++i) {
        const std::string d = wanted[i].name;
        // A cache has EnabledState 5 where the processor and its cores have 2. Its DeviceID is the
        // processor's DeviceID followed by the cache name, such as "Proc 1 Level 1 Data Cache".
        expectTable(caches[i], {{"Caption", CMPI_string, d},
                                {"Description", CMPI_string, d},
                                {"ElementName", CMPI_string, d},
                                {"OperationalStatus", CMPI_uint16A, "{2}"},
                                {"HealthState", CMPI_uint16, "5"},
                                {"StatusDescriptions", CMPI_stringA, "{OK}"},
                                {"EnabledState", CMPI_uint16, "5"},
                                {"RequestedState", CMPI_uint16, "12"},
                                {"EnabledDefault", CMPI_uint16, "2"},
                                {"SystemCreationClassName", CMPI_string, "VRK_ComputerSystem"},
                                {"SystemName", CMPI_string, host()},
                                {"CreationClassName", CMPI_string, "VRK_CacheMemory"},
                                {"DeviceID", CMPI_string, "Proc 1 " + d},
                                {"BlockSize", CMPI_uint64, "1"},
                                {"NumberOfBlocks", CMPI_uint64, wanted[i].blocks},
                                {"Primordial", CMPI_boolean, "false"}});
    }
    const auto cacheLinks = session.enumerate("VRK_AssociatedProcessorCacheMemory");
    ASSERT_EQ(cacheLinks.size(), 3u);
    // The three arrays are read by the same index as the cache list above: type 3 belongs to the
    // data cache of level 1, type 4 to the two unified caches.
    const char* levels[] = {"1", "2", "3"};
    const char* types[] = {"3", "4", "4"};
    const char* associativity[] = {"6", "6", "0"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Properties p = cacheLinks[i].properties();
        // The text of a property holds its CIM type and its value, as in "uint16 1", so one
        // comparison checks both.
        EXPECT_EQ(p["Level"], std::string("uint16 ") + levels[i]);
        EXPECT_EQ(p["WritePolicy"], "uint16 2");
        EXPECT_EQ(p["CacheType"], std::string("uint16 ") + types[i]);
        EXPECT_EQ(p["ReadPolicy"], "uint16 0");
        EXPECT_EQ(p["Associativity"], std::string("uint16 ") + associativity[i]);
        // The property has to be absent, not present with a zero value.
        EXPECT_FALSE(cacheLinks[i].has("LineSize"));
        // Five properties are compared above; the Antecedent and Dependent references make seven.
        EXPECT_EQ(p.size(), 7u);
    }

    const auto locations = session.enumerate("VRK_ProcessorLocation");
    ASSERT_EQ(locations.size(), 1u);
    // There is a single location part, "1", so the position has no colon and both arrays have one
    // entry. With one type code the exchange of the first two parts cannot apply.
    expectTable(locations[0], {{"Name", CMPI_string, "QZX:VRK_ProcessorLocation:1"},
                               {"PhysicalPosition", CMPI_string, "1"},
                               {"Caption", CMPI_string, "Processor in " + where},
                               {"ElementName", CMPI_string, "Processor in " + where},
                               {"ElementLocationTag", CMPI_string, where},
                               {"ElementLocationTagDesc", CMPI_uint16, "14"},
                               {"Description", CMPI_string, description},
                               {"LocationInformation", CMPI_stringA, "{1}"},
                               {"LocationInfoDesc", CMPI_uint16A, "{4}"}});
}

TEST(CPUClasses, PartitionableCountsAndChassis) {
    CPUSession session("partitionable");
    // Three processors set the other counts: 3 * 24 = 72 cores, 72 * 2 = 144 threads and 3 * 3 = 9
    // caches.
    EXPECT_EQ(session.names("VRK_Processor").size(), 3u);
    EXPECT_EQ(session.names("VRK_ProcessorCore").size(), 72u);
    EXPECT_EQ(session.names("VRK_HardwareThread").size(), 144u);
    EXPECT_EQ(session.names("VRK_CacheMemory").size(), 9u);
    EXPECT_EQ(session.names("VRK_ProcessorLocation").size(), 3u);
    // The chassis tag is read through the reference in GroupComponent, which has to be turned into
    // an object path before its key can be asked for.
    std::vector<std::string> tags;
    for (const Object& link : session.enumerate("VRK_SystemPhysicalProcessor"))
        tags.push_back(
            CmpiCpp::CmpiObjectPath(link.instance().getProperty("GroupComponent")).getKey("Tag").str());
    // Two chips sit in the chassis tagged 1 and one in the chassis tagged 2. The vector comparison
    // also fixes the order of the links.
    EXPECT_EQ(tags, (std::vector<std::string>{"1", "1", "2"}));
    const auto collection = session.get(session.collectionPath());
    // One group value and three members make four entries.
    EXPECT_EQ(collection.text("GroupOperationalStatus"), "{2,2,2,2}");
    // The path is built by hand from the known key, so this get does not lean on an earlier
    // enumeration.
    CmpiCpp::CmpiObjectPath firmware = session.path("VRK_SPSFirmware");
    firmware.addKey("InstanceID", "QZX:VRK_SPSFirmware:0");
    EXPECT_EQ(session.get(firmware).text("VersionString"), "4.0.2.5");
}

// Every association of both servers, from each of its ends: its class and
// far end, and the key order of its path.
TEST(CPUClasses, EveryAssociationAnswersFromBothEnds) {
    const struct {
        const char* cls;
        const char* first;
        const char* second;
    } associations[] = {
        {"VRK_SystemProcessor", "PartComponent", "GroupComponent"},
        {"VRK_ProcessorElementCapabilities", "ManagedElement", "Capabilities"},
        {"VRK_ProcessorCoreComponent", "GroupComponent", "PartComponent"},
        {"VRK_HWThreadComponent", "GroupComponent", "PartComponent"},
        {"VRK_RealizesProcessor", "Antecedent", "Dependent"},
        {"VRK_SystemPhysicalProcessor", "PartComponent", "GroupComponent"},
        {"VRK_HostedProcessorCollection", "Antecedent", "Dependent"},
        {"VRK_MemberOfProcessorCollection", "Collection", "Member"},
        {"VRK_ProcessorElementLocation", "PhysicalLocation", "Element"},
        {"VRK_AssociatedProcessorCacheMemory", "Antecedent", "Dependent"},
        {"VRK_SPSElementFirmwareIdentity", "Antecedent", "Dependent"},
        {"VRK_SPSInstalledFirmwareIdentity", "System", "InstalledSoftware"},
    };
    for (const char* server : {"standard", "partitionable"}) {
        // Each server gets a session of its own, which ends with the loop pass.
        CPUSession session(server);
        for (const auto& a : associations) {
            SCOPED_TRACE(std::string(server) + " " + a.cls);
            const auto links = session.enumerate(a.cls);
            // An empty result would skip the loop below and let the class pass unchecked.
            ASSERT_FALSE(links.empty());
            // Samples about three links instead of walking them all. With 144 links the step is 48
            // and indexes 0, 48 and 96 are tried; with 12 it is 4. For one or two links the
            // division gives 0, and max raises it to 1, without which the loop would not advance.
            for (std::size_t i = 0; i < links.size(); i += std::max<std::size_t>(1, links.size() / 3)) {
                const CmpiCpp::CmpiObjectPath path = links[i].path();
                ASSERT_EQ(path.getKeyCount(), 2u);
                CmpiCpp::CmpiName key;
                path.getKeyAt(0, &key);
                EXPECT_EQ(key.str(), a.first);
                path.getKeyAt(1, &key);
                EXPECT_EQ(key.str(), a.second);
                // The keys of an association are themselves references, so each converts to the
                // object path of one end.
                const CmpiCpp::CmpiObjectPath first = path.getKey(a.first);
                const CmpiCpp::CmpiObjectPath second = path.getKey(a.second);
                // Instances from both ends; the far ends of the base server come by up-call.
                const auto fromFirst = session.associators(first, a.cls);
                const auto fromSecond = session.associators(second, a.cls);
                // One end can have many partners, for example a processor with 24 cores, so the
                // wanted path just has to be among the results. Paths are compared by their text
                // form.
                auto holds = [](const std::vector<Object>& objects, const CmpiCpp::CmpiObjectPath& p) {
                    return std::any_of(objects.begin(), objects.end(),
                                       [&](const Object& o) { return o.path().str() == p.str(); });
                };
                // Asking from the first end must yield the second, and the other way round; the
                // message names the end the question started from.
                EXPECT_TRUE(holds(fromFirst, second)) << first.str();
                EXPECT_TRUE(holds(fromSecond, first)) << second.str();
                // References name this association from either end.
                const auto refs = session.references(first, a.cls);
                EXPECT_TRUE(std::any_of(refs.begin(), refs.end(),
                                        [&](const Object& o) { return o.path().str() == path.str(); }));
                // A get by path has to return the same properties as the enumeration that supplied
                // the path.
                EXPECT_EQ(session.get(path).properties(), links[i].properties());
            }
        }
    }
}

TEST(CPUClasses, AProcessorsAssociators) {
    CPUSession session;
    // A multiset keeps repeated class names, so the comparison checks how many objects of each
    // class come back, not just which classes.
    std::multiset<std::string> classes;
    // No association class is given, so partners are gathered across the associations. Hardware
    // threads and the location do not appear, since they hang on the core and the chip, not on the
    // processor.
    for (const Object& o : session.associators(session.processorPath(1)))
        classes.insert(o.instance().getClassName().str());
    EXPECT_EQ(classes,
              (std::multiset<std::string>{
                  "VRK_ComputerSystem", "VRK_ProcessorCollection", "VRK_ProcessorCapabilities",
                  "VRK_ProcessorChip", "VRK_CacheMemory", "VRK_CacheMemory", "VRK_CacheMemory",
                  "VRK_ProcessorCore", "VRK_ProcessorCore", "VRK_ProcessorCore", "VRK_ProcessorCore",
                  "VRK_ProcessorCore", "VRK_ProcessorCore", "VRK_ProcessorCore", "VRK_ProcessorCore",
                  "VRK_ProcessorCore", "VRK_ProcessorCore", "VRK_ProcessorCore", "VRK_ProcessorCore"}));
    // The firmware is the computer system's, not a processor's.
    EXPECT_TRUE(session.references(session.processorPath(1), "VRK_SPSElementFirmwareIdentity").empty());
    // The same association asked from the computer system does find the firmware, so the empty
    // answer above is not due to a missing link.
    EXPECT_EQ(session.associatorNames(session.computerSystemPath(), "VRK_SPSElementFirmwareIdentity").size(),
              1u);
}

TEST(CPUClasses, BadRequests) {
    CPUSession session;
    // A method name the plug-in does not know fails with code 17.
    EXPECT_EQ(failureCode([&] { session.invoke(session.autoStartPath(), "Reset"); }), 17);
    // "PerformWork" on any path of the plug-in's method face.
    CmpiCpp::CmpiObjectPath other = session.path("VRK_AutoStartCPU");
    other.addKey("ProviderName", "another");
    // The key names another provider, yet the call still returns 0.
    EXPECT_EQ(session.invoke(other, "PerformWork"), 0u);
    // The standard server has one processor, so asking for the second fails with code 6 instead of
    // returning an empty instance.
    EXPECT_EQ(failureCode([&] { session.get(session.processorPath(2)); }), 6);
    CmpiCpp::CmpiObjectPath collection = session.path("VRK_ProcessorCollection");
    // The collection's key ends in "-1". The class is right and just the key is wrong, which must
    // give the same code 6.
    collection.addKey("InstanceID", "QZX:VRK_ProcessorCollection-2");
    EXPECT_EQ(failureCode([&] { session.get(collection); }), 6);
    vrkcimom::AssocFilter role;
    // A processor does hold the PartComponent role towards the computer system, but a request
    // filtered by role is refused with code 7 rather than answered or silently left unfiltered.
    role.role = "PartComponent";
    EXPECT_EQ(failureCode([&] { session.host().associators(session.processorPath(1).toCMPI(), role); }), 7);
    // Reference names must refuse the role filter in the same way as associators.
    EXPECT_EQ(failureCode([&] { session.host().referenceNames(session.processorPath(1).toCMPI(), role); }),
              7);
}

TEST(CPUClasses, LocationsNeedTheBmcButTheirNamesDoNot) {
    CPUSession session;
    // Cuts off the BMC after the session is made and before the first request, so the requests
    // below all run without it.
    vrksim::set("bmc.reachable", false);
    // Listing names needs just the path, and building the path does not fail when the location
    // parts are missing.
    EXPECT_EQ(session.names("VRK_ProcessorLocation").size(), 1u);
    try {
        session.enumerate("VRK_ProcessorLocation");
        // Reached when nothing was thrown; without it a successful enumeration would pass
        // unnoticed.
        ADD_FAILURE() << "the enumeration succeeded";
    } catch (const vrkcimom::HostError& error) {
        EXPECT_EQ(error.rc(), 100);
        // The searched words are those of the thrown status, "index arrays"; the log line beside
        // it says "indexed arrays" and would not match.
        EXPECT_NE(std::string(error.what()).find("lengths do not match for index arrays"), std::string::npos);
    }
    // The rest of the processor does not depend on it.
    const auto processors = session.enumerate("VRK_Processor");
    ASSERT_EQ(processors.size(), 1u);
    // The processor still enumerates, with a substitute text in place of the socket and board.
    EXPECT_EQ(processors[0].text("Caption"), "Processor in Unknown Physical Location");
    // The same property is true on this server while the BMC can be reached.
    EXPECT_EQ(session.enumerate("VRK_ProcessorCapabilities")[0].text("VirtualizationTechnologyStatus"),
              "false");
}

// Each association answers for its own processor and core only.
TEST(CPUClasses, AssociationsAnswerOnlyForTheirOwnEnds) {
    CPUSession session("partitionable");
    const auto cores = session.associatorNames(session.processorPath(2), "VRK_ProcessorCoreComponent");
    // One processor's share of the 72 cores; a link that answered for a foreign processor would
    // raise the number.
    ASSERT_EQ(cores.size(), 24u);
    // The names are path texts in which a space is written as %20, so the search has to use that
    // form. Including "Core:" ends the processor number, so "Proc:2" cannot match a longer one.
    for (const std::string& core : cores) EXPECT_NE(core.find("Proc:2%20Core:"), std::string::npos) << core;
    CmpiCpp::CmpiObjectPath core = session.path("VRK_ProcessorCore");
    // Neither the first processor nor the first core, so an answer that ignored one of the two
    // numbers would show up below.
    core.addKey("InstanceID", "QZX:VRK_ProcessorCore Proc:3 Core:7");
    const auto threads = session.associatorNames(core, "VRK_HWThreadComponent");
    ASSERT_EQ(threads.size(), 2u);
    for (const std::string& t : threads)
        EXPECT_NE(t.find("Proc:3%20Core:7%20Thread:"), std::string::npos) << t;
    // From the core's side the same association leads back to a single processor.
    EXPECT_EQ(session.associatorNames(core, "VRK_ProcessorCoreComponent").size(), 1u);
    // Each processor here has 24 cores, so core 25 is the first number that does not exist. The
    // answer is an empty list, not an error.
    core.addKey("InstanceID", "QZX:VRK_ProcessorCore Proc:3 Core:25");
    EXPECT_TRUE(session.associatorNames(core).empty());
    CmpiCpp::CmpiObjectPath keyless = session.path("VRK_Processor");
    // A path without keys names no processor, and this request too is answered with an empty list
    // rather than a failure.
    EXPECT_TRUE(session.associatorNames(keyless).empty());
    const auto members = session.associatorNames(session.collectionPath(), "VRK_MemberOfProcessorCollection");
    // The three processors are the members, the same number that follows the group value in
    // GroupOperationalStatus.
    EXPECT_EQ(members.size(), 3u);
}
