#include "VRK_SASFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SASHBAText.h"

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
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("ElementName", _model);
    instance.addProperty("IdentityInfoType", stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray(broker, {"QZX:" + _model, "Storage Controller"}));
    instance.addProperty("TargetTypes", stringArray(broker, {_model}));
    instance.addProperty("Name", "HBA Firmware");
    instance.addProperty("Caption", "HBA Firmware");
    instance.addProperty("Description", "HBA Firmware");
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {"HBA Firmware"}));
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("InstanceID", "QZX:" + _className + "-" + systemName());
    instance.addProperty("Manufacturer", "QZE");
    instance.addProperty("VersionString", fieldText(_hba->szFirmwareVersion));
    instance.addProperty("IsEntity", false);
    return instance;
}

}  // namespace VRK
