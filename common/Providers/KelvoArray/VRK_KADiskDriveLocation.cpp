/*
 * Publishes where a drive sits, as a location with a readable text and a bay tag. The path and the
 * instance share one position key, which is the serial number when there is one and the box and
 * bay otherwise. The text joins the controller's model with the drive's own paths.
 */
#include "VRK_KADiskDriveLocation.h"

#include "KelvoArrayKeys.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskDriveLocation";
const char notFound[] =
    "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location";
}  // namespace

VRK_KADiskDriveLocation::VRK_KADiskDriveLocation(Logger& logger, const std::string& nameSpace,
                                                 int controllerNumber, KelvoArrayPhysicalDisk* disk,
                                                 KelvoArrayController* controller)
    : DriveInstance(logger, nameSpace, className, controllerNumber, disk, controller) {}

std::string VRK_KADiskDriveLocation::_key() const {
    const std::string serial = removeWhitespace(_serialNumber);
    // The test comes after white space is removed, so a serial number of blanks alone also falls
    // back to the box and bay key.
    return serial.empty() ? boxBayKey(true) : serial;
}

CmpiCpp::CmpiObjectPath VRK_KADiskDriveLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", className);
    path.addKey("PhysicalPosition", _key());
    return path;
}

CmpiCpp::CmpiInstance VRK_KADiskDriveLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    const KelvoArrayPhysicalDisk d = driveOrFail(notFound);
    std::string model;
    // A failed read does not fail the call; the text then begins "UNKNOWN Physical Drive - ".
    if (record.getModel(model) != 0) model = "UNKNOWN";
    const std::string text = model + " Physical Drive" + " - " + pathsToUserStr(d.getPaths(), d.getBay());
    instance.addProperty("Name", className);
    instance.addProperty("PhysicalPosition", _key());
    instance.addProperty("Caption", text);
    instance.addProperty("Description", text);
    instance.addProperty("ElementName", text);
    // The tag is the bay number alone, as text: bay 4 gives "4". The box shows only in the longer
    // texts.
    instance.addProperty("ElementLocationTag", std::to_string(d.getBay()));
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(20));
    return instance;
}

}  // namespace VRK
