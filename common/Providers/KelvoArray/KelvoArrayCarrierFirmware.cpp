/*
 * Publishes one firmware revision of a drive carrier as a software identity. The object keeps the
 * drive's serial number and a pointer to the getter that reads the revision, so the same
 * getInstance serves different kinds of firmware. Each getInstance looks the drive up again in the
 * controller's stored list, so it shows what that list holds now and fails once the drive has left
 * it.
 */
#include "KelvoArrayCarrierFirmware.h"

#include <vector>

#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "VRK_KADiskDriveFirmware.h"

namespace VRK {
namespace kelvoarray {

namespace {
const char notFound[] = "getInstance, findPhysicalDiskInVector could not find drive based on serial #";
}

// The disk is read only during construction and must not be null. Both texts are kept as bare
// pointers, so they must outlive the object.
CarrierFirmware::CarrierFirmware(Logger& logger, const std::string& nameSpace, const char* className,
                                 int controllerNumber, const KelvoArrayPhysicalDisk* disk,
                                 KelvoArrayController* controller, const char* elementText,
                                 const char* statusText, Revision revision)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _serialNumber(disk->getSerialNumber()),
      _elementText(elementText),
      _statusText(statusText),
      _revision(revision) {}

CmpiCpp::CmpiObjectPath CarrierFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + std::string(_className) + "-" + removeWhitespace(_serialNumber));
    return path;
}

CmpiCpp::CmpiInstance CarrierFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    KelvoArrayPhysicalDisk d;
    const bool found =
        _controller->readLastPhysicalDisks([&](const std::vector<KelvoArrayPhysicalDisk>& disks) {
            const int index = findPhysicalDiskInVector(_serialNumber, 0, 0, disks);
            if (index < 0) return false;
            // Copied out, since the revision and identity are read after the callback has
            // returned.
            d = disks[static_cast<std::size_t>(index)];
            return true;
        });
    if (!found) {
        _logger.error("%s", notFound);
        throw CmpiCpp::CmpiStatus(100, notFound);
    }
    const int32_t revision = (d.*_revision)();
    SoftwareIdentity firmware = driveFirmwareIdentity(d, _elementText, _statusText);
    firmware.majorVersion = static_cast<uint16_t>(revision);
    // A negative revision is shown as "0".
    firmware.versionString = std::to_string(revision < 0 ? 0 : revision);
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace kelvoarray
}  // namespace VRK
