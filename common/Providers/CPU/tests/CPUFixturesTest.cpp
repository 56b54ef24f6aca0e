// The processor plug-in on SMBIOS tables made for one case each: no
// processor, cores and threads that do not divide, statuses, the
// management log's marks, chips without a family, chips of one kind without
// the BMC, location texts, the virtualization setting and the collection's
// group rule.
#include <gtest/gtest.h>

#include "CPUMRAFixtures.h"
#include "CPUSession.h"
#include "LogCapture.h"
#include "SimState.h"
#include "VRK_ProcessorCollection.h"

using namespace cpuplugin;
using cputest::Cpu;
using smbiostest::Structure;
using vrksim::json;

namespace {

// The defaults describe a running Intel processor with two cores of two threads each. Tests that
// index cores and threads by processor rely on these counts.
Structure cpu(int number, std::uint8_t status = 0x41, unsigned cores = 2, unsigned threads = 4,
              const std::string& manufacturer = "Intel") {
    Cpu c;
    c.socket = "Proc " + std::to_string(number);
    // The handle follows the number, so processors with different numbers never share one: cpu(1)
    // has 0x0401. A Cpu filled in by hand beside these needs a handle that is still free.
    c.handle = static_cast<std::uint16_t>(0x0400 + number);
    c.status = status;
    // All cores are enabled, as both counts get the same value. A test that needs disabled cores
    // has to fill in a Cpu itself. The casts keep one byte, so counts above 255 would wrap.
    c.cores = c.enabled = static_cast<std::uint8_t>(cores);
    c.threads = static_cast<std::uint8_t>(threads);
    c.manufacturer = manufacturer;
    return cputest::processor(c);
}

std::vector<Structure> rack(std::vector<Structure> processors) {
    // The vector is taken by value, so the insertion at the front does not touch the caller's
    // list. The processors keep their order behind the system record.
    processors.insert(processors.begin(), smbiostest::systemRecord("RackServer"));
    return processors;
}

}  // namespace

TEST(CPUFixtures, NoProcessorLeavesTheCollectionAlone) {
    CPUSession session;
    // Status 0x00 lacks the 0x40 bit that marks a populated socket. The table does hold a
    // processor record, but the record must not give a processor.
    session.writeTable(rack({cpu(1, 0x00)}));
    EXPECT_TRUE(session.names("VRK_Processor").empty());
    EXPECT_TRUE(session.names("VRK_SPSFirmware").empty());
    EXPECT_TRUE(session.names("VRK_SPSElementFirmwareIdentity").empty());
    const auto collection = session.get(session.collectionPath());
    // The list starts with the group's own status, and the members' statuses would follow. Without
    // members the single 2 is left.
    EXPECT_EQ(collection.properties().at("GroupOperationalStatus"), "uint16[] {2}");
    EXPECT_EQ(collection.properties().at("GroupStatusDescriptions"), "string[] {OK}");
    EXPECT_EQ(session.associatorNames(session.computerSystemPath(), "VRK_HostedProcessorCollection").size(),
              1u);
    // The collection stays tied to the computer system while its member list is empty.
    EXPECT_TRUE(session.associatorNames(session.collectionPath(), "VRK_MemberOfProcessorCollection").empty());
    session.performWork();
    EXPECT_EQ(session.postedStatuses().size(), 1u);
}

TEST(CPUFixtures, ThreadsThatDoNotDivideAmongTheCores) {
    // With four cores, 8 threads make 8 / 4 = 2 per core. 6 threads leave a remainder of 2, and 2
    // threads are fewer than the cores; both cases give no thread instances at all rather than
    // some. 2 % 4 is not zero either, but the message expected there is the one about too few
    // threads.
    const struct {
        unsigned threads;
        std::size_t threadInstances;
        const char* warning;
    } cases[] = {{8, 8, nullptr},
                 {6, 0, "threads % cores != 0, threads: 6 cores: 4 proc: 1"},
                 {2, 0, "threads per processor is less than max cores! threads: 2 maxcores: 4 proc: 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threads);
        CPUSession session;
        session.writeTable(rack({cpu(1, 0x41, 4, c.threads)}));
        LogCapture logs;
        // A bad thread count costs the threads alone; the four cores are still listed.
        EXPECT_EQ(session.names("VRK_ProcessorCore").size(), 4u);
        EXPECT_EQ(session.names("VRK_HardwareThread").size(), c.threadInstances);
        EXPECT_EQ(session.names("VRK_HWThreadComponent").size(), c.threadInstances);
        if (c.warning) {
            // The count of 4 covers all three enumerations above, because the capture was opened
            // before them. Another enumeration put in between could change it.
            EXPECT_EQ(logs.count(c.warning), 4u) << logs.dump();
        }
        if (c.threadInstances) {
            // Thread numbers start again in every core.
            const auto threads = session.enumerate("VRK_HardwareThread");
            // Two threads per core put index 3 at core 3 / 2 + 1 = 2 and thread 3 % 2 + 1 = 2.
            EXPECT_EQ(threads[3].text("InstanceID"), "QZX:VRK_HardwareThread Proc:1 Core:2 Thread:2");
        }
    }
    CPUSession none;
    // With zero cores, threads % cores has no defined value. This case expects no core instances
    // and no message about cores.
    none.writeTable(rack({cpu(1, 0x41, 0, 0)}));
    LogCapture logs;
    EXPECT_TRUE(none.names("VRK_ProcessorCore").empty());
    EXPECT_FALSE(logs.contains("cores"));
    const auto capabilities = none.enumerate("VRK_ProcessorCapabilities");
    ASSERT_EQ(capabilities.size(), 1u);
    // Unknown counts are left out of the instance instead of being reported as 0; the capabilities
    // instance itself remains.
    EXPECT_FALSE(capabilities[0].has("NumberOfProcessorCores"));
    EXPECT_FALSE(capabilities[0].has("NumberOfHardwareThreads"));
}

TEST(CPUFixtures, DisabledCoresAndTheirThreads) {
    CPUSession session;
    Cpu c;
    c.cores = 4;
    // Two of the four cores are enabled. The provider takes them to be the first ones, so cores 0
    // and 1 read 2 and cores 2 and 3 read 3.
    c.enabled = 2;
    c.threads = 8;
    c.characteristics = 0;
    session.writeTable(rack({cputest::processor(c)}));
    const auto cores = session.enumerate("VRK_ProcessorCore");
    ASSERT_EQ(cores.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cores[i].text("EnabledState"), i < 2 ? "2" : "3") << i;
        EXPECT_EQ(cores[i].text("CoreEnabledState"), i < 2 ? "2" : "3") << i;
        EXPECT_EQ(cores[i].text("Characteristics"), "{3}");
    }
    const auto threads = session.enumerate("VRK_HardwareThread");
    ASSERT_EQ(threads.size(), 8u);
    // A thread takes the state of its core. 8 threads on 4 cores are 2 each, so threads 0 to 3
    // belong to the two enabled cores.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(threads[i].text("EnabledState"), i < 4 ? "2" : "3") << i;
    EXPECT_EQ(session.enumerate("VRK_Processor")[0].text("Characteristics"), "{3}");
}

// Each status shows on the processor and on everything that carries its status.
TEST(CPUFixtures, StatusesOfTheProcessorAndItsParts) {
    CPUSession session;
    session.writeTable(rack({cpu(1, 0x42), cpu(2, 0x43), cpu(3, 0x41), cpu(4, 0x41)}));
    vrksim::set(
        "bmc.rkl",
        json::array({{{"class", 5}, {"code", 9}, {"locationKind", 1}, {"socket", 3}, {"slot", 255}}}));
    // The rows are in processor order: 0x42 gives 10, 0x43 gives 6, 0x41 with a log entry for its
    // socket gives 5, and plain 0x41 gives 2. A predicted failure already counts as not powered
    // on.
    const struct {
        const char* status;
        const char* health;
        const char* text;
        const char* poweredOn;
    } want[] = {{"{10}", "15", "{Stopped}", "false"},
                {"{6}", "25", "{Error}", "false"},
                {"{5}", "20", "{Predicted failure}", "false"},
                {"{2}", "5", "{OK}", "true"}};
    const auto processors = session.enumerate("VRK_Processor");
    const auto chips = session.enumerate("VRK_ProcessorChip");
    const auto cores = session.enumerate("VRK_ProcessorCore");
    const auto threads = session.enumerate("VRK_HardwareThread");
    ASSERT_EQ(processors.size(), 4u);
    ASSERT_EQ(cores.size(), 8u);
    ASSERT_EQ(threads.size(), 16u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // cpu() makes 2 cores and 4 threads per processor, so these indexes take the last core and
        // the last thread of processor i. For i = 2 they are cores[5] and threads[11], which shows
        // that the status reaches past the first part.
        for (const Object* o : {&processors[i], &chips[i], &cores[2 * i + 1], &threads[4 * i + 3]}) {
            EXPECT_EQ(o->text("OperationalStatus"), want[i].status);
            EXPECT_EQ(o->text("HealthState"), want[i].health);
            EXPECT_EQ(o->text("StatusDescriptions"), want[i].text);
        }
        EXPECT_EQ(chips[i].text("PoweredOn"), want[i].poweredOn);
    }
    // The leading 6 is the consolidated status; 10, 6, 5 and 2 are the members in processor order.
    // The 6 outranks the larger 10.
    EXPECT_EQ(session.get(session.collectionPath()).text("GroupOperationalStatus"), "{6,10,6,5,2}");
}

TEST(CPUFixtures, ManagementLogIsReadOnceAndStillAppliesAfterARestart) {
    CPUSession session;
    session.writeTable(rack({cpu(1), cpu(2)}));
    vrksim::set(
        "bmc.rkl",
        json::array({{{"class", 5}, {"code", 9}, {"locationKind", 1}, {"socket", 2}, {"slot", 255}},
                     {{"class", 5}, {"code", 8}, {"locationKind", 1}, {"socket", 1}, {"slot", 255}}}));
    // The entry with code 9 marks processor 2 as 5, while the one with code 8 leaves processor 1
    // at 2. This call also makes the provider read the log, so it has to come before the count is
    // taken.
    EXPECT_EQ(session.get(session.collectionPath()).text("GroupOperationalStatus"), "{5,2,5}");
    const std::size_t reads = vrksim::callCount("BMC_RKL_get_entry");
    // Once the log is empty, a 5 after the reload can come only from a mark that was kept outside
    // the provider object.
    vrksim::set("bmc.rkl", json::array());
    session.host().reload();  // a new provider object and data library
    EXPECT_EQ(session.get(session.processorPath(2)).text("OperationalStatus"), "{5}");
    // An unchanged count shows that the new provider object did not go back to the log.
    EXPECT_EQ(vrksim::callCount("BMC_RKL_get_entry"), reads);
}

TEST(CPUFixtures, ChipsWithoutAFamilyKeepPathsOfTheirOwn) {
    CPUSession session;
    session.writeTable(rack({cpu(1, 0x41, 2, 4, ""), cpu(2, 0x41, 2, 4, "")}));
    const auto chips = session.enumerate("VRK_ProcessorChip");
    ASSERT_EQ(chips.size(), 2u);
    // With no manufacturer or family to name the chip, the Tag starts with the socket designation
    // instead.
    EXPECT_EQ(chips[0].text("Tag"), "Proc 1 (CPUSocket=1 on System Mainboard)");
    EXPECT_EQ(chips[1].text("Tag"), "Proc 2 (CPUSocket=2 on System Mainboard)");
    for (int i = 0; i < 2; ++i) {
        const Object got = session.get(chips[i].path());
        // Fetching a chip by its own path must return that same chip. Two chips with equal paths
        // would fail here for at least one of them.
        EXPECT_EQ(got.properties(), chips[i].properties());
        for (const char* absent :
             {"Manufacturer", "Description", "Model", "Version", "ProcessorChipRevision"})
            EXPECT_FALSE(got.has(absent)) << absent;
        for (const char* present : {"Caption", "Name", "ElementName", "StatusDescriptions",
                                    "CreationClassName", "CanBeFRUed", "RemovalConditions"})
            EXPECT_TRUE(got.has(present)) << present;
    }
    // Each location's chip is its own.
    EXPECT_EQ(session.enumerate("VRK_ProcessorElementLocation").size(), 2u);
}

// Without the BMC every location reads "Unknown Physical Location", so the
// chips of one manufacturer and family would share their Tag: each after the
// first names its processor.  With the BMC the locations tell them apart.
TEST(CPUFixtures, ChipsOfOneKindKeepPathsOfTheirOwnWithoutTheBmc) {
    for (const bool reachable : {false, true}) {
        SCOPED_TRACE(reachable);
        CPUSession session;
        session.writeTable(rack({cpu(1), cpu(2), cpu(3)}));
        vrksim::set("bmc.reachable", reachable);
        const auto chips = session.enumerate("VRK_ProcessorChip");
        ASSERT_EQ(chips.size(), 3u);
        const std::string first = chips[0].text("Tag");
        // The part before " (" is taken from the first chip, which bears no processor name in
        // either case, so the test needs no fixed manufacturer and family text. If the bracket
        // were missing, the whole Tag would be taken and the comparisons below would fail.
        const std::string kind = first.substr(0, first.find(" ("));
        ASSERT_FALSE(kind.empty());
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            // Without the BMC, i = 0 gives the kind and the unknown location, and i = 1 puts "
            // Proc 2" between them. With the BMC the socket number in the location differs, so no
            // processor name is added.
            const std::string want = !reachable
                                         ? kind + (i ? " Proc " + n : "") + " (Unknown Physical Location)"
                                         : kind + " (CPUSocket=" + n + " on System Mainboard)";
            EXPECT_EQ(chips[i].text("Tag"), want);
            EXPECT_EQ(session.get(chips[i].path()).properties(), chips[i].properties());
        }
        EXPECT_EQ(session.names("VRK_SystemPhysicalProcessor").size(), 3u);
    }
}

TEST(CPUFixtures, LocationTexts) {
    {
        // A designation without a number: no location parts.
        CPUSession session;
        Cpu unnamed;
        unnamed.socket = "CPU B";
        unnamed.handle = 0x0402;
        session.writeTable(rack({cpu(1), cputest::processor(unnamed)}));
        const auto locations = session.enumerate("VRK_ProcessorLocation");
        ASSERT_EQ(locations.size(), 2u);
        EXPECT_EQ(locations[0].text("PhysicalPosition"), "1");
        // "CPU B" has no digit, yet the Name still ends in a number of its own. The position is
        // then an empty text and the two lists are empty, but all three properties are present.
        EXPECT_EQ(locations[1].text("Name"), "QZX:VRK_ProcessorLocation:2");
        EXPECT_EQ(locations[1].text("PhysicalPosition"), "");
        EXPECT_EQ(locations[1].text("LocationInformation"), "{}");
        EXPECT_EQ(locations[1].text("LocationInfoDesc"), "{}");
    }
    {
        // The partitionable platform lists the parts outermost first.
        CPUSession session("partitionable");
        const auto locations = session.enumerate("VRK_ProcessorLocation");
        ASSERT_EQ(locations.size(), 3u);
        // The position text is this list in reverse: 1,2,2,0,1 becomes 1:0:2:2:1. The Name uses
        // the same reversed order with dashes.
        EXPECT_EQ(locations[2].text("LocationInformation"), "{1,2,2,0,1}");
        EXPECT_EQ(locations[2].text("PhysicalPosition"), "1:0:2:2:1");
        EXPECT_EQ(locations[2].text("Name"), "QZX:VRK_ProcessorLocation:1-0-2-2-1");
    }
}

TEST(CPUFixtures, VirtualizationSetting) {
    // In hex the last two digits, 04 and fb, are complements. The clear case therefore has all the
    // other bits of that byte set and would catch a check that merely looks for a value other than
    // zero.
    const struct {
        const char* what;
        json romvars;
        bool reachable;
        const char* want;
    } cases[] = {{"bit set", {{"ZKSBKT", "00000000000000000000000004"}}, true, "true"},
                 {"bit clear", {{"ZKSBKT", "000000000000000000000000fb"}}, true, "false"},
                 {"no variable", json::object(), true, "false"},
                 {"BMC down", {{"ZKSBKT", "00000000000000000000000004"}}, false, "false"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPUSession session;
        vrksim::set("bmc.romvars", c.romvars);
        vrksim::set("bmc.reachable", c.reachable);
        const auto capabilities = session.enumerate("VRK_ProcessorCapabilities");
        ASSERT_EQ(capabilities.size(), 1u);
        // When the variable is missing or the BMC cannot be reached, the property still exists and
        // reads "false".
        EXPECT_EQ(capabilities[0].text("VirtualizationTechnologyStatus"), c.want);
    }
}

TEST(CPUFixtures, GroupRule) {
    using VRK::operationalStatus;
    // The numbers do not rank by size: 6 outranks 5, 5 outranks 3, 3 outranks 10, 10 outranks 0
    // and 0 outranks 2. Pairs such as {5, 6} and {6, 5} appear both ways round because the result
    // must not depend on the order of the members.
    const struct {
        std::vector<int> members;
        int consolidated;
    } cases[] = {
        {{2, 2}, 2},      {{2, 10}, 10}, {{5, 6}, 6},  {{6, 5}, 6},    {{0, 2}, 0},
        {{0, 10}, 10},    {{10, 3}, 3},  {{3, 10}, 3}, {{3, 0, 2}, 3}, {{5, 3, 10}, 5},
        {{10, 2, 0}, 10}, {{}, 2},       {{3, 7}, 7},  {{2, 4}, 4},    {{6, 2, 0, 10}, 6},
    };
    for (const auto& c : cases) {
        // The fold starts from OK, the lowest of these ranks, so the start value never hides a
        // member and an empty group stays at 2. For {10, 2, 0} the status goes from 2 to 10 and
        // then stays there.
        operationalStatus s = VRK::OPSTATUS_OK;
        for (int m : c.members)
            s = VRK::VRK_ProcessorCollection::groupRule(s, static_cast<operationalStatus>(m));
        EXPECT_EQ(static_cast<int>(s), c.consolidated) << ::testing::PrintToString(c.members);
    }
}
