#include "VRK_MPFirmware.h"

#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const std::string className("VRK_MPFirmware");
const std::string firmwareText("Management Processor Firmware");
}  // namespace

VRK_MPFirmware::VRK_MPFirmware(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                               const std::string& index, MPMRA* mra)
    : _nameSpace(nameSpace), _logger(logger), _data(data), _index(index), _mra(mra) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_MPFirmware::~VRK_MPFirmware() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_MPFirmware::getPath() {
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + className + ":" + _index);
    return path;
}

CmpiCpp::CmpiName VRK_MPFirmware::getClassName() { return CmpiCpp::CmpiName(className); }

// Runs inside the provider collection's mutex, so gets of one firmware
// never refresh its record at the same time.
CmpiCpp::CmpiInstance VRK_MPFirmware::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    std::string product, family;
    _data.getMPProductName(product);
    _data.getMPFirmwareFamily(family);
    SoftwareIdentity firmware;
    firmware.caption = firmwareText;
    firmware.description = "QZE " + firmwareText;
    firmware.elementName = family;
    firmware.name = product;
    firmware.manufacturer = "Korvane Enterprise";
    firmware.setFamily(family);
    firmware.statusDescription = firmwareText + " Status: OK";
    firmware.classifications = {10};
    firmware.classificationDescriptions = {"QZE " + firmwareText};
    // Nothing of the version or date when the management processor does
    // not answer, even though the record still holds what was read at start.
    const bool answered = _mra->getUpdatedMPFW(_data) == 0;
    if (answered) {
        std::string version;
        _data.getMPFWVer(version);
        firmware.versionString = version;
        firmware.setVersionNumbers(version);
    }
    addSoftwareIdentity(instance, firmware);
    long date = 0;
    if (answered && _data.getMPDate(date) == 0)
        instance.addProperty("ReleaseDate",
                             CmpiCpp::makeCmpiDateTime(localBroker(), static_cast<time_t>(date)));
    return instance;
}

}  // namespace VRK
