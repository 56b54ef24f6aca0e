#include "VRK_SPSFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_SPSFirmware");
const std::string instanceId("QZX:VRK_SPSFirmware:0");
const std::string name("SPS firmware");
}  // namespace

VRK_SPSFirmware::VRK_SPSFirmware(Logger& logger, const std::string& nameSpace, const std::string& version)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _version = version;
}

VRK_SPSFirmware::~VRK_SPSFirmware() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_SPSFirmware::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_SPSFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId);
    return path;
}

CmpiCpp::CmpiInstance VRK_SPSFirmware::getInstance() {
    _logger.info("enter into getInstance()");
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("InstanceID", instanceId);
    instance.addProperty("Name", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("Status", "OK");
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Status:OK"}));
    instance.addProperty("Description", name + ". Status:OK");
    instance.addProperty("IdentityInfoType",
                         stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray(broker, {"QZX:", "SPS"}));
    instance.addProperty("VersionString", _version);
    instance.addProperty("IsEntity", true);
    instance.addProperty("Manufacturer", "Korvane Enterprise Company");
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {"SPS Firmware"}));
    return instance;
}

}  // namespace VRK
