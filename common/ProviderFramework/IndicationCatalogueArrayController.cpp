// Event catalogue: array-controller, controller-status and logical-volume events.
//
// Each entry: event id, EventID text, sets, severity, category, subcategory,
// alert type, probable cause, provider name; then summary, description,
// probable-cause description, recommended actions, other category.
#include "IndicationCatalogue.h"

namespace VRK {
namespace IndicationCatalogue {
namespace {

// VRK_KelvoArrayIndication
// clang-format off
constexpr Entry kelvoArrayIndicationEntries[] = {
    {6, "6", BothSets, 2, 6, 0, 5, 1, "QZ Kelvo Array",
     "Controller battery status OK",
     "A Kelvo Array controller Battery status has changed from non-OK to OK",
     "Controller Battery Status Changed to OK",
     "No action is recommended",
     ""},
    {7, "7", BothSets, 3, 6, 0, 5, 99, "QZ Kelvo Array",
     "Controller Battery Status set to Not Fully Charged",
     "A Kelvo Array controller Battery status has changed to Not Fully Charged",
     "Controller Battery Status Changed to Not Fully Charged",
     "Check battery operation, allow time for the battery to be fully charged.",
     ""},
    {8, "8", BothSets, 5, 6, 0, 5, 92, "QZ Kelvo Array",
     "Controller Battery status Failed",
     "A Kelvo Array controller battery status has changed to Failed",
     "Controller Battery Status Changed to Failed",
     "Check battery connection and replace if necessary.",
     ""},
    {9, "9", BothSets, 2, 6, 0, 5, 1, "QZ Kelvo Array",
     "Controller cache status OK",
     "A Kelvo Array controller Cache status has changed from non-OK to OK",
     "Controller Cache Status Changed to OK",
     "No action is recommended",
     ""},
    {10, "10", BothSets, 2, 6, 0, 5, 35, "QZ Kelvo Array",
     "Controller cache status temporarily disabled",
     "A Kelvo Array controller Cache status has changed to Temporarily Disabled.  This may be caused by a rebuild or configuration change. Normal operation will return after background operations have completed.",
     "Array Controller Cache Status Changed to Temporarily Disabled",
     "No action is recommended",
     ""},
    {11, "11", BothSets, 3, 6, 0, 5, 35, "QZ Kelvo Array",
     "Array controller cache status permanently disabled",
     "A Kelvo Array controller Cache status has changed to Permanently Disabled. The controller has detected a problem with the cache and has disabled the cache permanently.",
     "Array Controller Cache Status Changed to Temporarily Disabled",
     "Check the cache controller error code and run diagnostics.",
     ""},
    {12, "12", BothSets, 3, 6, 0, 5, 35, "QZ Kelvo Array",
     "Array controller cache status not configured",
     "A Kelvo Array Controller Cache status has changed to not configured. This may be caused by a configuration change",
     "Array Controller Cache Status Changed to not configured",
     "Check the cache controller error code and run diagnostics",
     ""},
    {13, "13", BothSets, 2, 6, 0, 5, 35, "QZ Kelvo Array",
     "Array controller ASIC encryption self test status OK",
     "A Kelvo Array Controller ASIC encryption self test status has changed from non-OK to OK",
     "Array Controller ASIC Encryption Self Test Status Changed to OK",
     "No action is recommended",
     ""},
    {14, "14", BothSets, 5, 6, 0, 5, 35, "QZ Kelvo Array",
     "Array controller ASIC encryption self test status failed",
     "A Kelvo Array Controller ASIC encryption self test status has changed to Failed because of ASIC encryption self tests failure",
     "Array Controller ASIC encryption self test status changed to Failed",
     "Check the controller encryption error code and run diagnostics",
     ""},
    {15, "15", BothSets, 2, 6, 0, 5, 35, "QZ Kelvo Array",
     "Array controller encryption CSP NVRAM status OK",
     "A Kelvo Array Controller encryption CSP NVRAM status has changed from non-OK to OK",
     "Array Controller Encryption CSP NVRAM Status Changed to OK",
     "No action is recommended",
     ""},
    {16, "16", BothSets, 5, 6, 0, 5, 35, "QZ Kelvo Array",
     "Array controller encryption CSP NVRAM status failed",
     "A Kelvo Array Controller encryption CSP NVRAM status has changed to Failed because of CSP NVRAM dtection failure",
     "Array Controller encryption CSP NVRAM status changed to Failed",
     "Check the controller encryption error code and run diagnostics",
     ""},
    {100, "100", BothSets, 2, 1, 0, 5, 1, "QZ Kelvo Array",
     "Kelvo Array Heart Beat indication Id:",
     "Kelvo Array Heart Beat test indication",
     "Kelvo Array Heart Beat",
     "No action is recommended",
     ""},
};
// clang-format on
constexpr int32_t kelvoArrayIndicationStandard[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100};
constexpr int32_t kelvoArrayIndicationObrient[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100};

// VRK_KelvoArrayCntlrIndication
// clang-format off
constexpr Entry kelvoArrayCntlrIndicationEntries[] = {
    {1, "1", BothSets, 2, 6, 0, 5, 1, "QZ Kelvo Array",
     "Controller status OK",
     "A Kelvo Array controller status has changed from non-OK state to OK",
     "Array Controller Status Changed to OK",
     "No action is recommended",
     ""},
    {2, "2", BothSets, 5, 6, 0, 5, 24, "QZ Kelvo Array",
     "Controller status Error",
     "A Kelvo Array controller status has changed Error",
     "Array Controller Status Changed to Error",
     "Check controller status and run diagnostics.",
     ""},
};
// clang-format on
constexpr int32_t kelvoArrayCntlrIndicationStandard[] = {1, 2};
constexpr int32_t kelvoArrayCntlrIndicationObrient[] = {1, 2};

// VRK_KelvoArrayStorageVolumeIndication
// clang-format off
constexpr Entry kelvoArrayStorageVolumeIndicationEntries[] = {
    {1, "101", BothSets, 2, 6, 0, 5, 1, "QZ Kelvo Array",
     "Logical drive status OK",
     "A logical drive status has changed from non-OK state to OK",
     "Logical Drive Status Changed to OK",
     "No action is recommended",
     ""},
    {2, "102", BothSets, 5, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive status error",
     "A logical drive status has changed Error",
     "Logical Drive Status Changed to Error",
     "Check for failed or removed physical drives",
     ""},
    {3, "103", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in degraded state",
     "A logical drive is in a degraded state. Device is still servicing I/O but redundancy may be degraded or lost.",
     "Logical Drive Status Changed to Degraded",
     "Check status of physical drives. Degraded status may be caused by failed or missing physical drives, or a data recovery operation on one or more physical drives.",
     ""},
    {4, "104", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in degraded state - multipath failure",
     " A logical drive is in a degraded state. Multipath support is Lost. Either cable is removed or not configured.",
     "Logical State Changed to Degraded",
     " Check status of Logical drives. Degraded status may be caused by multipath failure.",
     ""},
    {5, "105", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in expanding state.",
     " A logical drive status has changed to Expanding.",
     "Logical State Changed to expanding",
     " Check status of Logical drives. Degraded status may be caused by Expanding operation.",
     ""},
    {6, "106", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in queued for expansion state.",
     " A logical drive status has changed to Queued for Expansion.",
     "Logical State Changed to queued for expansion",
     " Check status of Logical drives. Degraded status may be caused by Queued for Expansion operation.",
     ""},
    {7, "107", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in not yet available state.",
     " A logical drive status has changed to Not Yet Available.",
     "Logical State Changed to not yet available",
     " Check status of Logical drives. Degraded status may be caused by not yet available state.",
     ""},
    {8, "108", BothSets, 5, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in No Access- Encrypted with No Controller Key.",
     "A logical drive status has changed to No Access- Encrypted with No Controller Key.",
     "Logical State Changed to No Access- Encrypted with No Controller Key state",
     "Check status of Logical drives. Failed status may be caused by Encrypted volume which can not be accessed because the controller has not received key yet.",
     ""},
    {9, "109", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in transforming from Unencrypted to Encrypted state.",
     " A logical drive status has changed to transforming from Unencrypted to Encrypted.",
     "Logical State Changed to transforming from Unencrypted to Encrypted",
     " Check status of Logical drives.Degraded status may be caused by transforming from Unencrypted to Encrypted state.",
     ""},
    {10, "110", BothSets, 5, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in No Access - Encrypted with Controller Encryption Not Enabled state.",
     "A logical drive status has changed to No Access - Encrypted with Controller Encryption Not Enabled.",
     "Logical State Changed to No Access - Encrypted with Controller Encryption Not Enabled",
     "Check status of Logical drives. Failed status may be caused by Encrypted volume which can not be accessed because controller encryption is not enabled",
     ""},
    {11, "111", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in Rapid Parity Initialization in progress state.",
     " A logical drive status has changed to Rapid Parity Initialization in progress.",
     "Logical State Changed to Rapid Parity Initialization in progress",
     " Check status of Logical drives. Degraded status may be caused by Rapid Parity Initialazation is in progress.",
     ""},
    {12, "112", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in Rapid Parity Initialization Queued state.",
     " A logical drive status has changed to Rapid Parity Initialization Queued.",
     "Logical State Changed to Rapid Parity Initialization Queued",
     " Check status of Logical drives. Degraded status may be caused by Rapid Parity Initialization Queued state.",
     ""},
    {13, "113", BothSets, 3, 6, 0, 5, 86, "QZ Kelvo Array",
     "Logical drive in New Logical Drive Key Rekey In Progress.",
     " A logical drive status has changed to New Logical Drive Key Rekey In Progress.",
     "Logical State Changed to New Logical Drive Key Rekey In Progress",
     " Check status of Logical drives.Degraded status may be caused by New Logical Drive Key Rekey In Progress state.",
     ""},
};
// clang-format on
constexpr int32_t kelvoArrayStorageVolumeIndicationStandard[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int32_t kelvoArrayStorageVolumeIndicationObrient[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

}  // namespace

constexpr ClassTable kelvoArrayIndication =
    classTable("VRK_KelvoArrayIndication", kelvoArrayIndicationEntries, order(kelvoArrayIndicationStandard),
               order(kelvoArrayIndicationObrient));
static_assert(complete(kelvoArrayIndication), "VRK_KelvoArrayIndication: build order and entries disagree");

constexpr ClassTable kelvoArrayCntlrIndication =
    classTable("VRK_KelvoArrayCntlrIndication", kelvoArrayCntlrIndicationEntries,
               order(kelvoArrayCntlrIndicationStandard), order(kelvoArrayCntlrIndicationObrient));
static_assert(complete(kelvoArrayCntlrIndication),
              "VRK_KelvoArrayCntlrIndication: build order and entries disagree");

constexpr ClassTable kelvoArrayStorageVolumeIndication = classTable(
    "VRK_KelvoArrayStorageVolumeIndication", kelvoArrayStorageVolumeIndicationEntries,
    order(kelvoArrayStorageVolumeIndicationStandard), order(kelvoArrayStorageVolumeIndicationObrient));
static_assert(complete(kelvoArrayStorageVolumeIndication),
              "VRK_KelvoArrayStorageVolumeIndication: build order and entries disagree");

}  // namespace IndicationCatalogue
}  // namespace VRK
