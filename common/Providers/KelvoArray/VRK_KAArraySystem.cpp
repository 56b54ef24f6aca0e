/*
 * Presents one array controller as a storage system and keeps a single status for everything
 * behind it. manageDynamic rebuilds that status from the controller's last known data and stores
 * it with a matching text; getInstance then publishes the stored pair without working it out
 * again. Until manageDynamic has found a change, an instance therefore reports the initial OK
 * state. invokeMethod is separate from this path and passes an Identify request straight to the
 * controller.
 */
#include "VRK_KAArraySystem.h"

#include <vector>

#include "CimArrays.h"
#include "EnabledStates.h"
#include "KelvoArrayController.h"
#include "KelvoArrayIdentify.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {

const char* const statusOK = "Array is operating properly";
const char* const statusUnknown = "Array status is Unknown";
const char* const controllerFailure = "Controller Failure";
const char* const logicalDriveFailure = "Logical Drive Failure";
const char* const enclosureFailure = "Storage Enclosure Failure";
const char* const controllerProblem = "Controller Non-Failure Problem";
const char* const physicalDriveProblem = "Physical Drive Non-Failure Problem";
const char* const logicalDriveProblem = "Logical Drive Non-Failure Problem";
const char* const enclosureProblem = "Storage Enclosure Non-Failure Problem";

// Collects the worst state seen during one pass, starting at OK. The values are 2 for OK, 0 for
// unknown, 3 for a problem that is not a failure and 6 for a failure.
struct Rollup {
    int status = 2;
    const char* text = statusOK;

    // Overwrites without comparing, so callers must decide whether the new state may replace the
    // old one. With two failures the later text wins.
    void set(int s, const char* t) {
        status = s;
        text = t;
    }
    // A problem that is not a failure replaces only OK and unknown.
    void problem(const char* t) {
        // A status of 3 or 6 stays as it is, so the first problem keeps its text and a failure is
        // never lowered to 3.
        if (status == 2 || status == 0) set(3, t);
    }
};

}  // namespace

// The text must match the initial _arrayStatus of 2, because manageDynamic stores a new text only
// when the status changes.
VRK_KAArraySystem::VRK_KAArraySystem(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                     KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, kelvoarray::ArraySystemClass, controllerNumber, controller),
      _statusDescription(statusOK) {}

CmpiCpp::CmpiObjectPath VRK_KAArraySystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Name", systemName());
    return path;
}

CmpiCpp::CmpiInstance VRK_KAArraySystem::getInstance() {
    const KelvoArrayControllerData record = lastRecord();
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const CmpiCpp::CmpiBroker broker = localBroker();
    const std::string id = controllerID(record, _controllerNumber);
    int opStatus = 0;
    unsigned short health = 0;
    // Derives both published values from the stored status: 3, for example, gives operational
    // status 3 and health 10. A stored 0 takes the default branch and leaves both at 0.
    switch (_arrayStatus) {
        case 2:
            opStatus = 2;
            health = 5;
            break;
        case 3:
            opStatus = 3;
            health = 10;
            break;
        case 6:
            opStatus = 6;
            health = 20;
            break;
        default:
            break;
    }
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("ElementName", controllerLocationName(record));
    instance.addProperty("Name", id);
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("OtherIdentifyingInfo", stringArray(broker, {id}));
    instance.addProperty("IdentifyingDescriptions", stringArray(broker, {"Other Vendor Specific Name"}));
    instance.addProperty("HealthState", health);
    instance.addProperty("OperationalStatus", uint16Array(broker, {opStatus}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {_statusDescription}));
    addEnabledStates(instance);
    instance.addProperty("Dedicated", uint16Array(broker, {3, 15}));
    return instance;
}

// Works on a fresh Rollup and touches the members only at the end. The controller is judged first,
// then volumes, enclosures and drives, and that order decides which text remains when several
// parts are in the same state.
void VRK_KAArraySystem::manageDynamic(bool indicationsEnabled, CmpiCpp::CmpiContext) {
    ControllerInstance::manageDynamic(indicationsEnabled);
    Rollup r;
    const KelvoArrayControllerData record = lastRecord();
    controllerOperationalStatusEnum controllerStatus = KA_OPSTATUS_UNKNOWN;
    // A status that can't be read counts as unknown, not as a failure. A removed controller leaves
    // the rollup at OK.
    if (record.getControllerOperationalStatus(controllerStatus) != 0)
        r.set(0, statusUnknown);
    else if (controllerStatus == KA_OPSTATUS_DEGRADED)
        r.set(3, controllerProblem);
    else if (controllerStatus != KA_OPSTATUS_OK && controllerStatus != KA_OPSTATUS_REMOVED)
        r.set(6, controllerFailure);

    std::vector<KelvoArrayLogicalDisk> volumes;
    _controller->getLastLogicalDisks(volumes);
    // Status 3 is the failure here, while higher values are lesser problems, so the number is no
    // severity scale. Values below 2 turn only an OK rollup into unknown: volumes with 1, 4 and 3
    // move it from 2 to 0, then 3, then 6.
    for (const KelvoArrayLogicalDisk& volume : volumes) {
        const int v = volume.getStatus();
        if (v == 3)
            r.set(6, logicalDriveFailure);
        else if (v > 3)
            r.problem(logicalDriveProblem);
        else if (v < 2 && r.status == 2)
            r.set(0, statusUnknown);
    }
    for (const KelvoArrayEnclosure& enclosure : _controller->getLastAllEnclosures()) {
        const int e = enclosure.getOverallStatus();
        // Only 2 counts as OK for an enclosure; any value other than 2 and 6 is reported as a
        // problem.
        if (e == 6)
            r.set(6, enclosureFailure);
        else if (e != 2)
            r.problem(enclosureProblem);
    }
    for (const KelvoArrayPhysicalDisk& disk : _controller->getLastAllPhysicalDisks()) {
        const int p = disk.getStatus();
        // A rebuilding drive is not held against the array. Physical drives can raise the rollup
        // to 3 at most, never to 6.
        if (p != KA_DISK_STATUS_OK && p != KA_DISK_STATUS_REBUILDING) r.problem(physicalDriveProblem);
    }

    if (r.status == _arrayStatus) return;
    _logger.info("Array System status changed. Old: %d New %d", _arrayStatus, r.status);
    if (indicationsEnabled) _logger.info("Send Array System Status changed indication");
    _arrayStatus = r.status;
    _statusDescription = r.text;
}

// Both an unknown method and a missing or unusable duration give 17, before any drive is touched.
// A negative result from the controller becomes 2, and other results become 0.
unsigned int VRK_KAArraySystem::invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& args) {
    if (!kelvoarray::isIdentify(method)) return 17;
    try {
        unsigned int duration = 0;
        if (!kelvoarray::identifyDuration(args, duration)) return 17;
        return _controller->identifyAllPhysicalDisks(duration) < 0 ? 2 : 0;
    } catch (...) {
        _logger.warn(":invokeMethod Identify, failed to extract Duration arg");
        return 17;
    }
}

}  // namespace VRK
