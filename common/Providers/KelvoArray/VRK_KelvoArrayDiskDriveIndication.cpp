/*
 * Turns a physical drive event into an alert indication and a trap whose number, flags and status
 * depend on the event and, for some events, on the drive's old and new status. sendIndication
 * looks up the record, fills the indication, skipping empty texts, and adds the failure variables
 * to the finished instance. Only then does it ask trapFor, whose answer also decides whether the
 * indication itself goes out: no value drops both, while a trap without a number still lets the
 * indication reach finish.
 */
#include "VRK_KelvoArrayDiskDriveIndication.h"

#include "CimArrays.h"
#include "EnterpriseOid.h"
#include "LocalPath.h"

namespace VRK {

using kelvoarray::Trap;

namespace {
const std::string className("VRK_KelvoArrayDiskDriveIndication");
const unsigned int driveTrap = 3046;
const unsigned int ssdTrap = 3049;
// Three more than the twelve values trapFor adds, so the two change together.
const unsigned int oidCount = 15;
const uint16_t pathInError = 0x8003;
const uint16_t queuedForErase = 0x8000;

// The physical-drive table's column, without an instance suffix.
std::vector<uint32_t> driveColumn(uint32_t column) { return enterpriseOid({3, 2, 5, 1, 1, column}); }

// Maps the drive interface code to the trap's own type code, which counts differently: 2 becomes
// 3, 3 becomes 4, and every other code becomes 1.
int driveType(uint16_t driveInterface) {
    if (driveInterface == 2) return 3;  // SATA
    if (driveInterface == 3) return 4;  // SAS
    return 1;
}
}  // namespace

VRK_KelvoArrayDiskDriveIndication::VRK_KelvoArrayDiskDriveIndication(Logger& logger,
                                                                     const std::string& nameSpace)
    : AlertSender(logger, nameSpace, className, "Creating KelvoArray Indication DB") {}

// Static and free of member state, so the result depends on the arguments alone. The switch picks
// number, flags and status, and the bindings after it are the same twelve for each event that gets
// that far.
std::optional<Trap> VRK_KelvoArrayDiskDriveIndication::trapFor(
    int eventId, uint16_t previousStatus, uint16_t currentStatus, const std::string& location,
    const std::string& controllerLocation, const std::string& serialNumber, const std::string& model,
    const std::string& firmwareVersion, int controllerNumber, int driveIndex, uint16_t driveInterface,
    uint16_t lastFailureCode, int boxNumber) {
    Trap trap;
    trap.number = driveTrap;
    int status = 0;
    // Stays 0 unless the event is 2, or 5 with a status other than path in error;
    // `lastFailureCode` is ignored for the rest.
    uint16_t failureCode = 0;
    int ssd = 0;
    // clang-format off
    switch (eventId) {
        case 1:
            // A drive coming back from path in error is no news to send, so the whole indication
            // is dropped, not just its trap.
            if (previousStatus == pathInError) return std::nullopt;
            trap.flags = 8;
            status = 2;
            break;
        case 2: trap.flags = 16; status = 3; failureCode = lastFailureCode; break;
        // An empty trap rather than no value: the indication is still sent, without a trap.
        case 3: return Trap{};
        case 4: trap.flags = 12; status = 4; break;
        // One event covers three outcomes, told apart by the new status. Queued for erase gives
        // status 7, path in error gives status 2 with the milder flags 8, and anything else gives
        // status 1.
        case 5:
            if (currentStatus == queuedForErase) {
                trap.flags = 12;
                status = 7;
                failureCode = lastFailureCode;
            } else if (currentStatus == pathInError) {
                // Mirrors event 1: going from OK (1) into path in error is dropped. From another
                // status, say 4, it is sent with flags 8, status 2 and failure code 0.
                if (previousStatus == 1) return std::nullopt;
                trap.flags = 8;
                status = 2;
            } else {
                trap.flags = 12;
                status = 1;
                failureCode = lastFailureCode;
            }
            break;
        // For the solid-state events `currentStatus` holds a wear code, not a drive status, so it
        // goes into the wear binding while `status` gets a fixed number.
        case 6: trap.number = ssdTrap; trap.flags = 12; status = 8; ssd = currentStatus; break;
        case 7: trap.flags = 16; status = 9; break;
        case 8:
        case 9:
        case 10:
        case 11: trap.number = ssdTrap; trap.flags = 16; status = 4; ssd = currentStatus; break;
        case 13: trap.flags = 12; status = 5; break;
        case 14: trap.flags = 12; status = 6; break;
        default: return Trap{};
    }
    // clang-format on
    // The drive's bindings name their table columns alone; the entries of
    // "IndicationOIDs" add the row (controller, drive), and the wear status
    // has one only in the solid-state trap.
    using Entry = TrapValues::Entry;
    // The row shared by the drive bindings. Controller 1 with box 1, bay 5 has drive index 65536 +
    // 5 = 65541, which gives the suffix ".1.65541".
    const Entry row =
        Entry::suffixed("." + std::to_string(controllerNumber) + "." + std::to_string(driveIndex));
    TrapValues& v = trap.values;
    // The controller's location comes from the controller table, whose rows have the controller
    // number alone, so the drive row would not fit here.
    v.text("tvxDaCntlrHwLocation", enterpriseOid({3, 2, 2, 1, 1, 20}), controllerLocation,
           Entry::suffixed("." + std::to_string(controllerNumber)));
    v.integer("tvxDaPhyDrvCntlrIndex", driveColumn(1), controllerNumber, row);
    v.integer("tvxDaPhyDrvIndex", driveColumn(2), driveIndex, row);
    v.text("tvxDaPhyDrvLocationString", driveColumn(64), location, row);
    v.integer("tvxDaPhyDrvType", driveColumn(60), driveType(driveInterface), row);
    v.text("tvxDaPhyDrvModel", driveColumn(3), model, row);
    v.text("tvxDaPhyDrvFWRev", driveColumn(4), firmwareVersion, row);
    v.text("tvxDaPhyDrvSerialNum", driveColumn(51), serialNumber, row);
    v.integer16("tvxDaPhyDrvFailureCode", driveColumn(55), failureCode, row);
    v.integer("tvxDaPhyDrvStatus", driveColumn(37), status, row);
    v.integer("tvxDaPhyDrvBusNumber", driveColumn(50), boxNumber, row);
    // This binding is added for both trap numbers, with 0 in the drive trap, which keeps the count
    // at twelve; just its suffix differs.
    v.integer("tvxDaPhyDrvSSDWearStatus", driveColumn(73), ssd, trap.number == ssdTrap ? row : Entry::none());
    return trap;
}

void VRK_KelvoArrayDiskDriveIndication::sendIndication(
    int eventId, uint16_t previousStatus, uint16_t currentStatus, const std::string& firmwareVersion,
    const std::string& location, const std::string& physicalLocation, const std::string& controllerLocation,
    const std::string& serialNumber, const std::string& model, int controllerNumber, int driveIndex,
    uint16_t driveInterface, uint16_t lastFailureCode, int boxNumber,
    const std::string& lastFailureDescription, const std::string& failureDescription,
    const std::string& elementPath, const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (!lookUp(eventId, record)) return;
    _logger.info("Send Kelvo Array indication: %d", eventId);
    QZAlertIndication indication(_logger, _className, _nameSpace, record.perceivedSeverity());
    fill(indication, record, elementPath, record.summaryText(), context);
    if (!firmwareVersion.empty())
        indication.setHWFirmwareVersion("Kelvo Array Physical Drive:" + firmwareVersion);
    if (!location.empty()) indication.setHWLogicalLocation(location);
    if (!physicalLocation.empty()) indication.setHWPhysicalLocation(physicalLocation);
    if (!controllerLocation.empty()) indication.setDeviceControllerLogicalLocation(controllerLocation);
    // A serial number containing "NoSerialNum" anywhere is a placeholder and is left out of the
    // indication; the trap still carries the text unchanged.
    if (!serialNumber.empty() && serialNumber.find("NoSerialNum") == std::string::npos)
        indication.setHWSerialNumber("Kelvo Array Physical Disk:" + serialNumber);
    if (!model.empty()) indication.setDeviceModel(model);
    CmpiCpp::CmpiInstance instance = indication.getInstance();

    _logger.info("set variable properties: Description: %s Drive Interface: %d", failureDescription.c_str(),
                 int{driveInterface});
    // The three arrays are parallel: position 1 is "DriveInterface", type 4, and its number as
    // text. An empty `lastFailureDescription` still takes its place so the lengths match. Without
    // a failure description none of the three is added, not even the interface.
    if (!failureDescription.empty()) {
        const CmpiCpp::CmpiBroker broker = localBroker();
        instance.addProperty("VariableNames", stringArray(broker, {"FailureDescription", "DriveInterface",
                                                                   "LastFailureDescription"}));
        instance.addProperty("VariableTypes", uint16Array(broker, {1, 4, 1}));
        instance.addProperty("VariableValues",
                             stringArray(broker, {failureDescription, std::to_string(driveInterface),
                                                  lastFailureDescription}));
    }
    _logger.info("Kelvo Array Disk Drive populating SNMP trap info");
    const std::optional<Trap> trap =
        trapFor(eventId, previousStatus, currentStatus, location, controllerLocation, serialNumber, model,
                firmwareVersion, controllerNumber, driveIndex, driveInterface, lastFailureCode, boxNumber);
    // No value means the instance built above is discarded unsent.
    if (!trap) return;
    finish(instance, *trap, oidCount, context, "Kelvo Array Disk Drive sending SNMP trap info");
}

}  // namespace VRK
