#include "VRK_SASSoftwareIdentityDriver.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

VRK_SASSoftwareIdentityDriver::VRK_SASSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                                             SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASSoftwareIdentityDriver", hba, "VRK_SASSoftwareIdentityDriver cxtor()"),
      _index(static_cast<int>(hba->uHbaIndex)),
      _model(hbaModelName(*hba)) {
    _traces = false;
}

std::string VRK_SASSoftwareIdentityDriver::instanceID() const {
    return "QZX:" + _className + ":" + std::to_string(_index);
}

CmpiCpp::CmpiObjectPath VRK_SASSoftwareIdentityDriver::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceID());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASSoftwareIdentityDriver::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const std::string caption = "SAS " + _model;
    instance.addProperty("Caption", caption);
    instance.addProperty("Name", fieldText(_hba->szDriverName));
    instance.addProperty("ElementName", caption);
    instance.addProperty("Manufacturer", "Korvane Enterprise Company");
    instance.addProperty("Status", "OK");
    instance.addProperty("Description", "SAS Software is installed properly");
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"SAS Software is installed properly"}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {caption}));
    instance.addProperty("Classifications", uint16Array(broker, {2}));
    instance.addProperty("VersionString", fieldText(_hba->szDriverVersion));
    instance.addProperty("MajorVersion", static_cast<unsigned short>(_hba->usDriverMajor));
    instance.addProperty("MinorVersion", static_cast<unsigned short>(_hba->usDriverMinor));
    instance.addProperty("BuildNumber", static_cast<unsigned short>(_hba->usDriverBuild));
    instance.addProperty("RevisionNumber", static_cast<unsigned short>(_hba->usDriverRelease));
    instance.addProperty("InstanceID", instanceID());
    instance.addProperty("IdentityInfoType", stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray(broker, {"QZX:SAS Driver.", _model}));
    return instance;
}

}  // namespace VRK
