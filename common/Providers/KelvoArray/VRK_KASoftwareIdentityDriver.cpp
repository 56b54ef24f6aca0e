#include "VRK_KASoftwareIdentityDriver.h"

#include "SoftwareIdentity.h"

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
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    SoftwareIdentity driver = SoftwareIdentity::installedDriver(caption, "KA Software is installed properly");
    driver.name = _driverName;
    if (!_driverVersion.empty()) {
        driver.versionString = _driverVersion;
        driver.setVersionNumbers(versionCandidate(_driverVersion),
                                 SoftwareIdentity::VersionParts::MajorMinorRevision);
    }
    driver.setFamily("Kelvo Array Controller Driver.", product);
    addSoftwareIdentity(instance, driver);
    return instance;
}

}  // namespace VRK
