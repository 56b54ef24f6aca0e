#include "VRK_SASFirmware.h"

#include "SASHBAText.h"
#include "SoftwareIdentity.h"

namespace VRK {

VRK_SASFirmware::VRK_SASFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASFirmware", hba), _model(hbaModelName(*hba)) {}

CmpiCpp::CmpiObjectPath VRK_SASFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + _className + "-" + systemName());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    SoftwareIdentity firmware;
    firmware.elementName = _model;
    firmware.setFamily(_model, "Storage Controller");
    firmware.targetTypes = {_model};
    firmware.name = firmware.caption = firmware.description = "HBA Firmware";
    firmware.classificationDescriptions = {"HBA Firmware"};
    firmware.classifications = {10};
    firmware.manufacturer = "QZE";
    firmware.versionString = fieldText(_hba->szFirmwareVersion);
    firmware.isEntity = false;
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
