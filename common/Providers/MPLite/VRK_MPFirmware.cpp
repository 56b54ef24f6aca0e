#include "VRK_MPFirmware.h"

#include <cstdint>

#include "CimArrays.h"
#include "MPCim.h"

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
    CmpiCpp::CmpiObjectPath path = mp::newPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + className + ":" + _index);
    return path;
}

CmpiCpp::CmpiName VRK_MPFirmware::getClassName() { return CmpiCpp::CmpiName(className); }

// Runs inside the provider collection's mutex, so gets of one firmware
// never refresh its record at the same time.
CmpiCpp::CmpiInstance VRK_MPFirmware::getInstance() {
    _logger.info("getInstance()");
    const CmpiCpp::CmpiBroker broker = mp::broker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    std::string product, family;
    _data.getMPProductName(product);
    _data.getMPFirmwareFamily(family);
    instance.addProperty("Caption", firmwareText);
    instance.addProperty("Description", "QZE " + firmwareText);
    instance.addProperty("ElementName", family);
    instance.addProperty("Name", product);
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("InstanceID", "QZX:" + className + ":" + _index);
    instance.addProperty("Manufacturer", "Korvane Enterprise");
    instance.addProperty("IdentityInfoValue", stringArray(broker, {"QZX:" + family}));
    instance.addProperty("IdentityInfoType", stringArray(broker, {"CIM:SoftwareFamily"}));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {firmwareText + " Status: OK"}));
    _addVersion(instance);
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {"QZE " + firmwareText}));
    return instance;
}

// Nothing of the version or date when the management processor does not
// answer, even though the record still holds what was read at start.
void VRK_MPFirmware::_addVersion(CmpiCpp::CmpiInstance& instance) {
    if (_mra->getUpdatedMPFW(_data) != 0) return;
    std::string version;
    _data.getMPFWVer(version);
    instance.addProperty("VersionString", version);
    if (VRKUtil::validateVersion(version)) {
        uint16_t part = 0;
        if (VRKUtil::stringVersionToMajor(version, part))
            instance.addProperty("MajorVersion", static_cast<unsigned short>(part));
        if (VRKUtil::stringVersionToMinor(version, part))
            instance.addProperty("MinorVersion", static_cast<unsigned short>(part));
    }
    long date = 0;
    if (_data.getMPDate(date) == 0)
        instance.addProperty("ReleaseDate",
                             CmpiCpp::makeCmpiDateTime(mp::broker(), static_cast<time_t>(date)));
}

}  // namespace VRK
