/*
 * Publishes a drive's firmware as a software identity. A shared helper fills in what depends on
 * the drive and the given texts, then getInstance adds the revision and writes the result to the
 * instance. The drive is looked up again on each getInstance call.
 */
#include "VRK_KADiskDriveFirmware.h"

#include "KelvoArrayKeys.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskDriveFirmware";
const char notFound[] = "getInstance, findPhysicalDiskInVector could not find drive based on serial #";
const char firmwareText[] = "Disk Drive Firmware";
}  // namespace

namespace kelvoarray {
// Leaves the version unset, so the caller must add it from its own source.
SoftwareIdentity driveFirmwareIdentity(const KelvoArrayPhysicalDisk& drive, const std::string& text,
                                       const std::string& statusText) {
    SoftwareIdentity firmware;
    firmware.setNames(text);
    firmware.isEntity = true;
    // Without a manufacturer the field keeps the default of SoftwareIdentity.
    if (!drive.getManufacturer().empty()) firmware.manufacturer = drive.getManufacturer();
    firmware.classifications = {10};
    firmware.classificationDescriptions = {text};
    firmware.statusDescription = statusText;
    const std::string model = drive.getModel();
    firmware.targetTypes = {model};
    // An empty model sets no software family, though it still stands as the one target type above.
    if (!model.empty()) firmware.setFamily(model, "Storage Device");
    return firmware;
}
}  // namespace kelvoarray

VRK_KADiskDriveFirmware::VRK_KADiskDriveFirmware(Logger& logger, const std::string& nameSpace,
                                                 int controllerNumber, KelvoArrayPhysicalDisk* disk,
                                                 KelvoArrayController* controller)
    : DriveInstance(logger, nameSpace, className, controllerNumber, disk, controller) {}

// A serial number of "AB 12" gives "QZX:VRK_KADiskDriveFirmware-AB12". Clients find the instance
// by this text, so a change to it breaks the paths they hold.
std::string VRK_KADiskDriveFirmware::_key() const {
    return "QZX:" + std::string(className) + "-" + removeWhitespace(_serialNumber);
}

CmpiCpp::CmpiObjectPath VRK_KADiskDriveFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", _key());
    return path;
}

CmpiCpp::CmpiInstance VRK_KADiskDriveFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    KelvoArrayPhysicalDisk d;
    // The error is logged before the throw, and no partly filled instance is returned.
    if (!findDrive(d, 0, 0)) {
        _logger.error("%s", notFound);
        throw CmpiCpp::CmpiStatus(100, notFound);
    }
    SoftwareIdentity firmware =
        kelvoarray::driveFirmwareIdentity(d, firmwareText, "Disk Drive Firmware Status: OK");
    const std::string revision = d.getFirmWareRevision();
    // The version text and the numbers come from the same revision; with no revision both keep
    // their defaults.
    if (!revision.empty()) {
        firmware.versionString = revision;
        firmware.setVersionNumbers(revision);
    }
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
