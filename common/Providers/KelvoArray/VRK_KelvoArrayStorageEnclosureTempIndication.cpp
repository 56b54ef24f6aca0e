/*
 * Turns enclosure temperature events 7 to 9 into alert indications, each with its own trap number
 * and a single status value. The column and element field helpers come from the power and fan
 * sender, so a change to either affects both classes. sendIndication needs a record for the event;
 * it then fills the indication, takes the instance and hands it with the trap to finish.
 */
#include "VRK_KelvoArrayStorageEnclosureTempIndication.h"

#include "VRK_KelvoArrayStorageEnclosureIndication.h"

namespace VRK {

using kelvoarray::Trap;

namespace {
const std::string className("VRK_KelvoArrayStorageEnclosureTempIndication");
// Three more than the one value trapFor adds.
const unsigned int oidCount = 4;
const uint32_t statusColumn = 9;
}  // namespace

VRK_KelvoArrayStorageEnclosureTempIndication::VRK_KelvoArrayStorageEnclosureTempIndication(
    Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, className, "Creating KelvoArray Indication DB") {}

// Event 8 for controller 1, box 0 reads the second row: trap 8010, flags 12, and status 3 under
// E.8.2.1.1.9.1.1. The helper adds one to the box, so `box` is passed as reported.
Trap VRK_KelvoArrayStorageEnclosureTempIndication::trapFor(int eventId, int c, int box) {
    // trap, flags and temperature status of events 7 to 9
    static const struct {
        unsigned int trap;
        int flags;
        int status;
    } rows[] = {{8011, 8, 2}, {8010, 12, 3}, {8009, 16, 4}};
    Trap trap;
    // Guards the table index, event less 7; other events return a trap without number or values.
    if (eventId < 7 || eventId > 9) return trap;
    const auto& row = rows[eventId - 7];
    trap.number = row.trap;
    trap.flags = row.flags;
    trap.values.integer("tvxKAEncTempTrapStatus", enclosureColumn(statusColumn, c, box), row.status);
    return trap;
}

void VRK_KelvoArrayStorageEnclosureTempIndication::sendIndication(int eventId, const std::string& location,
                                                                  const std::string& serialNumber,
                                                                  const std::string& model,
                                                                  int controllerNumber, int boxNumber,
                                                                  const std::string& elementPath,
                                                                  const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    // With no record for the event, neither indication nor trap is sent.
    if (!lookUp(eventId, record)) return;
    _logger.info("Send Kelvo Array indication: %d", eventId);
    QZAlertIndication indication(_logger, _className, _nameSpace, record.perceivedSeverity());
    fill(indication, record, elementPath, record.summaryText(), context);
    setEnclosureFields(indication, location, serialNumber, model);
    _logger.info("Kelvo Array Enclosure - populating SNMP trap info");
    CmpiCpp::CmpiInstance instance = indication.getInstance();
    finish(instance, trapFor(eventId, controllerNumber, boxNumber), oidCount, context);
}

}  // namespace VRK
