#include "VRK_CPUIndication.h"

#include "EnterpriseOid.h"
#include "LocalPath.h"
#include "QZAlertIndication.h"
#include "VRK_Processor.h"

namespace VRK {

namespace {
const std::string className("VRK_CPUIndication");
const int predictedFailure = 3;
const int heartBeat = 100;
const int trapId = 1001;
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
    if (_catalogue->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send cpu indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    if (eventId == heartBeat) {
        summary += std::to_string(indication.getId());
    } else {
        description += std::to_string(processorNumber);
        indication.setAlertingManagedElement(alertingElement);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, description, summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiArray oids = CmpiCpp::makeCmpiArray(broker, 5, CMPI_string);
    if (eventId == predictedFailure) {
        int slot = 0;
        if (processor) {
            physloc_t location;
            processor->record().getPhysLoc(location);
            slot = location.byte[2];
        }
        instance.addProperty("TrapID", trapId);
        instance.addProperty("tvxHoTrapFlags", trapFlags);
        instance.addProperty("sysName", VRKUtil::getHostName());
        instance.addProperty("tvxSeCpuSlot", slot);
        instance.addProperty("tvxSeCpuSocketNumber", 0);
        const std::string n = std::to_string(processorNumber);
        oids.setElementAt(0, enterpriseOidText() + ".0." + std::to_string(trapId));
        oids.setElementAt(1, "");
        oids.setElementAt(2, "");
        oids.setElementAt(3, enterpriseOidText() + ".1.2.2.1.1.2." + n);
        oids.setElementAt(4, enterpriseOidText() + ".1.2.2.1.1.9." + n);
    } else {
        oids.setElementAt(0, "-1");
    }
    instance.addProperty("IndicationOIDs", oids);

    try {
        CmpiCpp::CmpiMBService(broker, _logger).deliverIndication(context, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace VRK
