/*
 * Turns an event number into an alert indication and hands it over for delivery. The catalogue
 * record supplies the severity and the texts, and the event number decides how the texts are
 * completed and whether trap values are added. The catalogue is made once in the constructor and
 * serves each later send of the same object.
 */
#include "VRK_CPUIndication.h"

#include "EnterpriseOid.h"
#include "IndicationDelivery.h"
#include "QZAlertIndication.h"
#include "TrapValues.h"
#include "VRKUtil.h"
#include "VRK_Processor.h"

namespace VRK {

namespace {
const std::string className("VRK_CPUIndication");
const int predictedFailure = 3;
const int heartBeat = 100;
const unsigned int trapId = 1001;
const int trapFlags = 12;
}  // namespace

VRK_CPUIndication::VRK_CPUIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating CPU Indication DB");
    _catalogue.reset(new IndicationDB(_logger, className));
}

VRK_CPUIndication::~VRK_CPUIndication() { _logger.info("dxtor"); }

void VRK_CPUIndication::sendIndication(int eventId, int processorNumber, const std::string& alertingElement,
                                       const CmpiCpp::CmpiContext& context, const VRK_Processor* processor) {
    IndDBRec record;
    // The lookup comes first because severity and texts exist only in the record: an event without
    // one ends here, before an indication is made.
    if (_catalogue->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send cpu indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    // The heart beat concerns no single processor, so it gets the indication's id at the end of
    // its summary and no alerting element. The other events get the number directly after the
    // description: a text ending in "processor " becomes "processor 2" for number 2.
    if (eventId == heartBeat) {
        summary += std::to_string(indication.getId());
    } else {
        description += std::to_string(processorNumber);
        indication.setAlertingManagedElement(alertingElement);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    // The processor's trap is told in the indication only: it is not
    // handed to the management processor.
    TrapValues values;
    // For the other events the values stay as constructed, without the two entries added here.
    if (eventId == predictedFailure) {
        int slot = 0;
        // A null processor is allowed and leaves the slot at 0.
        if (processor) {
            physloc_t location;
            processor->record().getPhysLoc(location);
            slot = location.byte[2];
        }
        const uint32_t n = static_cast<uint32_t>(processorNumber);
        values = TrapValues::standard(trapId, trapFlags, VRKUtil::getHostName());
        // The processor number closes both identifier lists, which keeps the values of different
        // processors apart: for processor 2 they end in 2, 2 and 9, 2.
        values.integer("tvxSeCpuSlot", enterpriseOid({1, 2, 2, 1, 1, 2, n}), slot);
        values.integer("tvxSeCpuSocketNumber", enterpriseOid({1, 2, 2, 1, 1, 9, n}), 0);
    }
    values.addTo(instance, 5);

    deliverIndication(_logger, context, _nameSpace, instance);
}

}  // namespace VRK
