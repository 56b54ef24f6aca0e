/*
 * Publishes the platform-services firmware as a software identity. Apart from the version text
 * given to the constructor, the values are constants, and getInstance collects them in a
 * SoftwareIdentity that a shared helper turns into properties.
 */
#include "VRK_SPSFirmware.h"

#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const std::string className("VRK_SPSFirmware");
// The key is fixed, so two objects of this class in one namespace would have the same path.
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
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity firmware;
    firmware.name = firmware.caption = firmware.elementName = name;
    // The status is a constant, not a reading: the description is "SPS firmware. Status:OK" for
    // each server.
    firmware.description = name + ". Status:OK";
    firmware.status = "OK";
    firmware.statusDescription = "Status:OK";
    firmware.setFamily("", "SPS");
    firmware.versionString = _version;
    firmware.isEntity = true;
    firmware.manufacturer = "Korvane Enterprise Company";
    firmware.classifications = {10};
    firmware.classificationDescriptions = {"SPS Firmware"};
    // Fields must be filled before this call, since the helper reads them here.
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
