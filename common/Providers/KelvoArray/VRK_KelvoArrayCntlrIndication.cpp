/*
 * Turns a controller status event into an alert indication plus a trap with two values, the slot
 * and the board status. sendIndication looks up the event's record first, fills the indication
 * from it, takes the CIM instance, adds the cache variables to that instance and hands it to
 * finish with the trap from trapFor.
 */
#include "VRK_KelvoArrayCntlrIndication.h"

#include "EnterpriseOid.h"

namespace VRK {

using kelvoarray::Trap;

namespace {
const std::string className("VRK_KelvoArrayCntlrIndication");
const unsigned int statusTrap = 3015;
// Three more than the two values trapFor adds; adding a value there means raising this too.
const unsigned int oidCount = 5;

// The controller number is the row, as the last part: column 10 of controller 2 gives
// E.3.2.2.1.1.10.2.
std::vector<uint32_t> controllerColumn(uint32_t column, int controllerNumber) {
    return enterpriseOid({3, 2, 2, 1, 1, column, static_cast<uint32_t>(controllerNumber)});
}
}  // namespace

VRK_KelvoArrayCntlrIndication::VRK_KelvoArrayCntlrIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, className, "Creating KelvoArray Indication DB") {}

// Event 1 gives flags 8 and board status 2, event 2 gives flags 16 and board status 3. Any other
// event returns the trap as constructed, with no number or values set.
Trap VRK_KelvoArrayCntlrIndication::trapFor(int eventId, int c, int slotNumber) {
    Trap trap;
    int boardStatus = 0;
    if (eventId == 1) {
        trap.flags = 8;
        boardStatus = 2;
    } else if (eventId == 2) {
        trap.flags = 16;
        boardStatus = 3;
    } else {
        return trap;
    }
    trap.number = statusTrap;
    trap.values.integer("tvxDaCtrlrSlot", controllerColumn(5, c), slotNumber);
    trap.values.integer("tvxDaCtrlrBoardStatus", controllerColumn(10, c), boardStatus);
    return trap;
}

void VRK_KelvoArrayCntlrIndication::sendIndication(
    int eventId, int controllerNumber, int slotNumber, const std::string& firmwareVersion,
    const std::string& location, const std::string& manufacturer, const std::string& serialNumber,
    const std::string& model, const std::string& failureDescription, uint32_t cacheSizeBytes,
    const std::string& cacheSerialNumber, const std::string& elementPath,
    const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    // An event without a record ends here, before anything is built or sent.
    if (!lookUp(eventId, record)) return;
    _logger.info("Send Kelvo Array indication: %d", eventId);
    QZAlertIndication indication(_logger, _className, _nameSpace, record.perceivedSeverity());
    fill(indication, record, elementPath, record.summaryText(), context);
    kelvoarray::setControllerFields(indication, location, firmwareVersion, manufacturer, serialNumber, model);
    CmpiCpp::CmpiInstance instance = indication.getInstance();
    kelvoarray::addControllerVariables(instance, _logger, failureDescription, cacheSizeBytes,
                                       cacheSerialNumber);
    finish(instance, trapFor(eventId, controllerNumber, slotNumber), oidCount, context);
}

}  // namespace VRK
