#include "VRK_CPLDFirmware.h"

#include "CimArrays.h"
#include "CimValues.h"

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

std::string VRK_CPLDFirmware::instanceId() const {
    return "QZX:" + className + ":" + std::to_string(_deviceNumber);
}

CmpiCpp::CmpiObjectPath VRK_CPLDFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = cim::newPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId());
    return path;
}

CmpiCpp::CmpiInstance VRK_CPLDFirmware::getInstance() {
    const std::string number = std::to_string(_deviceNumber);
    const std::string device = _backplane ? "QV-" + _productName + " Backplane Programmable Logic Device"
                                          : " System Programmable Logic Device(" + _productName + ")";
    const std::string deviceName = device + ":" + number;
    const std::string identity = _backplane ? "QV-Backplane Programmable Logic Device:" + number
                                            : "System Programmable Logic Device:" + number;

    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cim::broker(), getPath());
    instance.addProperty("InstanceID", instanceId());
    instance.addProperty("Name", deviceName);
    instance.addProperty("Caption", deviceName);
    instance.addProperty("ElementName", deviceName);
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("Status", "OK");
    instance.addProperty("OperationalStatus", uint16Array(cim::broker(), {2}));
    instance.addProperty("StatusDescriptions",
                         stringArray(cim::broker(), {device + " firmware is installed properly"}));
    instance.addProperty("Description", device);
    instance.addProperty("IdentityInfoType",
                         stringArray(cim::broker(), {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray(cim::broker(), {"QZX:" + _productName, identity}));
    instance.addProperty("VersionString", _productName + " System CPLD " + _version);
    instance.addProperty("IsEntity", true);
    instance.addProperty("Manufacturer", "Korvane Enterprise Company");
    instance.addProperty("Classifications", uint16Array(cim::broker(), {10}));
    instance.addProperty(
        "ClassificationDescriptions",
        stringArray(cim::broker(), {_backplane ? "QV-Backplane Programmable Logic Device  Firmware"
                                               : "System Programmable Logic Device CPLD Firmware"}));
    return instance;
}

CmpiCpp::CmpiName VRK_CPLDFirmware::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
