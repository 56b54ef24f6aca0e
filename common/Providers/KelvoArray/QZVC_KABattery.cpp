#include "QZVC_KABattery.h"

#include "KelvoArrayController.h"
#include "KelvoArrayViewKeys.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("QZVC_KABattery");
}

QZVC_KABattery::QZVC_KABattery(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               KelvoArrayController* controller)
    : _nameSpace(nameSpace),
      _controllerNumber(controllerNumber),
      _name("Battery on QZKA" + std::to_string(controllerNumber)),
      _controller(controller),
      _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

QZVC_KABattery::~QZVC_KABattery() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName QZVC_KABattery::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath QZVC_KABattery::getPath() {
    return kelvoarray::viewDevicePath(_nameSpace, className, _name);
}

QZVC_KABattery::Health QZVC_KABattery::_getHealthState() {
    _logger.info("QZVC_KABattery::_getHealthState");
    Health health{0, 2};
    const KelvoArrayControllerData record = _controller->getKAData();
    batteryStatusEnum status = KA_BATTERY_UNKNOWN;
    if (record.getBatteryStatus(status) == 0) {
        _logger.info("Battery status %d", static_cast<int>(status));
        switch (status) {
            case KA_BATTERY_OK:
                health = {5, 3};
                break;
            case KA_BATTERY_FAILED:
                health = {20, 2};
                break;
            case KA_BATTERY_NOT_FULLY_CHARGED:
                health = {10, 11};
                break;
            default:
                break;
        }
    }
    _logger.info("Battery health state %d", int{health.healthState});
    _logger.info("Battery charge status %d", int{health.batteryStatus});
    return health;
}

CmpiCpp::CmpiInstance QZVC_KABattery::getInstance() {
    _logger.info("QZVC_KABattery::getInstance");
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), path);
    kelvoarray::addViewDeviceKeys(instance, path, className, _name);
    instance.addProperty("ElementName", _name);
    const Health health = _getHealthState();
    instance.addProperty("HealthState", health.healthState);
    instance.addProperty("BatteryStatus", health.batteryStatus);
    return instance;
}

}  // namespace VRK
