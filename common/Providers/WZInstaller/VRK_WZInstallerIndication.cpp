#include "VRK_WZInstallerIndication.h"

#include "FrameworkNames.h"
#include "IndicationDelivery.h"
#include "QZAlertIndication.h"

namespace VRK {

namespace {
const std::string className("VRK_WZInstallerIndication");
}

VRK_WZInstallerIndication::VRK_WZInstallerIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("Creating WZInstaller Indication DB");
    _catalogue.reset(new IndicationDB(_logger, className));
}

VRK_WZInstallerIndication::~VRK_WZInstallerIndication() { _logger.info("dxtor"); }

void VRK_WZInstallerIndication::sendIndication(int eventId, const std::string& element,
                                               const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (_catalogue->getRecord(eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", eventId);
        return;
    }
    _logger.info("Send WZ Installer indication: %d", eventId);
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());
    std::string summary = record.summaryText();
    if (eventId == 100) summary += std::to_string(indication.getId());
    indication.setAlertingManagedElement(element);
    indication.setAlertingElementFormat(2);
    indication.setFromRecord(record, record.descriptionText(), summary, context);

    CmpiCpp::CmpiInstance instance = indication.getInstance();
    _logger.info("Sending indication %d", eventId);
    deliverIndication(_logger, context, _nameSpace, instance);
}

}  // namespace VRK
