#include "VRK_SASIndication.h"

#include "IndicationDelivery.h"
#include "QZAlertIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_SASIndication");
}

VRK_SASIndication::VRK_SASIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _indicationDB.reset(new IndicationDB(_logger, className));
}

VRK_SASIndication::~VRK_SASIndication() { _logger.info("dxtor"); }

void VRK_SASIndication::sendIndication(int eventId, CmpiManagedInstance& element,
                                       const SASIndicationHwInfo* hardware,
                                       const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (_indicationDB->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());
    indication.setDescription(record.descriptionText());
    indication.setAlertingManagedElement(element.getPath().str());
    indication.setAlertingElementFormat(2);
    indication.setFromRecord(record, record.descriptionText(), record.summaryText(), context);
    if (hardware) {
        indication.setHWFirmwareVersion(hardware->firmwareVersion);
        indication.setHWLogicalLocation(hardware->logicalLocation);
        indication.setHWManufacturer(hardware->manufacturer);
        indication.setHWSerialNumber(hardware->serialNumber);
        indication.setDeviceModel(hardware->model);
    }
    deliverIndication(_logger, context, _nameSpace, indication.getInstance());
}

}  // namespace VRK
