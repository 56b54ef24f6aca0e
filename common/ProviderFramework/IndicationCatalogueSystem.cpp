// Event catalogue: processor, memory, sensor, management-processor, installer and log events.
//
// Each entry: event id, EventID text, sets, severity, category, subcategory,
// alert type, probable cause, provider name; then summary, description,
// probable-cause description, recommended actions, other category.
#include "IndicationCatalogue.h"

namespace VRK {
namespace IndicationCatalogue {
namespace {

// VRK_CPUIndication
// clang-format off
constexpr Entry cpuIndicationEntries[] = {
    {1, "1", StandardSet, 4, 2, 0, 5, 1, "QZ Processor",
     "CPU Failed Power on Self Test (POST)",
     "CPU Failed Power on Self Test (POST)",
     "CPU Failed Power on Self Test (POST)",
     "Replace the failed processor.",
     ""},
    {2, "2", StandardSet, 4, 2, 0, 5, 1, "QZ Processor",
     "CPU has been disabled by BIOS or EFI",
     "CPU has been disabled by BIOS or EFI",
     "CPU has been disabled by BIOS or EFI",
     "Enable processor via BIOS or EFI",
     ""},
    {3, "3", StandardSet, 4, 2, 0, 5, 1, "QZ Processor",
     "CPU Predictive failure detected",
     "CPU Predictive Failure Notification",
     "CPU Predictive failure detected",
     "Replace the failing processor.",
     ""},
    {100, "100", BothSets, 2, 1, 0, 5, 1, "QZ Processor",
     "CPU Heart Beat indication Id:",
     "CPU Heart Beat test indication",
     "CPU Heart Beat",
     "No action is recommended",
     ""},
};
// clang-format on
constexpr int32_t cpuIndicationStandard[] = {1, 2, 3, 100};
// Just the heart beat is listed, because entries 1 to 3 are tagged StandardSet. On an Obrient host
// a request for event 2 returns 4 and leaves the caller's record unchanged. Adding an id here also
// requires an entry tagged BothSets or ObrientSet.
constexpr int32_t cpuIndicationObrient[] = {100};

// VRK_MemoryIndication
// clang-format off
constexpr Entry memoryIndicationEntries[] = {
    {1, "1", StandardSet, 5, 3, 0, 5, 1, "QZ Memory",
     "Memory module has failed or is predicted to fail",
     "A memory module has failed or is predicted to fail.",
     "Memory Module Failed or Predicted to Fail",
     "Check the memory configuration and replace memory as necessary. ",
     ""},
    {2, "2", StandardSet, 5, 3, 0, 5, 1, "QZ Memory",
     "Memory board error",
     "A memory board has an error. ",
     "Memory Board Error",
     "Check the memory configuration and replace the memory board and memory modules as necessary. ",
     ""},
    {3, "3", StandardSet, 5, 3, 0, 5, 88, "QZ Memory",
     "Layered Memory Guard degraded",
     "The Layered Memory Guard (LMG) system is operating with degraded redundancy. The targeted configuration has degraded or is operating with memory modules that have failed or predicted to fail.",
     "Layered Memory Guard Degraded",
     "Check the Layered Memory Guard configuration and replace the memory board and memory modules as necessary.",
     ""},
    {4, "4", StandardSet, 2, 3, 0, 5, 1, "QZ Memory",
     "Layered Memory Guard redundancy is fully operational",
     "The Layered Memory Guard (LMG) system is operating normally in the targeted configuration. If redundancy was previously degraded, redundancy has been restored.",
     "Layered Memory Guard now Fully Operational",
     "No action is recommended",
     ""},
    {100, "100", BothSets, 2, 1, 0, 5, 1, "QZ Memory",
     "Memory Heart Beat indication Id:",
     "Memory Heart Beat test indication",
     "Memory Heart Beat",
     "No action is recommended",
     ""},
};
// clang-format on
constexpr int32_t memoryIndicationStandard[] = {1, 2, 3, 4, 100};
// Ids 1 to 4 exist for the standard set alone, so a standard host loads five records and an
// Obrient host one. The heart beat has category 1 while the memory events have category 3, so
// filtering on 3 drops it.
constexpr int32_t memoryIndicationObrient[] = {100};

// VRK_SensorIndication
// clang-format off
constexpr Entry sensorIndicationEntries[] = {
    {1, "1", StandardSet, 5, 23, 0, 5, 51, "QZ Temperature",
     "Temperature threshhold exceeded detected",
     "A temperature sensor has detected that the temperature has exceeded the normal operating range. Temperature Sensor ",
     "Temperature threshold exceeded detected",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.",
     ""},
    {2, "2", StandardSet, 2, 23, 0, 5, 52, "QZ Temperature",
     "Threshold exceeded condition has recovered",
     "A temperature sensor has detected that the temperature has returned to the normal operating range. Temperature Sensor ",
     "Threshold exceeded condition has recovered",
     "No action is recommended",
     ""},
    {100, "100", BothSets, 2, 1, 0, 5, 1, "QZ Sensor",
     "Sensor Heart Beat indication Id:",
     "Sensor Heart Beat test indication",
     "Sensor Heart Beat",
     "No action is recommended",
     ""},
};
// clang-format on
constexpr int32_t sensorIndicationStandard[] = {1, 2, 100};
// The provider name belongs to the entry, not to the class: events 1 and 2 carry "QZ Temperature"
// and the heart beat "QZ Sensor". With 100 as its sole id, an Obrient host sees only the second
// name, so don't assume one provider name per class.
constexpr int32_t sensorIndicationObrient[] = {100};

// VRK_ConfigRecordLogIndication
// clang-format off
constexpr Entry configRecordLogIndicationEntries[] = {
    {100, "100", BothSets, 2, 1, 0, 5, 1, "QZ Configuration Record Log",
     "Config Record Log Heart Beat indication Id:",
     "Config Record Log Heart Beat test indication",
     "Config Record Log Heart Beat",
     "No action is recommended",
     ""},
    {201, "20", BothSets, 2, 6, 0, 5, 1, "QZ Configuration Record Log",
     "Record added to the Configuration Record Log.",
     "Record added to the Configuration Record Log",
     "Record Added",
     "No action is recommended",
     ""},
};
// clang-format on
constexpr int32_t configRecordLogIndicationStandard[] = {100, 201};
// Both entries are tagged BothSets, hence the equal orders. The position of an id sets where its
// record lands in the catalogue, but not what a lookup returns as long as the ids in a list are
// distinct. If an id were repeated, its record would be stored twice and the first copy returned.
constexpr int32_t configRecordLogIndicationObrient[] = {100, 201};

// VRK_MCARecordLogIndication
// clang-format off
constexpr Entry mcaRecordLogIndicationEntries[] = {
    {1, "201", ObrientSet, 2, 6, 0, 5, 1, "QZ MCA Record Log",
     "<Summary>",
     "<Description>",
     "<Probable Cause>",
     "<Recommended Action>",
     ""},
};
// clang-format on
constexpr int32_t mcaRecordLogIndicationObrient[] = {1};

// VRK_SELRecordLogIndication
// clang-format off
constexpr Entry selRecordLogIndicationEntries[] = {
    {1, "201", ObrientSet, 2, 6, 0, 5, 1, "QZ SEL Record Log",
     "<Summary>",
     "<Description>",
     "<Probable Cause>",
     "<Recommended Action>",
     ""},
};
// clang-format on
constexpr int32_t selRecordLogIndicationObrient[] = {1};

// VRK_MPIndication
// clang-format off
constexpr Entry mpIndicationEntries[] = {
    {100, "100", BothSets, 2, 1, 0, 7, 1, "QZ MP",
     "MP Heart Beat indication Id:",
     "MP Heart Beat test indication",
     "MP Heart Beat",
     "No action is recommended",
     ""},
    {1, "1", BothSets, 2, 1, 0, 7, 1, "QZ Consolidated Status",
     "Consolidated Status Collection operational status policy has changed.",
     "QZ_GroupSystemSpecificCollection operational status policy has been modified to monitor operational status from a different set of managed elements.",
     "This group status policy change is caused by activation or deactivation of State Propagation Filtering for existing managed elements in QZ_GroupSystemSpecificCollection",
     "Inspect members of collection to discover whether each managed element status is included in collection operational status.",
     "Consolidated Status Policy Changed"},
    {2, "2", StandardSet, 2, 1, 0, 7, 1, "QZ Consolidated Status",
     "Consolidated Status Collection operational status has transitioned to OK.",
     "Consolidated Status Collection operational status has transitioned to OK or participating members in the QZ_GroupSystemSpeciticCollection have transitioned to OK.",
     "Operational Status of participating members in this collection have transitioned to OK from Degraded or Error state. These Operational Status changes could have also affected the QZ_GroupSystemSpecificCollections operational status.",
     "None",
     "Consolidated Status Changed"},
    {3, "3", StandardSet, 3, 1, 0, 7, 1, "QZ Consolidated Status",
     "Consolidated Status Collection operational status has transitioned to Degraded.",
     "Consolidated Status Collection operational status has transitioned to Degraded or participating members in the QZ_GroupSystemSpeciticCollection are now Degraded  or Failed.",
     "Operational Status of participating members in this collection have transitioned to Degraded or Error state. These Operational Status changes could have also affected the QZ_GroupSystemSpecificCollections operational status",
     "Inspect the members of the collection to indict degraded or failing collection members.",
     "Consolidated Status Changed"},
    {4, "4", BothSets, 5, 1, 0, 7, 1, "QZ Consolidated Status",
     "Consolidated Status Collection operational status has transitioned to Error",
     "Consolidated Status Collection operational status has transitioned to error.",
     "Operational Status of participating members in this collection have transitioned to Error state and caused operational status for the for the collection to transition to Error",
     "Inspect the members of the collection to indict failing collection member",
     "Consolidated Status Changed"},
    {5, "5", BothSets, 2, 1, 0, 5, 1, "QZ MP",
     "Remote Vistrel/ Lumovane Unauthorized Login Attempts Threshold Reached.",
     "The Remote Vistrel/ Lumovane firmware has detected unauthorized login attempts threshold has been reached.",
     "Remote Vistrel/ Lumovane Unauthorized Login Attempts threshold reached",
     "Unauthorized login attempts are made to Lumo. Refer to Lumo log.",
     ""},
    {6, "6", BothSets, 3, 1, 0, 5, 1, "QZ MP",
     "Remote Vistrel/ Lumovane Self Test Error.",
     "The Remote Vistrel/ Lumovane firmware has detected a Remote Vistrel self test error.",
     "Remote Vistrel/ Lumovane Self Test Error",
     "Lumo failed to complete self test. Refer to Lumo log.",
     ""},
    {7, "7", BothSets, 3, 1, 0, 5, 1, "QZ MP",
     "Remote Vistrel/ Lumovane Interface Error.",
     "The host OS has detected an error in the Remote Vistrel/ Lumovane interface.  The firmware is not responding.",
     "Remote Vistrel/ Lumovane Interface Error",
     "Detected Lumo interface error. Refer to Lumo log.",
     ""},
    {2, "2", ObrientSet, 2, 1, 0, 7, 1, "QZ Consolidated Status",
     "Consolidated Status Collection operational status has transitioned to OK.",
     "Consolidated Status Collection operational status has transitioned to OK or participating members in the QZ_GroupSystemSpeciticCollection have transitioned to OK.",
     "Operational Status of participating members in this collection have transitioned to OK from Degraded or Error state. These Operational Status changes could have also affected the QZ_GroupSystemSpecificCollection operational status.",
     "None",
     "Consolidated Class Status Changed"},
    {3, "3", ObrientSet, 3, 1, 0, 7, 1, "QZ Consolidated Status",
     "Consolidated Status Collection operational status has transitioned to Degraded.",
     "Consolidated Status Collection operational status has transitioned to Degraded or participating members in the QZ_GroupSystemSpeciticCollection are now Degraded  or Failed.",
     "Operational Status of participating members in this collection have transitioned to Degraded or Error state. These Operational Status changes could have also affected the QZ_GroupSystemSpecificCollection operational status",
     "Inspect the members of the collection to indict degraded or failing collection members.",
     "Consolidated Status Changed"},
};
// clang-format on
constexpr int32_t mpIndicationStandard[] = {100, 1, 2, 3, 4, 5, 6, 7};
// Ids 2 and 3 have one entry per set, so ten entries give eight records on either host type. The
// variants of 2 differ in the other-category text as well as in the description of the cause, so
// code that matches on that text must allow for both. Alert type also varies inside the class: 7
// for ids 100 and 1 to 4, and 5 for ids 5 to 7. The other-category text is filled for ids 1 to 4
// and empty for the rest.
constexpr int32_t mpIndicationObrient[] = {100, 1, 2, 3, 4, 5, 6, 7};

// VRK_WZInstallerIndication
// clang-format off
constexpr Entry wzInstallerIndicationEntries[] = {
    {100, "100", StandardSet, 2, 1, 0, 5, 1, "QZ WZ Installer",
     "WZ Installer Heart Beat indication Id:",
     "WZ Installer Heart Beat test indication",
     "WZ Installer Heart Beat",
     "No action is recommended",
     ""},
};
// clang-format on
constexpr int32_t wzInstallerIndicationStandard[] = {100};

}  // namespace

// Yields four records for the standard set and one for Obrient. The event ids are local to the
// class: id 1 also occurs in the memory and sensor tables, with a different meaning in each.
constexpr ClassTable cpuIndication = classTable("VRK_CPUIndication", cpuIndicationEntries,
                                                order(cpuIndicationStandard), order(cpuIndicationObrient));
// Evaluated by the compiler, so it adds no work at start-up. It fails, for instance, if id 2 is
// added to the Obrient order while its entry is still tagged StandardSet.
static_assert(complete(cpuIndication), "VRK_CPUIndication: build order and entries disagree");

// The array names passed here must all belong to the memory class. The CPU and memory Obrient
// orders both hold just 100, so mixing those two up would compile and behave the same until one of
// them changed.
constexpr ClassTable memoryIndication =
    classTable("VRK_MemoryIndication", memoryIndicationEntries, order(memoryIndicationStandard),
               order(memoryIndicationObrient));
// Guards the link between ids and tags: retagging entry 4 from StandardSet to ObrientSet without
// moving its id to the other order would fail here.
static_assert(complete(memoryIndication), "VRK_MemoryIndication: build order and entries disagree");

// Severity tells the two temperature events apart: 5 when the threshold is exceeded and 2 on
// recovery, with probable causes 51 and 52. A standard host can look up both, an Obrient host
// neither.
constexpr ClassTable sensorIndication =
    classTable("VRK_SensorIndication", sensorIndicationEntries, order(sensorIndicationStandard),
               order(sensorIndicationObrient));
// A failure here means that an order and the tags have drifted apart. Change the entry and the id
// lists together instead of loosening the check, since the constructor relies on it.
static_assert(complete(sensorIndication), "VRK_SensorIndication: build order and entries disagree");

// One of the tables here that give both sets the same records: 100 and 201 are found whatever the
// machine type.
constexpr ClassTable configRecordLogIndication =
    classTable("VRK_ConfigRecordLogIndication", configRecordLogIndicationEntries,
               order(configRecordLogIndicationStandard), order(configRecordLogIndicationObrient));
// Since both entries serve both sets, deleting either one means removing its id from two lists,
// and missing one of them is caught here.
static_assert(complete(configRecordLogIndication),
              "VRK_ConfigRecordLogIndication: build order and entries disagree");

// The empty Order{} stands in the standard position because the sole entry is tagged ObrientSet. A
// standard host thus gets no record with event id 1 for this class, and a lookup of it returns 4.
// To support the class there, add an entry for that set and a standard order.
constexpr ClassTable mcaRecordLogIndication =
    classTable("VRK_MCARecordLogIndication", mcaRecordLogIndicationEntries, Order{},
               order(mcaRecordLogIndicationObrient));
// The standard side has no ids to resolve, so the Obrient list {1} is what needs a matching entry.
static_assert(complete(mcaRecordLogIndication),
              "VRK_MCARecordLogIndication: build order and entries disagree");

// Same shape as the MCA table, including event id 1 and text "201". The class name and the
// provider name are what distinguish the two logs, so carry one of them along with the id.
constexpr ClassTable selRecordLogIndication =
    classTable("VRK_SELRecordLogIndication", selRecordLogIndicationEntries, Order{},
               order(selRecordLogIndicationObrient));
// Changing the entry's id from 1 without updating the Obrient order would break the build here.
static_assert(complete(selRecordLogIndication),
              "VRK_SELRecordLogIndication: build order and entries disagree");

// Lookup by id and set is what makes the repeated ids work: 3 with StandardSet gives the earlier
// entry and 3 with ObrientSet the one near the end of the array. Searching by id alone would hand
// Obrient hosts the standard wording.
constexpr ClassTable mpIndication = classTable("VRK_MPIndication", mpIndicationEntries,
                                               order(mpIndicationStandard), order(mpIndicationObrient));
// Most useful for the split ids: if the ObrientSet copy of 2 were deleted, the Obrient order would
// still name 2 and the StandardSet copy could not satisfy it.
static_assert(complete(mpIndication), "VRK_MPIndication: build order and entries disagree");

// Mirror image of the two log tables: here the Obrient position is the empty one. The heart beat
// is tagged StandardSet, unlike the BothSets heart beats of the other classes, so an Obrient host
// can't look up 100 for the installer.
constexpr ClassTable wzInstallerIndication = classTable(
    "VRK_WZInstallerIndication", wzInstallerIndicationEntries, order(wzInstallerIndicationStandard), Order{});
// Listing 100 for Obrient would fail here until the entry is retagged BothSets or given an
// ObrientSet twin.
static_assert(complete(wzInstallerIndication), "VRK_WZInstallerIndication: build order and entries disagree");

}  // namespace IndicationCatalogue
}  // namespace VRK
