#include "QZVC_KAController.h"

#include "KelvoArrayController.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("QZVC_KAController");
}

QZVC_KAController::QZVC_KAController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                     KelvoArrayController* controller)
    : _nameSpace(nameSpace),
      _controllerNumber(controllerNumber),
      _controller(controller),
      _name("vmwControllerQZKA" + std::to_string(controllerNumber)),
      _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _controller->setConsumedPossibleSignificantDiskVectorChangeCount(
        _controller->getPossibleSignificantDiskVectorChangeCount());
}

QZVC_KAController::~QZVC_KAController() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName QZVC_KAController::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath QZVC_KAController::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Name", _name);
    return path;
}

bool QZVC_KAController::needsRescan() {
    const uint32_t count = _controller->getPossibleSignificantDiskVectorChangeCount();
    if (count == _controller->getConsumedPossibleSignificantDiskVectorChangeCount()) return false;
    _logger.info("Internal controller %d needs rescan.\n", _controllerNumber);
    _controller->setConsumedPossibleSignificantDiskVectorChangeCount(count);
    return true;
}

unsigned short QZVC_KAController::_getHealthState(const KelvoArrayControllerData& record) {
    _logger.info("QZVC_KAController::_getHealthState");
    controllerOperationalStatusEnum status = KA_OPSTATUS_UNKNOWN;
    if (record.getControllerOperationalStatus(status) != 0) return 0;
    _logger.info("controller operational status %d", static_cast<int>(status));
    unsigned short health = 0;
    switch (status) {
        case KA_OPSTATUS_OK:
            health = 5;
            break;
        case KA_OPSTATUS_DEGRADED:
            health = 10;
            break;
        case KA_OPSTATUS_ERROR:
            health = 20;
            break;
        default:
            health = 0;
            break;
    }
    _logger.info("controller health state %d", int{health});
    return health;
}

CmpiCpp::CmpiInstance QZVC_KAController::getInstance() {
    _logger.info("QZVC_KAController::getInstance");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Name", _name);
    const KelvoArrayControllerData record = _controller->getKAData();
    std::string manufacturer, model;
    record.getManufacturer(manufacturer);
    record.getModel(model);
    std::string text = manufacturer + model + " Controller";
    int slot = -1;
    if (record.getPCISlotNumber(slot) == 0) {
        if (slot > 0)
            text += " : Slot " + std::to_string(slot);
        else if (slot == 0)
            text += " : Embedded";
    }
    text += " : QZKA" + std::to_string(_controllerNumber);
    instance.addProperty("ElementName", text);
    instance.addProperty("HealthState", _getHealthState(record));
    return instance;
}

}  // namespace VRK
