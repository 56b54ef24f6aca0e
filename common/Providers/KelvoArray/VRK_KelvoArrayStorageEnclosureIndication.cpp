/*
 * Turns power and fan events of a drive enclosure into alert indications with a trap of eight
 * values. A table indexed by event supplies what differs between events, and the rest is common.
 * sendIndication runs record lookup, fill, element fields, instance and finish in that order. The
 * column and field helpers stand outside the unnamed namespace because the temperature sender uses
 * them too.
 */
#include "VRK_KelvoArrayStorageEnclosureIndication.h"

#include "EnterpriseOid.h"

namespace VRK {

using kelvoarray::Trap;

namespace {
const std::string className("VRK_KelvoArrayStorageEnclosureIndication");
const unsigned int powerTrap = 8031;
const unsigned int fanTrap = 8029;
// Three more than the eight values trapFor adds.
const unsigned int oidCount = 11;
}  // namespace

// The row is the controller and the box number plus one, so box 0 becomes row 1: column 11 of
// controller 3, box 0 gives E.8.2.1.1.11.3.1.
std::vector<uint32_t> enclosureColumn(uint32_t column, int controllerNumber, int boxNumber) {
    return enterpriseOid(
        {8, 2, 1, 1, column, static_cast<uint32_t>(controllerNumber), static_cast<uint32_t>(boxNumber + 1)});
}

void setEnclosureFields(QZAlertIndication& indication, const std::string& location,
                        const std::string& serialNumber, const std::string& model) {
    if (!location.empty()) indication.setHWLogicalLocation(location);
    if (!serialNumber.empty()) indication.setHWSerialNumber("Kelvo Array Enclosure:" + serialNumber);
    if (!model.empty()) indication.setDeviceModel(model);
}

VRK_KelvoArrayStorageEnclosureIndication::VRK_KelvoArrayStorageEnclosureIndication(
    Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, className, "Creating KelvoArray Indication DB") {}

// `box` is the number as reported, without the added one. Both the OID suffix and the box index
// value add it, so a caller that adds it first would shift both.
Trap VRK_KelvoArrayStorageEnclosureIndication::trapFor(int eventId, const std::string& location,
                                                       const std::string& controllerLocation,
                                                       const std::string& serialNumber,
                                                       const std::string& model,
                                                       const std::string& manufacturer, int c, int box) {
    // trap, flags, status value and status column of events 1 to 6
    static const struct {
        unsigned int trap;
        int flags;
        int status;
        uint32_t column;
    } rows[] = {{powerTrap, 12, 3, 11}, {powerTrap, 8, 2, 11}, {powerTrap, 12, 3, 11},
                {fanTrap, 8, 2, 7},     {fanTrap, 12, 5, 7},   {fanTrap, 16, 3, 7}};
    Trap trap;
    // Must come before the table is indexed; an event outside 1 to 6 would read past its ends. It
    // gets a trap without number or values.
    if (eventId < 1 || eventId > 6) return trap;
    const auto& row = rows[eventId - 1];
    trap.number = row.trap;
    trap.flags = row.flags;
    TrapValues& v = trap.values;
    v.text("tvxSsBoxCntlrHwLocation", enclosureColumn(18, c, box), controllerLocation);
    v.integer("tvxSsBoxCntlrIndex", enclosureColumn(1, c, box), c);
    v.integer("tvxSsBoxBusIndex", enclosureColumn(2, c, box), box + 1);
    v.text("tvxSsBoxVendor", enclosureColumn(6, c, box), manufacturer);
    v.text("tvxSsBoxModel", enclosureColumn(4, c, box), model);
    v.text("tvxSsBoxSerialNumber", enclosureColumn(17, c, box), serialNumber);
    // One binding name serves both subsystems, while the column tells them apart: 11 for power, 7
    // for fans.
    v.integer("tvxSsBoxFanorPowerSupplyStatus", enclosureColumn(row.column, c, box), row.status);
    v.text("tvxSsBoxLocationString", enclosureColumn(23, c, box), location);
    return trap;
}

void VRK_KelvoArrayStorageEnclosureIndication::sendIndication(
    int eventId, const std::string& location, const std::string& controllerLocation,
    const std::string& serialNumber, const std::string& model, const std::string& manufacturer,
    int controllerNumber, int boxNumber, const std::string& elementPath,
    const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (!lookUp(eventId, record)) return;
    _logger.info("Send Kelvo Array indication: %d", eventId);
    QZAlertIndication indication(_logger, _className, _nameSpace, record.perceivedSeverity());
    fill(indication, record, elementPath, record.summaryText(), context);
    // The element fields go in before getInstance below, which builds the instance handed to
    // finish.
    setEnclosureFields(indication, location, serialNumber, model);
    _logger.info("Kelvo Array Enclosure - populating SNMP trap info");
    CmpiCpp::CmpiInstance instance = indication.getInstance();
    finish(instance,
           trapFor(eventId, location, controllerLocation, serialNumber, model, manufacturer, controllerNumber,
                   boxNumber),
           oidCount, context);
}

}  // namespace VRK
