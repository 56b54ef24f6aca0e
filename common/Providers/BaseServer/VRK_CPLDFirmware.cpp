/*
 * Describes one programmable logic device's firmware as a CIM software identity. The constructor
 * stores the version, number, kind and product name; getInstance() derives all texts from them,
 * and getPath() identifies the device by its number alone. No device is queried here, so the
 * status texts are constants.
 */
#include "VRK_CPLDFirmware.h"

#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const std::string className("VRK_CPLDFirmware");
}

VRK_CPLDFirmware::VRK_CPLDFirmware(Logger& logger, const std::string& nameSpace, const std::string& version,
                                   uint32_t deviceNumber, bool backplane, const std::string& productName)
    : _nameSpace(nameSpace),
      _logger(logger),
      _version(version),
      _deviceNumber(deviceNumber),
      _backplane(backplane),
      _productName(productName) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _logger.info("cpldFirmwareVersion:%s", _version.c_str());
    _logger.info("qvChassisCPLD:%d", _backplane ? 1 : 0);
    _logger.info("product name:%s", _productName.c_str());
}

VRK_CPLDFirmware::~VRK_CPLDFirmware() { _logger.info("dxtor()"); }

// The number is the only part that varies, so devices in one namespace need different numbers,
// whether or not they belong to a backplane. Device 0 gives "QZX:VRK_CPLDFirmware:0".
std::string VRK_CPLDFirmware::instanceId() const {
    return "QZX:" + className + ":" + std::to_string(_deviceNumber);
}

CmpiCpp::CmpiObjectPath VRK_CPLDFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId());
    return path;
}

CmpiCpp::CmpiInstance VRK_CPLDFirmware::getInstance() {
    const std::string number = std::to_string(_deviceNumber);
    // For backplane device 0 of product "X1", device becomes "QV-X1 Backplane Programmable Logic
    // Device", deviceName adds ":0", and identity is "QV-Backplane Programmable Logic Device:0",
    // without the product name.
    const std::string device = _backplane ? "QV-" + _productName + " Backplane Programmable Logic Device"
                                          : " System Programmable Logic Device(" + _productName + ")";
    const std::string deviceName = device + ":" + number;
    const std::string identity = _backplane ? "QV-Backplane Programmable Logic Device:" + number
                                            : "System Programmable Logic Device:" + number;

    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity firmware;
    firmware.setNames(deviceName);
    firmware.description = device;
    firmware.status = "OK";
    firmware.statusDescription = device + " firmware is installed properly";
    firmware.setFamily(_productName, identity);
    // Both kinds of device use this form: product "X1" with version "2A" gives "X1 System CPLD
    // 2A".
    firmware.versionString = _productName + " System CPLD " + _version;
    firmware.isEntity = true;
    firmware.manufacturer = "Korvane Enterprise Company";
    firmware.classifications = {10};
    firmware.classificationDescriptions = {_backplane ? "QV-Backplane Programmable Logic Device  Firmware"
                                                      : "System Programmable Logic Device CPLD Firmware"};
    // The structure must be complete by now, as this call is what transfers it to the instance.
    addSoftwareIdentity(instance, firmware);
    return instance;
}

CmpiCpp::CmpiName VRK_CPLDFirmware::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
