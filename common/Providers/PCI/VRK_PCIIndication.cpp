/*
 * Looks up an event's record, builds an alert indication from it and passes it on for delivery.
 * The constructor makes the record source for this class name, so sendIndication() can use it
 * straight away. An event without a record ends after one log line, before an indication is made.
 */
#include "VRK_PCIIndication.h"

#include "IndicationDelivery.h"
#include "QZAlertIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_PCIIndication");
const int heartBeat = 100;
}  // namespace

VRK_PCIIndication::VRK_PCIIndication(Logger& logger, const std::string& nameSpace)
    : _namespace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating PCI Indication DB");
    _indicationDB.reset(new IndicationDB(_logger, className));
}

VRK_PCIIndication::~VRK_PCIIndication() { _logger.info("dxtor"); }

void VRK_PCIIndication::sendIndication(int eventId, const std::string& elementPath, const std::string& detail,
                                       const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (_indicationDB->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send pci indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _namespace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    // The heart beat gets the indication's id at the end of its summary and names no element.
    // Other events name their element and get the detail in parentheses after the description, so
    // "fan" is added as "(fan)".
    if (eventId == heartBeat) {
        summary += std::to_string(indication.getId());
    } else {
        description += "(" + detail + ")";
        indication.setAlertingManagedElement(elementPath);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, description, summary, context);
    deliverIndication(_logger, context, _namespace, indication.getInstance());
}

}  // namespace VRK
