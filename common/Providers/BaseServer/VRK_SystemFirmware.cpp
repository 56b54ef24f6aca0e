#include "VRK_SystemFirmware.h"

#include <cstdint>

#include "CimArrays.h"
#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const std::string className("VRK_SystemFirmware");
}

VRK_SystemFirmware::VRK_SystemFirmware(Logger& logger, const std::string& nameSpace,
                                       const SFWMRADataObject& data, const int& imageNumber)
    : _nameSpace(nameSpace), _logger(logger), _data(data), _imageNumber(imageNumber) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_SystemFirmware::~VRK_SystemFirmware() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_SystemFirmware::path() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + className + ":" + std::to_string(_imageNumber));
    return path;
}

CmpiCpp::CmpiObjectPath VRK_SystemFirmware::getPath() {
    _logger.info("getPath()");
    return path();
}

CmpiCpp::CmpiInstance VRK_SystemFirmware::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity firmware;
    firmware.manufacturer = "QZE";
    firmware.isEntity = true;
    firmware.statusDescription = "System Firmware Status: OK";
    std::string text;
    if (_data.getSFWCaption(text) == 0) firmware.caption = text;
    if (_data.getSFWElementName(text) == 0)
        firmware.name = firmware.elementName = firmware.description = text;
    // The numbers come from the image's major.minor text, not from the
    // version string.
    std::string majmin;
    if (_data.getSFWVersion(text) == 0) {
        firmware.versionString = text;
        if (_data.getSFWMajminVersion(majmin) == 0) firmware.setVersionNumbers(majmin);
    }
    // The image's identity text as it is, without the "QZX:" family prefix.
    firmware.identityInfoType = {"CIM:SoftwareFamily"};
    if (_data.getSFWIdentityInfo(text) == 0) firmware.identityInfoValue = {text};
    addSoftwareIdentity(instance, firmware);
    addClassification(instance);
    // A ROM date before 1970 (a two-digit SMBIOS year reads as 19yy) has no
    // CIM datetime: the property is left out rather than failing the request.
    long released = 0;
    if (_data.getSFWReleaseDate(released) == 0 && released >= 0)
        instance.addProperty("ReleaseDate",
                             CmpiCpp::makeCmpiDateTime(localBroker(), static_cast<time_t>(released)));
    return instance;
}

// Classifications 11 (BIOS/FCode) for legacy firmware or an unknown boot
// indicator, 10 (Firmware) for UEFI; any other indicator gives one null
// element in both arrays.
void VRK_SystemFirmware::addClassification(CmpiCpp::CmpiInstance& instance) {
    int indicator = 0;
    const bool read = _data.getSFWBootIndicator(indicator) == 0;
    if (!read || indicator == 1) {
        instance.addProperty("Classifications", uint16Array(localBroker(), {11}));
        instance.addProperty("ClassificationDescriptions", stringArray(localBroker(), {"System Firmware"}));
    } else if (indicator == 2) {
        instance.addProperty("Classifications", uint16Array(localBroker(), {10}));
        instance.addProperty("ClassificationDescriptions",
                             stringArray(localBroker(), {"Unified Extensible Firmware Interface(UEFI)"}));
    } else {
        instance.addProperty("Classifications", CmpiCpp::makeCmpiArray(localBroker(), 1, CMPI_uint16));
        instance.addProperty("ClassificationDescriptions",
                             CmpiCpp::makeCmpiArray(localBroker(), 1, CMPI_string));
    }
}

CmpiCpp::CmpiName VRK_SystemFirmware::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
