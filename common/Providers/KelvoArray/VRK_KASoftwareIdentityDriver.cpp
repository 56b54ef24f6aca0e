#include "VRK_KASoftwareIdentityDriver.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

namespace {

const char className[] = "VRK_KASoftwareIdentityDriver";

// The version digits of a driver version text: from its first digit up to
// its first "-".
std::string versionCandidate(const std::string& version) {
    const std::size_t digit = version.find_first_of("0123456789");
    if (digit == std::string::npos) return "";
    const std::string rest = version.substr(digit);
    return rest.substr(0, rest.find('-'));
}

}  // namespace

VRK_KASoftwareIdentityDriver::VRK_KASoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                                           int& controllerNumber,
                                                           KelvoArrayControllerData& record)
    : Instance(logger, nameSpace, className), _controllerNumber(controllerNumber) {
    record.getDriverName(_driverName);
    record.getDriverVersion(_driverVersion);
    record.getManufacturer(_manufacturer);
    record.getModel(_model);
}

CmpiCpp::CmpiObjectPath VRK_KASoftwareIdentityDriver::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + std::string(className) + ":" + std::to_string(_controllerNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_KASoftwareIdentityDriver::getInstance() {
    const std::string caption = "Kelvo Array Controller Driver " + _manufacturer + _model;
    const std::string product = _manufacturer + _model;
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Manufacturer", "Korvane Enterprise Company");
    instance.addProperty("Status", "OK");
    instance.addProperty("Description", "KA Software is installed properly");
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"KA Software is installed properly"}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {caption}));
    instance.addProperty("Classifications", uint16Array(broker, {2}));
    instance.addProperty("Name", _driverName);
    if (!_driverVersion.empty()) {
        instance.addProperty("VersionString", _driverVersion);
        const std::string candidate = versionCandidate(_driverVersion);
        if (VRKUtil::validateVersion(candidate)) {
            unsigned short part = 0;
            if (VRKUtil::stringVersionToMajor(candidate, part)) instance.addProperty("MajorVersion", part);
            if (VRKUtil::stringVersionToMinor(candidate, part)) instance.addProperty("MinorVersion", part);
            if (VRKUtil::stringVersionToRevision(candidate, part))
                instance.addProperty("RevisionNumber", part);
        }
    }
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("IdentityInfoType",
                         stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue",
                         stringArray(broker, {"QZX:Kelvo Array Controller Driver.", product}));
    return instance;
}

}  // namespace VRK
