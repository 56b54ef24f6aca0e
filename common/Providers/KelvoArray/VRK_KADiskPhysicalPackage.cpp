/*
 * Publishes a drive as a physical package that can be handled and replaced. The Tag key is built
 * in one place for both the path and the instance, while the other properties come from the drive
 * as looked up during the call. Details the drive doesn't report are left out.
 */
#include "VRK_KADiskPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskPhysicalPackage";
const char notFound[] =
    "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location";
}  // namespace

VRK_KADiskPhysicalPackage::VRK_KADiskPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                                     int controllerNumber, KelvoArrayPhysicalDisk* disk,
                                                     KelvoArrayController* controller)
    : DriveInstance(logger, nameSpace, className, controllerNumber, disk, controller) {}

// The class name goes in front of the drive key: a key of 0-1:4 gives
// "VRK_KADiskPhysicalPackage-0-1:4".
std::string VRK_KADiskPhysicalPackage::_key() const { return std::string(className) + "-" + deviceKey(true); }

CmpiCpp::CmpiObjectPath VRK_KADiskPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", className);
    path.addKey("Tag", _key());
    return path;
}

CmpiCpp::CmpiInstance VRK_KADiskPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayPhysicalDisk d = driveOrFail(notFound);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Tag", _key());
    // An empty serial number, manufacturer or model is omitted, so clients see no value rather
    // than an empty string.
    if (!d.getSerialNumber().empty()) instance.addProperty("SerialNumber", d.getSerialNumber());
    const std::string where = pathsToUserStr(d.getPaths(), d.getBay());
    instance.addProperty("ElementName", where);
    instance.addProperty("Name", where);
    if (!d.getManufacturer().empty()) instance.addProperty("Manufacturer", d.getManufacturer());
    if (!d.getModel().empty()) instance.addProperty("Model", d.getModel());
    instance.addProperty("HotSwappable", d.getIsHotSwappable());
    // Follows HotSwappable above: 4 for a hot-swappable drive and 3 for any other, so the two
    // properties can't disagree.
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(d.getIsHotSwappable() ? 4 : 3));
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Version", "N/A");
    instance.addProperty("Description", "Kelvo Array Disk Drive Physical Package");
    return instance;
}

}  // namespace VRK
