// Event catalogue: physical-drive and storage-enclosure events of the array controllers.
//
// Each entry: event id, EventID text, sets, severity, category, subcategory,
// alert type, probable cause, provider name; then summary, description,
// probable-cause description, recommended actions, other category.
#include "IndicationCatalogue.h"

namespace VRK {
namespace IndicationCatalogue {
namespace {

// VRK_KelvoArrayDiskDriveIndication
// clang-format off
constexpr Entry kelvoArrayDiskDriveIndicationEntries[] = {
    {1, "201", BothSets, 2, 6, 0, 5, 1, "QZ Kelvo Array",
     "Physical drive status OK",
     "A physical drive status has changed from non-OK state to OK",
     "Physical Drive Status Changed to OK",
     "No action is recommended",
     ""},
    {2, "202", BothSets, 5, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive status error",
     "A physical drive status has changed to Error",
     "Physical Drive Status Changed to Error",
     "Check for failed or removed physical drives",
     ""},
    {3, "203", BothSets, 2, 6, 0, 5, 1, "QZ Kelvo Array",
     "Physical drive is now rebuilding.",
     "A physical drive status has changed to Rebuilding. Data is now being rebuilt onto this drive from the RAID set.",
     "Physical Drive Status Changed to Rebuilding",
     "No action is recommended.",
     ""},
    {4, "204", BothSets, 5, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive status Predictive Failure.",
     "A physical drive status has changed to Predictive Failure.",
     "Physical Drive Status Changed to Predictive Failure",
     "Replace drive immediately to avoid loss of data.",
     ""},
    {5, "205", BothSets, 2, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive in degraded state",
     "A physical drive has changed to degraded state. Device is still servicing I/O but redundancy may be degraded or lost.",
     "Physical Drive Status Changed to Degraded",
     "Check status of physical drive paths. Degraded status may be caused by failed or missing paths to a drive.",
     ""},
    {6, "206", StandardSet, 5, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive in Predictive Failure  state",
     "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out",
     "Physical drive status has changed to Predictive Failure due to Solid State wear out.",
     "Replace drive immediately to avoid loss of data..",
     ""},
    {7, "207", StandardSet, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive status Degraded",
     "The physical drive was not able to be authenticated and could not be validated to be a genuine QZ hard drive. The array controller will no longer control the drive LEDs.",
     "Indicates that the physical drive was not able to be authenticated and could not be validated to be a genuine QZ hard drive.",
     "Please replace the hard drive with a genuine QZ hard drive",
     ""},
    {8, "208", BothSets, 2, 6, 0, 5, 1, "QZ Kelvo Array",
     "Physical drive SSD status OK",
     "A physical drive SSD status has changed from non-OK state to OK",
     "Physical Drive Status Changed to OK",
     "No action is recommended",
     ""},
    {9, "209", BothSets, 2, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive in Predictive Failure  state",
     "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out 2 Percent Threshold",
     "Physical drive status has changed to Predictive Failure ",
     "Replace drive immediately to avoid loss of data.",
     ""},
    {10, "210", BothSets, 2, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive in Predictive Failure  state",
     "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out 5 Percent Threshold",
     "Physical drive status has changed to Predictive Failure ",
     "Replace drive immediately to avoid loss of data.",
     ""},
    {11, "211", BothSets, 2, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive in Predictive Failure  state",
     "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out 56 Day Threshold",
     "Physical drive status has changed to Predictive Failure ",
     "Replace drive immediately to avoid loss of data.",
     ""},
    {13, "212", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive status Secure Erase.",
     "A Physical Drive is Currently Offline but operational, Secure Erase is in Progress. Once the Secure Erase is Complete, please reinsert the same disk or new disk for the disk to be operational.",
     "Physical Drive is in Secure Erase State.",
     "Replace drive immediately to avoid loss of data.",
     ""},
    {14, "213", BothSets, 2, 6, 0, 5, 1, "QZ Kelvo Array",
     "Physical Drive status Online",
     "A physical drive is in Online state. After Secure Erase Operation",
     "Physical Drive is Online and operational, Secure Erase operation is completed",
     "No action is recommended",
     ""},
    {6, "206", ObrientSet, 5, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive in Predictive Failure  state",
     "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out",
     "Physical drive status has changed to Predictive Failure  due to Solid State wear out.",
     "Replace drive immediately to avoid loss of data.",
     ""},
    {7, "207", ObrientSet, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Physical drive status Degraded",
     "The physical drive was not able to be authenticated and could not be validated to be a genuine QZ hard drive. The array controller will no longer control the drive LEDs.",
     "Indicates that the physical drive was notable to be authenticated and could not be validated to be a genuine QZ hard drive.",
     "Please replace the hard drive with a genuine QZ hard drive",
     ""},
};
// clang-format on
constexpr int32_t kelvoArrayDiskDriveIndicationStandard[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
// Lists the same thirteen ids as the standard order, yet ids 6 and 7 resolve to other entries. The
// table holds each of them twice, tagged StandardSet and ObrientSet with slightly different
// wording, and the lookup takes the set as well as the id. Edit both variants when the meaning of
// one changes. Don't compute the EventID text from the id: 11 pairs with "211", but the ids then
// skip 12, so 13 pairs with "212" and 14 with "213".
constexpr int32_t kelvoArrayDiskDriveIndicationObrient[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};

// VRK_KelvoArrayStorageEnclosureIndication
// clang-format off
constexpr Entry kelvoArrayStorageEnclosureIndicationEntries[] = {
    {1, "301", BothSets, 3, 17, 0, 5, 89, "QZ Kelvo Array",
     "Power Supply status Non-Redundant",
     "A Storage Enclosure Power Subsystem status has changed to non-redundant.",
     "Redundant Power Supply Status Changed to Non-Redundant",
     "Check status of all enclosure power supplies. Ensure that power supplies have not failed. Add or replace power supplies as necessary.",
     ""},
    {2, "302", BothSets, 2, 17, 0, 5, 1, "QZ Kelvo Array",
     "Redundant Power Supply status OK",
     "A Storage Enclosure Power Subsystem status has changed to Fully Redundant.",
     "Redundant Power Supply Status Changed to OK",
     "No action is recommended.",
     ""},
    {3, "303", BothSets, 3, 17, 0, 5, 89, "QZ Kelvo Array",
     "Redundant Power Supply status Redundant Degraded",
     "A Storage Enclosure Power Subsystem status has changed to Degraded Redundancy.",
     "Redundant Power Supply Degraded",
     "Check status of all enclosure power supplies. Ensure that power supplies have not failed. Add or replace power supplies as necessary.",
     ""},
    {4, "304", BothSets, 2, 24, 0, 5, 1, "QZ Kelvo Array",
     "Fan Status OK",
     "A Storage Enclosure Fan status has changed from a non-OK state to OK.",
     "Fan Status Changed to OK",
     "No action is recommended.",
     ""},
    {5, "305", BothSets, 3, 24, 0, 5, 94, "QZ Kelvo Array",
     "Fan status Degraded",
     "A Storage Enclosure Fan status has changed to Degraded. An enclosure has detected there may be a problem with one or more of the fans.",
     "Fan Degraded",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.",
     ""},
    {6, "306", BothSets, 5, 24, 0, 5, 94, "QZ Kelvo Array",
     "Fan status Error",
     "A Storage Enclosure Fan status has changed to Failure. An enclosure has detected a failure in the fan subsystem and there is insufficient fan capability to ensure normal operation.",
     "Fan Failure",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.",
     ""},
};
// clang-format on
constexpr int32_t kelvoArrayStorageEnclosureIndicationStandard[] = {1, 2, 3, 4, 5, 6};
// Every entry of this class is tagged BothSets, so the two orders name the same six ids and both
// kinds of host get identical records. To give one host type its own text, split the entry as the
// disk-drive table does for id 6, and keep the id in both orders. These ids are unique within the
// class only: id 1 is "301" here but "201" for disk drives, so an event id means nothing without
// its class name.
constexpr int32_t kelvoArrayStorageEnclosureIndicationObrient[] = {1, 2, 3, 4, 5, 6};

// VRK_KelvoArrayStorageEnclosureTempIndication
// clang-format off
constexpr Entry kelvoArrayStorageEnclosureTempIndicationEntries[] = {
    {7, "307", BothSets, 2, 24, 0, 5, 1, "QZ Kelvo Array",
     "Temperature sensor status OK",
     "A Storage Enclosure Temperature sensor status has changed to from non-OK to OK.",
     "Temperature Status Changed to OK",
     "No action is recommended.",
     ""},
    {8, "308", BothSets, 3, 24, 0, 5, 51, "QZ Kelvo Array",
     "Temperature sensor status Warning Condition",
     "A Storage Enclosure Temperature sensor status has changed to Warning Condition. This indicates the enclosure temperature is above normal, otherwise enclosure is still operating normally.",
     "Temperature Status Changed to Warning Condition",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.",
     ""},
    {9, "309", BothSets, 5, 24, 0, 5, 51, "QZ Kelvo Array",
     "Temperature sensor status Critical",
     "A Storage Enclosure Temperature sensor status has changed to Critical. An enclosure temperature is reaching the maximum allowed temperature for normal operation. A shutdown is imminent. Action is required before loss of data occurs.",
     "Temperature Status Changed to Critical",
     "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.",
     ""},
};
// clang-format on
constexpr int32_t kelvoArrayStorageEnclosureTempIndicationStandard[] = {7, 8, 9};
// Ids start at 7 because the numbering carries on from the enclosure class, whose ids end at 6
// with text "306". A catalogue built for this class therefore finds 7 as "307", while a request
// for 1 gets return code 4. The fan events of the other class use category 24 as well, so category
// alone can't separate fan from temperature events. The probable cause does so for the non-OK
// ones: 94 for fans, 51 for temperature.
constexpr int32_t kelvoArrayStorageEnclosureTempIndicationObrient[] = {7, 8, 9};

}  // namespace

// The string is the lookup key: the IndicationDB constructor compares it exactly, including case,
// with the class name it is given, and a mismatch on every table leaves the caller with the
// placeholder record. The standard order goes before the Obrient one, and swapping them would pair
// each set with the wrong id list. The table has fifteen entries, but a host loads thirteen
// records, because ids 6 and 7 each contribute just the variant of its set.
constexpr ClassTable kelvoArrayDiskDriveIndication =
    classTable("VRK_KelvoArrayDiskDriveIndication", kelvoArrayDiskDriveIndicationEntries,
               order(kelvoArrayDiskDriveIndicationStandard), order(kelvoArrayDiskDriveIndicationObrient));
// Stops the build when an ordered id has no entry for its set. The check matters because
// IndicationDB skips a failed lookup without logging it, so the event would otherwise just be
// missing at run time. Adding 12 to an order without adding an entry for 12 is such a case, and so
// is removing the ObrientSet copy of id 6 while the Obrient order still lists it.
static_assert(complete(kelvoArrayDiskDriveIndication),
              "VRK_KelvoArrayDiskDriveIndication: build order and entries disagree");

// Defining a table is not enough to make it reachable: the IndicationDB constructor walks the
// tables that classesOf() returns for the host's set, so a new class has to be listed there too.
// Once this one is matched, its entries are copied in the order of the id list. Event 3, for
// example, becomes a record with text "303", severity 3 and probable cause 89 on either host type.
constexpr ClassTable kelvoArrayStorageEnclosureIndication = classTable(
    "VRK_KelvoArrayStorageEnclosureIndication", kelvoArrayStorageEnclosureIndicationEntries,
    order(kelvoArrayStorageEnclosureIndicationStandard), order(kelvoArrayStorageEnclosureIndicationObrient));
// Both orders are covered, so an id added to one of them needs an entry whose tag fits that set. A
// new id 10 tagged StandardSet but listed in the Obrient order as well would fail here, although
// the standard half is consistent.
static_assert(complete(kelvoArrayStorageEnclosureIndication),
              "VRK_KelvoArrayStorageEnclosureIndication: build order and entries disagree");

// Kept apart from the enclosure table because IndicationDB serves one class per object: it stops
// at the first table whose name matches. Code that needs both fan and temperature events has to
// build two catalogues. The two class names differ only by "Temp" before "Indication", and since
// the comparison covers the whole string, neither name can match the other's table.
constexpr ClassTable kelvoArrayStorageEnclosureTempIndication = classTable(
    "VRK_KelvoArrayStorageEnclosureTempIndication", kelvoArrayStorageEnclosureTempIndicationEntries,
    order(kelvoArrayStorageEnclosureTempIndicationStandard),
    order(kelvoArrayStorageEnclosureTempIndicationObrient));
// When an event is dropped, take its id out of both orders together with its entry. Removing just
// the entry for 9 would leave {7, 8, 9} pointing at nothing and fail this assertion.
static_assert(complete(kelvoArrayStorageEnclosureTempIndication),
              "VRK_KelvoArrayStorageEnclosureTempIndication: build order and entries disagree");

}  // namespace IndicationCatalogue
}  // namespace VRK
