#include "QZVC_KAControllerFirmware.h"

#include "KelvoArrayController.h"
#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const std::string className("QZVC_KAControllerFirmware");
}

QZVC_KAControllerFirmware::QZVC_KAControllerFirmware(Logger& logger, const std::string& nameSpace,
                                                     int controllerNumber, KelvoArrayController* controller)
    : _nameSpace(nameSpace),
      _controller(controller),
      _controllerNumber(controllerNumber),
      _name("Kelvo Array Controller QZKA" + std::to_string(controllerNumber)),
      _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

QZVC_KAControllerFirmware::~QZVC_KAControllerFirmware() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName QZVC_KAControllerFirmware::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath QZVC_KAControllerFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + _name);
    return path;
}

CmpiCpp::CmpiInstance QZVC_KAControllerFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    const KelvoArrayControllerData record = _controller->getKAData();
    SoftwareIdentity firmware;
    firmware.elementName = _name;
    firmware.caption = firmware.name = _name + " Firmware";
    std::string text;
    if (record.getFWVersion(text) == 0) firmware.versionString = text;
    if (record.getManufacturer(text) == 0) firmware.manufacturer = text;
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
