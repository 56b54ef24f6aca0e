// The event catalogue: which records a catalogue holds for each class on each
// kind of host, their field values, the placeholder record and the lookup.
//
// The expected values below are typed from the event descriptions, not taken
// from the catalogue's own tables, so a slip in either shows up here.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "IndDBRec.h"
#include "IndicationCatalogue.h"
#include "IndicationDB.h"
#include "LogCapture.h"
#include "Logger.h"
#include "SystemInfo.h"

namespace {

using VRK::IndDBRec;
using VRK::IndicationDB;
namespace cat = VRK::IndicationCatalogue;

// Makes uname report `machine` (or fail) for the life of the object.
class MachineIs {
public:
    // An empty optional stands for a failed uname call, which differs from a call that succeeds
    // with an unfamiliar name. The lambda captures the optional by value, so the override holds
    // its own copy and does not depend on the argument or on this object's address.
    explicit MachineIs(std::optional<std::string> machine) {
        VRK::sys::setUnameOverride([machine]() -> std::optional<VRK::sys::UnameInfo> {
            if (!machine) return std::nullopt;
            VRK::sys::UnameInfo u;
            u.sysname = "VMkernel";
            u.release = "5.5.0";
            // The machine name is the one field that varies between tests; system name and release
            // stay fixed, so a difference in the chosen set can only come from this value.
            u.machine = *machine;
            return u;
        });
    }
    // Clearing the override here keeps one test's host from leaking into the next, also when a
    // failed ASSERT leaves the test body early, because the destructor still runs on that return.
    ~MachineIs() { VRK::sys::setUnameOverride(nullptr); }
};

// This exact spelling selects the set that the catalogue code calls obrient. The match is
// case-sensitive, as the "IA64" case further down shows.
const char* const kIa64 = "ia64";
// Represents every host whose name is not "ia64"; such hosts get the standard set.
const char* const kX86 = "x86_64";

using Ids = std::vector<int32_t>;

// One row of the expected table: a class and its event numbers in each set. The numbers are listed
// in build order, which is compared as well, so sorting a row would break the test. An absent
// optional means the catalogue must fall back to the placeholder record.
struct ClassSets {
    const char* className;
    // The distinction from an empty list matters: the test checks has_value() against whether the
    // set has a table for the class, so an empty list would claim that the class is present with
    // no events.
    std::optional<Ids> standard;  // nullopt: the set does not name the class
    std::optional<Ids> obrient;
};

// Rows for 21 classes. Three are absent from the standard set (the MCA and SEL logs and PCI) and
// three from the other (SAS, the WZ installer and PCI), which leaves 18 in each. When a row
// changes, the totals at the end of the build-order test have to change with it.
const std::vector<ClassSets>& expectedSets() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for all callers. The two Ethernet lists hold the same 17
    // numbers but differ in order: 100, 2, 3, 1 in the standard set against 100, 1, 2, 3 in the
    // other.
    static const std::vector<ClassSets> sets = {
        {"VRK_FanIndication", Ids{1, 2, 3, 4, 5, 6, 8, 9, 10, 100}, Ids{100}},
        {"VRK_PowerSupplyIndication", Ids{1, 2, 3, 4, 5, 6, 8, 9, 20, 21, 100, 201}, Ids{100, 201}},
        {"VRK_BaseServerIndication", Ids{1, 4, 100, 101, 102, 103, 200, 201, 202, 203, 204},
         Ids{1, 100, 101, 102, 103}},
        {"VRK_CPUIndication", Ids{1, 2, 3, 100}, Ids{100}},
        {"VRK_MemoryIndication", Ids{1, 2, 3, 4, 100}, Ids{100}},
        {"VRK_KelvoArrayIndication", Ids{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100},
         Ids{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100}},
        {"VRK_KelvoArrayCntlrIndication", Ids{1, 2}, Ids{1, 2}},
        {"VRK_KelvoArrayStorageVolumeIndication", Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"VRK_KelvoArrayDiskDriveIndication", Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14},
         Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}},
        {"VRK_KelvoArrayStorageEnclosureIndication", Ids{1, 2, 3, 4, 5, 6}, Ids{1, 2, 3, 4, 5, 6}},
        {"VRK_KelvoArrayStorageEnclosureTempIndication", Ids{7, 8, 9}, Ids{7, 8, 9}},
        {"VRK_MCARecordLogIndication", std::nullopt, Ids{1}},
        {"VRK_SELRecordLogIndication", std::nullopt, Ids{1}},
        {"VRK_SensorIndication", Ids{1, 2, 100}, Ids{100}},
        {"VRK_ConfigRecordLogIndication", Ids{100, 201}, Ids{100, 201}},
        {"VRK_EthernetIndication", Ids{100, 2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 201},
         Ids{100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 201}},
        {"VRK_FCHBAFCPortIndication", Ids{100, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         Ids{100, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"VRK_SASIndication",
         Ids{1, 2, 101, 102, 103, 201, 202, 203, 204, 301, 302, 303, 304, 305, 306, 307, 308, 309, 401, 402},
         std::nullopt},
        {"VRK_MPIndication", Ids{100, 1, 2, 3, 4, 5, 6, 7}, Ids{100, 1, 2, 3, 4, 5, 6, 7}},
        {"VRK_WZInstallerIndication", Ids{100}, std::nullopt},
        {"VRK_PCIIndication", std::nullopt, std::nullopt},
    };
    return sets;
}

// The ids a catalogue answers, found by asking for every number that occurs
// in any class (and the gaps around them).
std::set<int32_t> answeredIds(IndicationDB& db) {
    std::set<int32_t> ids;
    // The range begins below zero so that the placeholder's number 0 and a negative number are
    // both tried. The largest expected number is 402, well inside the upper end. If a class gains
    // an event above 500, this limit has to grow, or the scan will not find it.
    for (int32_t id = -1; id <= 500; ++id) {
        IndDBRec rec;
        // getRecord returns 0 when it has filled the record and 4 when no event has that number,
        // so only a zero counts as an answer.
        if (db.getRecord(id, rec) == 0) ids.insert(id);
    }
    return ids;
}

// Every one of the sixteen fields.
void expectSameRecord(const IndDBRec& r, const IndDBRec& e) {
    EXPECT_EQ(r.className(), e.className());
    EXPECT_EQ(r.eventId(), e.eventId());
    EXPECT_EQ(r.providerName(), e.providerName());
    EXPECT_EQ(r.eventIdText(), e.eventIdText());
    EXPECT_EQ(r.perceivedSeverity(), e.perceivedSeverity());
    EXPECT_EQ(r.descriptionText(), e.descriptionText());
    EXPECT_EQ(r.summaryText(), e.summaryText());
    EXPECT_EQ(r.eventCategory(), e.eventCategory());
    EXPECT_EQ(r.eventSubCategory(), e.eventSubCategory());
    EXPECT_EQ(r.otherEventCategory(), e.otherEventCategory());
    EXPECT_EQ(r.alertType(), e.alertType());
    // The catalogue's records are expected to leave both extra texts empty, so for them this pair
    // only proves emptiness. The copy test at the end gives the two fields different contents and
    // so checks that they are carried and not swapped.
    EXPECT_EQ(r.extraText1(), e.extraText1());
    EXPECT_EQ(r.extraText2(), e.extraText2());
    EXPECT_EQ(r.probableCause(), e.probableCause());
    EXPECT_EQ(r.probableCauseDescription(), e.probableCauseDescription());
    EXPECT_EQ(r.recommendedActions(), e.recommendedActions());
}

// The placeholder is the single record of a catalogue made for a class the host's set does not
// name, or made when uname failed. It is stored under event number 0, carries "NONE" for class,
// provider and EventID text, and has severity 2 and alert type 5. All other fields are zero or
// empty.
void expectPlaceholder(const IndDBRec& r) {
    expectSameRecord(r, IndDBRec("NONE", 0, "NONE", "NONE", 2, "", "", 0, 0, "", 5, "", "", 0, "", ""));
}

// The build order of every class in each set, and what a catalogue made for
// the class answers on each kind of host.
TEST(IndicationCatalogue, EveryClassHoldsExactlyItsEventsInBuildOrder) {
    Logger logger("IndTest");
    // Pairs each set with a machine name that selects it. The tables are asked for by set and the
    // catalogue by machine, so a wrong mapping from host to set shows up as a mismatch between the
    // two.
    const struct {
        cat::Sets set;
        const char* machine;
    } hosts[] = {{cat::StandardSet, kX86}, {cat::ObrientSet, kIa64}};
    for (const auto& host : hosts) {
        // Scoped to one pass of the loop, so the override for x86_64 is gone before the one for
        // ia64 is installed.
        MachineIs machine(std::string(host.machine));
        cat::SetClasses classes = cat::classesOf(host.set);
        std::size_t named = 0;
        std::size_t records = 0;
        for (const ClassSets& expected : expectedSets()) {
            // The trace names the class and the host for every failure below, including those
            // raised inside the helper functions.
            SCOPED_TRACE(std::string(expected.className) + " on " + host.machine);
            const std::optional<Ids>& ids =
                host.set == cat::ObrientSet ? expected.obrient : expected.standard;

            // Stays null when the set does not name the class. That is a legitimate outcome here,
            // and it is compared with the expectation after the search.
            const cat::ClassTable* table = nullptr;
            for (std::size_t i = 0; i < classes.count; ++i) {
                // Converting one side to std::string makes this a comparison of characters; two
                // const char pointers would be compared by address.
                if (expected.className == std::string(classes.classes[i]->className))
                    table = classes.classes[i];
            }
            // Fails in both directions: a class that should be in the set but is not, and one that
            // is there unexpectedly. It has to be an ASSERT, because the code below dereferences
            // the table whenever a list of numbers is expected.
            ASSERT_EQ(table != nullptr, ids.has_value());
            IndicationDB db(logger, expected.className);
            // For a class outside the set, creating the catalogue still succeeds, and it answers
            // number 0 and nothing else. VRK_PCIIndication takes this path on both hosts,
            // VRK_SASIndication only on ia64.
            if (!ids) {
                EXPECT_EQ(answeredIds(db), std::set<int32_t>{0});
                IndDBRec r;
                ASSERT_EQ(db.getRecord(0, r), 0);
                expectPlaceholder(r);
                continue;
            }
            // Counts only the classes expected in this set, since the rows without a list have
            // already left through the continue above.
            ++named;
            records += ids->size();
            const cat::Order& order = table->order(host.set);
            // Compares the numbers as a sequence, so a changed order, a repeated number or an
            // extra one fails here even where the set comparison on the next line would still
            // pass.
            EXPECT_EQ(Ids(order.eventIds, order.eventIds + order.count), *ids);
            // No expected list contains 0, so this also proves that a catalogue with real events
            // does not hold the placeholder as well.
            EXPECT_EQ(answeredIds(db), std::set<int32_t>(ids->begin(), ids->end()));
            for (int32_t id : *ids) {
                IndDBRec r;
                ASSERT_EQ(db.getRecord(id, r), 0);
                // The event numbers repeat across classes, for example 1 and 100, so the class
                // name has to be checked to show that the record came from the right table.
                EXPECT_EQ(r.className(), expected.className);
                EXPECT_EQ(r.eventId(), id);
                EXPECT_EQ(r.extraText1(), "");
                EXPECT_EQ(r.extraText2(), "");
            }
        }
        EXPECT_EQ(named, 18u);
        // Together with the count of named classes this rules out a class that the set holds but
        // the expected table lacks. Each of the 18 expected names was found among the set's
        // entries, so with exactly 18 entries none is left over.
        EXPECT_EQ(classes.count, 18u);
        // The totals are the sums of the list lengths for each set, for instance 10 for the fan
        // class and 20 for SAS in the standard set but 1 and none in the other. They guard the
        // expected table itself: a number dropped from both a row and the catalogue would
        // otherwise go unnoticed.
        EXPECT_EQ(records, host.set == cat::StandardSet ? 152u : 99u);
    }
}

// The host belongs to the expectation because the same class and event number can carry different
// texts in the two sets. Such records may appear twice in the sample, once for each host.
struct Expected {
    const char* machine;  // the host kind the record is read on
    IndDBRec rec;
};

// Shortens the sample rows by supplying the two extra texts as empty strings; the other fourteen
// arguments keep the order of the IndDBRec constructor. Neighbouring numbers are easy to swap: in
// the first fan row, 23 and 0 are category and subcategory, while 5 and 1 after the empty text are
// alert type and probable cause.
IndDBRec R(const char* cls, int32_t id, const char* provider, const char* eventIdText, int32_t severity,
           const char* description, const char* summary, uint32_t category, uint32_t subCategory,
           const char* otherCategory, uint16_t alertType, uint16_t probableCause, const char* causeText,
           const char* actions) {
    return IndDBRec(cls, id, provider, eventIdText, severity, description, summary, category, subCategory,
                    otherCategory, alertType, "", "", probableCause, causeText, actions);
}

// A sample of every domain, chosen where the texts or codes are unusual:
// EventID texts that are not the key, records that differ between the sets,
// doubled and trailing blanks.
const std::vector<Expected>& samples() {
    // Some rows show how far the EventID text can be from the key: power supply event 201 has the
    // text "1", disk drive event 13 has "212" and the SEL log's event 1 has "201". In this sample,
    // the rows with a text for the other category are exactly those with alert type 7.
    static const std::vector<Expected>
        s =
            {
                // Fan, power supply, base server.
                {kX86,
                 R("VRK_FanIndication", 1, "DU Davuvor", "1", 2, "A fan has been removed. Fan ",
                   "Fan removed", 23, 0, "", 5, 1, "Fan Removed",
                   "Check the system fan configuration.  Verify that this fan was removed intentionally")},
                {kIa64, R("VRK_FanIndication", 100, "DU Davuvor", "100", 2, "Fan Heart Beat test indication",
                          "Fan Heart Beat indication Id:", 1, 0, "", 5, 1, "Fan Heart Beat",
                          "No action is recommended")},
                {kX86,
                 R("VRK_PowerSupplyIndication", 9, "QZ Power", "9", 5,
                   "A power supply has failed - input power lost. Power Supply ",
                   "Power supply failed - input power lost", 16, 0, "", 5, 89,
                   "Power Supply failed due to input power loss",
                   "Check the input power being supplied to the failed power supply and reconnect power.")},
                {kIa64,
                 R("VRK_PowerSupplyIndication", 201, "QZ Consolidated Status", "1", 2,
                   "QZ_GroupSystemSpecificCollection operational status policy has been modified to monitor operational status from a different set of managed elements.",
                   "Consolidated Status Collection operational status policy has changed.", 1, 0,
                   "Consolidated Status Policy Changed", 7, 1,
                   "This group status policy change is caused by one activation or deactivation of State Propagation Filtering for existing managed elements in QZ_GroupSystemSpecificCollection",
                   "Inspect members of collection to discover whether each managed element status is included in collection operational status.")},
                {kX86, R("VRK_BaseServerIndication", 101, "QZ Test", "1",
                         2, "This is an Informational Test Event. ", "Test Event Id: ", 1,
                         0, "", 5, 1, "Test Indication", "No action is recommended")},
                {kIa64, R("VRK_BaseServerIndication", 103, "QZ Test", "3", 6, "This is a Critical Test Event",
                          "Test Event Id: ", 1, 0, "", 5, 1, "Test Indication", "No action is recommended")},
                {kX86, R("VRK_BaseServerIndication", 202, "QZ POST", "1",
                         5, "Power-On-Self-Test errors occurred during the last system startup",
                         "POST errors occurred", 4, 0, "", 5, 8, "POST Errors Occurred",
                         "Determine the nature of the POST error and take corrective action.")},
                {kX86, R("VRK_BaseServerIndication", 1, "QZ WBEM", "1",
                         2, "QZ Management WBEM Providers have started.", "WBEM Providers started ", 1,
                         0, "", 5, 1, "WBEM Providers Started", "No action is recommended")},

                // Processor, memory, sensor, management processor, installer, logs.
                {kX86, R("VRK_CPUIndication", 3, "QZ Processor",
                         "3", 4, "CPU Predictive Failure Notification", "CPU Predictive failure detected",
                         2, 0, "", 5, 1, "CPU Predictive failure detected",
                         "Replace the failing processor.")},
                {kX86, R("VRK_MemoryIndication", 2, "QZ Memory", "2", 5, "A memory board has an error. ",
                         "Memory board error", 3, 0, "", 5, 1, "Memory Board Error",
                         "Check the memory configuration and replace the memory board and memory modules as necessary. ")},
                {kX86, R("VRK_SensorIndication", 1, "QZ Temperature", "1",
                         5, "A temperature sensor has detected that the temperature has exceeded the normal operating range. Temperature Sensor ",
                         "Temperature threshhold exceeded detected", 23, 0,
                         "", 5, 51, "Temperature threshold exceeded detected",
                         "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.")},
                {kX86, R("VRK_ConfigRecordLogIndication", 201, "QZ Configuration Record Log", "20", 2,
                         "Record added to the Configuration Record Log",
                         "Record added to the Configuration Record Log.", 6, 0, "", 5, 1, "Record Added",
                         "No action is recommended")},
                {kIa64, R("VRK_SELRecordLogIndication", 1, "QZ SEL Record Log", "201", 2, "<Description>",
                          "<Summary>", 6, 0, "", 5, 1, "<Probable Cause>", "<Recommended Action>")},
                {kX86, R("VRK_MPIndication", 2, "QZ Consolidated Status", "2",
                         2, "Consolidated Status Collection operational status has transitioned to OK or participating members in the QZ_GroupSystemSpeciticCollection have transitioned to OK.",
                         "Consolidated Status Collection operational status has transitioned to OK.", 1,
                         0, "Consolidated Status Changed", 7,
                         1, "Operational Status of participating members in this collection have transitioned to OK from Degraded or Error state. These Operational Status changes could have also affected the QZ_GroupSystemSpecificCollections operational status.",
                         "None")},
                {kIa64, R("VRK_MPIndication", 2, "QZ Consolidated Status", "2",
                          2, "Consolidated Status Collection operational status has transitioned to OK or participating members in the QZ_GroupSystemSpeciticCollection have transitioned to OK.",
                          "Consolidated Status Collection operational status has transitioned to OK.", 1,
                          0, "Consolidated Class Status Changed", 7,
                          1, "Operational Status of participating members in this collection have transitioned to OK from Degraded or Error state. These Operational Status changes could have also affected the QZ_GroupSystemSpecificCollection operational status.",
                          "None")},
                {kX86, R("VRK_MPIndication", 7,
                         "QZ MP", "7", 3, "The host OS has detected an error in the Remote Vistrel/ Lumovane interface.  The firmware is not responding.",
                         "Remote Vistrel/ Lumovane Interface Error.", 1,
                         0, "", 5, 1, "Remote Vistrel/ Lumovane Interface Error",
                         "Detected Lumo interface error. Refer to Lumo log.")},
                {kX86, R("VRK_WZInstallerIndication", 100, "QZ WZ Installer", "100",
                         2, "WZ Installer Heart Beat test indication",
                         "WZ Installer Heart Beat indication Id:", 1, 0, "", 5, 1, "WZ Installer Heart Beat",
                         "No action is recommended")},

                // Array controller, controller status, logical volumes.
                {kX86, R("VRK_KelvoArrayIndication", 10, "QZ Kelvo Array",
                         "10", 2, "A Kelvo Array controller Cache status has changed to Temporarily Disabled.  This may be caused by a rebuild or configuration change. Normal operation will return after background operations have completed.",
                         "Controller cache status temporarily disabled",
                         6, 0, "", 5, 35, "Array Controller Cache Status Changed to Temporarily Disabled",
                         "No action is recommended")},
                {kIa64, R("VRK_KelvoArrayCntlrIndication", 2, "QZ Kelvo Array", "2",
                          5, "A Kelvo Array controller status has changed Error", "Controller status Error",
                          6, 0, "", 5, 24, "Array Controller Status Changed to Error",
                          "Check controller status and run diagnostics.")},
                {kX86, R("VRK_KelvoArrayStorageVolumeIndication", 4, "QZ Kelvo Array", "104",
                         3, " A logical drive is in a degraded state. Multipath support is Lost. Either cable is removed or not configured.",
                         "Logical drive in degraded state - multipath failure", 6,
                         0, "", 5, 86, "Logical State Changed to Degraded",
                         " Check status of Logical drives. Degraded status may be caused by multipath failure.")},
                {kIa64,
                 R("VRK_KelvoArrayStorageVolumeIndication", 13, "QZ Kelvo Array", "113", 3,
                   " A logical drive status has changed to New Logical Drive Key Rekey In Progress.",
                   "Logical drive in New Logical Drive Key Rekey In Progress.", 6, 0, "", 5,
                   86, "Logical State Changed to New Logical Drive Key Rekey In Progress",
                   " Check status of Logical drives.Degraded status may be caused by New Logical Drive Key Rekey In Progress state.")},

                // Physical drives and storage enclosures.
                {kX86, R("VRK_KelvoArrayDiskDriveIndication", 6, "QZ Kelvo Array",
                         "206", 5, "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out",
                         "Physical drive in Predictive Failure  state",
                         6, 0, "", 5, 86, "Physical drive status has changed to Predictive Failure due to Solid State wear out.",
                         "Replace drive immediately to avoid loss of data..")},
                {kIa64,
                 R("VRK_KelvoArrayDiskDriveIndication", 6, "QZ Kelvo Array", "206", 5,
                   "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out",
                   "Physical drive in Predictive Failure  state", 6, 0, "", 5,
                   86, "Physical drive status has changed to Predictive Failure  due to Solid State wear out.",
                   "Replace drive immediately to avoid loss of data.")},
                {kIa64,
                 R("VRK_KelvoArrayDiskDriveIndication", 7, "QZ Kelvo Array", "207", 3,
                   "The physical drive was not able to be authenticated and could not be validated to be a genuine QZ hard drive. The array controller will no longer control the drive LEDs.",
                   "Physical drive status Degraded", 6, 0, "", 5,
                   86, "Indicates that the physical drive was notable to be authenticated and could not be validated to be a genuine QZ hard drive.",
                   "Please replace the hard drive with a genuine QZ hard drive")},
                {kX86, R("VRK_KelvoArrayDiskDriveIndication", 13, "QZ Kelvo Array", "212",
                         3, "A Physical Drive is Currently Offline but operational, Secure Erase is in Progress. Once the Secure Erase is Complete, please reinsert the same disk or new disk for the disk to be operational.",
                         "Physical drive status Secure Erase.", 6,
                         0, "", 5, 86, "Physical Drive is in Secure Erase State.",
                         "Replace drive immediately to avoid loss of data.")},
                {kX86, R("VRK_KelvoArrayDiskDriveIndication", 10, "QZ Kelvo Array", "210",
                         2, "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out 5 Percent Threshold",
                         "Physical drive in Predictive Failure  state", 6,
                         0, "", 5, 86, "Physical drive status has changed to Predictive Failure ",
                         "Replace drive immediately to avoid loss of data.")},
                {kX86, R("VRK_KelvoArrayStorageEnclosureIndication", 4, "QZ Kelvo Array", "304",
                         2, "A Storage Enclosure Fan status has changed from a non-OK state to OK.",
                         "Fan Status OK", 24, 0, "", 5, 1, "Fan Status Changed to OK",
                         "No action is recommended.")},
                {kIa64,
                 R("VRK_KelvoArrayStorageEnclosureTempIndication", 8, "QZ Kelvo Array", "308", 3,
                   "A Storage Enclosure Temperature sensor status has changed to Warning Condition. This indicates the enclosure temperature is above normal, otherwise enclosure is still operating normally.",
                   "Temperature sensor status Warning Condition", 24, 0, "", 5,
                   51, "Temperature Status Changed to Warning Condition",
                   "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.")},

                // Ethernet.
                {kX86, R("VRK_EthernetIndication", 3, "QZ Ethernet",
                         "3", 2, "If the Network Interface is an Ethernet Port, the Ethernet Port has transitioned from Error to OK.",
                         "The interface network connectivity has been restored.",
                         9, 0, "", 2, 1, "Network Interface Connectivity Restored",
                         "No action is recommended")},
                {kIa64, R("VRK_EthernetIndication", 3, "QZ Ethernet", "3",
                          2, "A failed network interface was restored. An Ethernet port's status changed from an Error state to a non-Error state.",
                          "Network connectivity restored", 9,
                          0, "", 2, 1, "Network Connectivity now Restored", "No action is recommended.")},
                {kIa64, R("VRK_EthernetIndication", 2, "QZ Ethernet", "2", 6, "A network interface has failed. An Ethernet adapter's status changed from OK to Error, or an Ethernet team's status changed to Error from another state.", "Network interface lost connectivity", 9, 0, "", 2, 7, "Network Interface Lost Connectivity", "Check the network cables, switches, and hubs and appropriate server hardware logs for hardware issues and the OS logs for software issues to determine the cause of the lost network connection.")},
                {kX86, R("VRK_EthernetIndication", 1, "QZ Ethernet", "1",
                         5, "An Ethernet provider encountered an unrecoverable error.",
                         "Event provider fatal error", 9, 1, "", 2, 47, "Event Provider Fatal Error",
                         "Contact QZ Support.")},
                {kX86, R("VRK_EthernetIndication", 4, "QZ Ethernet", "4",
                         3, "An Ethernet team's redundancy has decreased. A team member has changed to failed or degraded state.",
                         "Ethernet team's redundancy decreased", 9,
                         12, "", 2, 88, "Ethernet Team Redundancy Decreased",
                         "Check the Ethernet Team and Ethernet Team Member status. View the System Event Log for additional information.")},
                {kX86, R("VRK_EthernetIndication", 201, "QZ Consolidated Status", "1",
                         2, "QZ_GroupSystemSpecificCollection operational status policy has been modified to monitor operational status from a different set of managed elements.",
                         "Consolidated Status Collection operational status policy has changed.", 1,
                         0, "Consolidated Status Policy Changed", 7,
                         1, "This group status policy change is caused by activation or deactivation of State Propagation Filtering for existing managed elements in QZ_GroupSystemSpecificCollection", "Inspect members of collection to discover whether each managed element status is included in collection operational status.")},

                // Fibre Channel and SAS HBAs.
                {kIa64, R("VRK_FCHBAFCPortIndication",
                          1, "QZ FCHBA", "1", 2, " A fibre channel port has changed to an unknown status.",
                          "FC HBA port state Unknown",
                          11, 0, "", 5, 1, "FC HBA Port State Changed to Unknown",
                          "Check the fibre channel HBA driver and the WMI providers to ensure that the correct versions of this software are installed properly")},
                {kX86, R("VRK_FCHBAFCPortIndication", 6, "QZ FCHBA", "6",
                         5, "A fibre channel HBA port has changed to a state of link down.",
                         "FC HBA port in link down state", 11, 0,
                         "", 5, 5, "FC HBA Port State Changed to Link Down",
                         "Check the FC cabling to this port. Reinsert the FC GBIC if it has been unplugged. Replace FC cabling or the FC GBIC if failure continues.")},
                {kIa64,
                 R("VRK_FCHBAFCPortIndication", 5, "QZ FCHBA", "5",
                   2, " A fibre channel HBA port is operating in a diagnostic state.",
                   "FC port in diagnostic state", 11, 0, "", 5, 1, "FC HBA Port State Changed to Diagnostic",
                   " After completion of diagnostics, return this fibre channel port to an online state.")},
                {kX86, R("VRK_SASIndication", 2, "QZ SAS HBA", "2",
                         5, "A SAS/SATA HBA status has changed to Error.", "HBA status Error", 11, 0, "",
                         5, 2, "HBA Status Changed to Error", "Replace the HBA")},
                {kX86,
                 R(
                     "VRK_SASIndication", 305, "QZ SAS", "305",
                     3, "A Storage Enclosure Fan status has changed to Degraded. An enclosure has detected there may a problem with one or more of the fans.",
                     "Fan status Degraded", 24, 0, "", 5, 94, "Fan Degraded",
                     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.")},
                {kX86, R("VRK_SASIndication", 402, "QZ SAS", "402", 3,
                         "A physical drive status has changed to Error due to authentication failure",
                         "Physical drive status authentication failure", 29, 0, "", 5, 62,
                         "Physical drive status has changed to authentication failure ",
                         "Replace the failed or removed physical drives.")},
            };
    return s;
}

TEST(IndicationCatalogue, SampleRecordsCarryEveryFieldAsDescribed) {
    Logger logger("IndTest");
    for (const Expected& e : samples()) {
        // The host is part of the trace because pairs such as VRK_MPIndication event 2 would
        // otherwise look the same in the output.
        SCOPED_TRACE(e.rec.className() + " event " + std::to_string(e.rec.eventId()) + " on " + e.machine);
        // Must come before the catalogue on the next line, which picks its set while it is being
        // constructed.
        MachineIs machine{std::string(e.machine)};
        IndicationDB db(logger, e.rec.className());
        IndDBRec r;
        // If the host's set lacked the class, the catalogue would hold only the placeholder and
        // this lookup would return 4. Stopping here avoids sixteen follow-on mismatches against a
        // record that was not filled, but it also skips the remaining samples.
        ASSERT_EQ(db.getRecord(e.rec.eventId(), r), 0);
        expectSameRecord(r, e.rec);
    }
}

// Records that both sets hold alike come back the same on either host.
TEST(IndicationCatalogue, RecordsOfBothSetsAreEqualOnEitherHost) {
    Logger logger("IndTest");
    const struct {
        const char* cls;
        int32_t id;
    } shared[] = {{"VRK_BaseServerIndication", 100},
                  {"VRK_KelvoArrayStorageVolumeIndication", 4},
                  {"VRK_MPIndication", 4},
                  {"VRK_EthernetIndication", 201},
                  {"VRK_FCHBAFCPortIndication", 9}};
    for (const auto& s : shared) {
        SCOPED_TRACE(std::string(s.cls) + " " + std::to_string(s.id));
        // Declared outside the two blocks because both records are compared after their catalogues
        // and overrides are gone.
        IndDBRec onX86, onIa64;
        {
            // The braces are needed. With parentheses, this line would declare a function m that
            // takes a std::string parameter named kX86, and no override would be installed. The
            // block ends before the ia64 override is created, so the two do not overlap.
            MachineIs m{std::string(kX86)};
            IndicationDB db(logger, s.cls);
            ASSERT_EQ(db.getRecord(s.id, onX86), 0);
        }
        {
            MachineIs m{std::string(kIa64)};
            IndicationDB db(logger, s.cls);
            ASSERT_EQ(db.getRecord(s.id, onIa64), 0);
        }
        // Six fields are compared: the four long texts, the other category and the severity. The
        // remaining fields, such as the EventID text and the probable cause code, are not covered
        // by this test.
        EXPECT_EQ(onX86.summaryText(), onIa64.summaryText());
        EXPECT_EQ(onX86.descriptionText(), onIa64.descriptionText());
        EXPECT_EQ(onX86.probableCauseDescription(), onIa64.probableCauseDescription());
        EXPECT_EQ(onX86.recommendedActions(), onIa64.recommendedActions());
        EXPECT_EQ(onX86.otherEventCategory(), onIa64.otherEventCategory());
        EXPECT_EQ(onX86.perceivedSeverity(), onIa64.perceivedSeverity());
    }
}

// Pins the full log of one catalogue's life, so any added, dropped or reordered message makes it
// fail.
TEST(IndicationDB, LogsConstructionSetChoiceLookupAndDestruction) {
    // Created before the catalogue so that the constructor's own messages are captured as well.
    LogCapture capture;
    Logger logger("VRKFan:Sender");
    {
        // The inner block ends the catalogue's life before the captured lines are read; without it
        // the final "dxtor()" line would not be there yet.
        MachineIs m{std::string(kX86)};
        IndicationDB db(logger, "VRK_FanIndication");
        IndDBRec r;
        EXPECT_EQ(db.getRecord(3, r), 0);
        // The fan numbers go from 6 straight to 8, so 7 lies inside the range but has no record.
        // The lookup reports this with 4.
        EXPECT_EQ(db.getRecord(7, r), 4);
    }
    std::vector<std::string> texts;
    for (const LogLine& l : capture.lines()) {
        // The catalogue logs under the caller's source with ":IndicationDB" appended, and every
        // line, including the one for a failed lookup, is at Info level.
        EXPECT_EQ(l.source, "VRKFan:Sender:IndicationDB");
        EXPECT_EQ(l.level, Logger::Level::Info);
        texts.push_back(l.text);
    }
    // Seven lines in order: construction, the choice of set, two for each of the two lookups, and
    // destruction.
    EXPECT_EQ(texts, (std::vector<std::string>{"cxtor()", "making DB for non-obrient",
                                               "getRecord for event 3", "Found record",
                                               "getRecord for event 7", "No record found.", "dxtor()"}));
    // The caller's logger keeps its own source.
    EXPECT_EQ(logger.getLogSource(), "VRKFan:Sender");

    // Drops the lines of the first run so that the check below sees only what the ia64 catalogue
    // wrote.
    capture.clear();
    {
        MachineIs m{std::string(kIa64)};
        IndicationDB db(logger, "VRK_FanIndication");
    }
    // The message for the other host reads "making DB for non-obrient", which does not contain
    // this text, so the two choices cannot be confused. No lookup is made, as the choice is logged
    // during construction.
    EXPECT_TRUE(capture.contains("making DB for obrient"));
}

// Covers the ways to end up with the placeholder: a class that only the other set names, one that
// neither names, a name that differs in case or by a trailing blank, and a failed uname. Names are
// matched exactly, with no trimming or case folding.
TEST(IndicationDB, UnknownNamesAndFailedUnameGiveThePlaceholderRecord) {
    Logger logger("IndTest");
    const struct {
        // An absent value makes uname fail, which is a different path from an unknown class and
        // has its own message.
        std::optional<std::string> machine;
        const char* cls;
        const char* message;  // expected log line, or null for none beyond the set choice
    } cases[] = {
        {std::string(kIa64), "VRK_SASIndication",
         "making empty DB for unrecognized provider name VRK_SASIndication"},
        {std::string(kIa64), "VRK_WZInstallerIndication",
         "making empty DB for unrecognized provider name VRK_WZInstallerIndication"},
        {std::string(kX86), "VRK_MCARecordLogIndication",
         "making empty DB for unrecognized provider name VRK_MCARecordLogIndication"},
        {std::string(kX86), "VRK_PCIIndication",
         "making empty DB for unrecognized provider name VRK_PCIIndication"},
        {std::string(kX86), "vrk_fanindication",
         "making empty DB for unrecognized provider name vrk_fanindication"},
        {std::string(kX86), "VRK_FanIndication ",
         "making empty DB for unrecognized provider name VRK_FanIndication "},
        // Only the exact name "ia64" picks the other set.
        {std::string("IA64"), "VRK_SASIndication", nullptr},
        {std::nullopt, "VRK_FanIndication", "making empty DB for failed uname"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " on " + c.machine.value_or("(failed uname)"));
        // A new capture for each case, so a message from an earlier case cannot satisfy the check
        // of a later one.
        LogCapture capture;
        MachineIs m(c.machine);
        IndicationDB db(logger, c.cls);
        if (c.message == nullptr) {
            // For the machine name "IA64", 20 answers prove that the standard set was used: it
            // holds 20 SAS events, whereas the ia64 set does not name the class and would give the
            // placeholder alone.
            EXPECT_EQ(answeredIds(db).size(), 20u);
            continue;
        }
        // On a failure the captured log is printed, which shows the message that was written
        // instead.
        EXPECT_TRUE(capture.contains(c.message)) << capture.dump();
        EXPECT_EQ(answeredIds(db), std::set<int32_t>{0});
        IndDBRec r;
        ASSERT_EQ(db.getRecord(0, r), 0);
        expectPlaceholder(r);
        if (!c.machine) {
            // With uname failed no set can be chosen, so neither of the two set-choice lines may
            // appear. The expected "making empty DB for failed uname" does not match this text,
            // because "empty" stands between the words.
            EXPECT_FALSE(capture.contains("making DB for"));
        }
    }
}

// Callers may reuse one record for several lookups, so a result of 4 must leave its contents
// untouched. It is tried with a newly made record and with one filled by an earlier success.
TEST(IndicationDB, AFailedLookupLeavesTheCallersRecordAlone) {
    Logger logger("IndTest");
    MachineIs m{std::string(kX86)};
    IndicationDB db(logger, "VRK_KelvoArrayStorageVolumeIndication");
    IndDBRec fresh;
    // In this class event 3 has the EventID text "103", while its numbers run from 1 to 13. A
    // lookup that went by the text would therefore find a record here.
    EXPECT_EQ(db.getRecord(103, fresh), 4);  // the key is the event number, not the EventID text
    // These are the values of a default-constructed record. They resemble the placeholder, so
    // callers have to go by the return value and not by the class name to learn whether a lookup
    // succeeded.
    EXPECT_EQ(fresh.className(), "NONE");
    EXPECT_EQ(fresh.eventId(), 0);
    EXPECT_EQ(fresh.summaryText(), "");

    IndDBRec filled;
    ASSERT_EQ(db.getRecord(3, filled), 0);
    EXPECT_EQ(filled.eventIdText(), "103");
    EXPECT_EQ(db.getRecord(99, filled), 4);
    // Still the text of event 3 from the successful lookup, so the failed search for 99 neither
    // cleared nor partly overwrote the record.
    EXPECT_EQ(filled.eventIdText(), "103");
    EXPECT_EQ(filled.eventId(), 3);
}

// Tests the record type alone, without a catalogue. The other tests rely on it, since their
// expected values are built with the same constructor and compared through the same accessors.
TEST(IndDBRec, CopiesCarryAllSixteenFields) {
    // The numbers 7, 3, 9, 12, 2 and 47 all differ, and so do the texts, so two swapped arguments
    // or accessors would show up. Keep the values distinct if a field is added.
    IndDBRec a("VRK_X", 7, "prov", "idtext", 3, "desc", "sum", 9, 12, "other", 2, "x1", "x2", 47, "cause",
               "act");
    IndDBRec b(a);
    // Made with default values first and then assigned, so that the next line runs copy
    // assignment; writing it as an initialisation from b would use the copy constructor a second
    // time.
    IndDBRec c;
    c = b;
    // Each argument lands in the field of its position.
    EXPECT_EQ(a.className(), "VRK_X");
    EXPECT_EQ(a.eventId(), 7);
    EXPECT_EQ(a.providerName(), "prov");
    EXPECT_EQ(a.eventIdText(), "idtext");
    EXPECT_EQ(a.perceivedSeverity(), 3);
    EXPECT_EQ(a.descriptionText(), "desc");
    EXPECT_EQ(a.summaryText(), "sum");
    EXPECT_EQ(a.eventCategory(), 9u);
    EXPECT_EQ(a.eventSubCategory(), 12u);
    EXPECT_EQ(a.otherEventCategory(), "other");
    EXPECT_EQ(a.alertType(), 2);
    EXPECT_EQ(a.extraText1(), "x1");
    EXPECT_EQ(a.extraText2(), "x2");
    EXPECT_EQ(a.probableCause(), 47);
    EXPECT_EQ(a.probableCauseDescription(), "cause");
    EXPECT_EQ(a.recommendedActions(), "act");
    // The fields of a were checked one by one above, so it can now serve as the reference for its
    // copies.
    expectSameRecord(b, a);
    // c was assigned from b, which was itself copied from a, so a field lost in either step
    // appears as a difference here.
    expectSameRecord(c, a);
}

}  // namespace
