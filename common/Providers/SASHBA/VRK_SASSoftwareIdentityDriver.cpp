/*
 * Reports an HBA's driver as installed software. getInstance() starts from a ready-made
 * installed-driver record, overwrites its name and version fields from the adapter record, and
 * lets addSoftwareIdentity copy the result into the instance.
 */
#include "VRK_SASSoftwareIdentityDriver.h"

#include "SASHBAText.h"
#include "SoftwareIdentity.h"

namespace VRK {

VRK_SASSoftwareIdentityDriver::VRK_SASSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                                             SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASSoftwareIdentityDriver", hba,
                 "VRK_SASSoftwareIdentityDriver cxtor()"),
      _index(static_cast<int>(hba->uHbaIndex)),
      _model(hbaModelName(*hba)) {
    // Set in the body because a base class's member cannot stand in this constructor's initializer
    // list.
    _traces = false;
}

std::string VRK_SASSoftwareIdentityDriver::instanceID() const {
    // Index 0 gives an ID that ends in ":0".
    return "QZX:" + _className + ":" + std::to_string(_index);
}

CmpiCpp::CmpiObjectPath VRK_SASSoftwareIdentityDriver::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceID());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASSoftwareIdentityDriver::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::string caption = "SAS " + _model;
    SoftwareIdentity driver =
        SoftwareIdentity::installedDriver(caption, "SAS Software is installed properly");
    driver.name = fieldText(_hba->szDriverName);
    driver.versionString = fieldText(_hba->szDriverVersion);
    // The numeric parts have fields of their own and are not parsed from the version text; the
    // driver's release becomes the revision number.
    driver.majorVersion = _hba->usDriverMajor;
    driver.minorVersion = _hba->usDriverMinor;
    driver.buildNumber = _hba->usDriverBuild;
    driver.revisionNumber = _hba->usDriverRelease;
    driver.setFamily("SAS Driver.", _model);
    // Has to follow the assignments above, since it writes out what the record holds at that
    // moment.
    addSoftwareIdentity(instance, driver);
    return instance;
}

}  // namespace VRK
