/*
 * Publishes a drive cage, an enclosure behind an array controller, as a physical package. The path
 * is built from the enclosure key, and getInstance repeats the same keys as properties before
 * adding details from the enclosure it obtains for that call.
 */
#include "VRK_KADriveCage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADriveCage";
}

// The enclosure is dereferenced here, so it must not be null. Its serial number and paths are
// taken at construction.
VRK_KADriveCage::VRK_KADriveCage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                 KelvoArrayEnclosure* enclosure, KelvoArrayController* controller)
    : EnclosureInstance(logger, nameSpace, className, controllerNumber, enclosure, controller),
      _serialNumber(enclosure->getSerialNumber()),
      _paths(enclosure->getLastAllPhysicalPaths()) {}

CmpiCpp::CmpiObjectPath VRK_KADriveCage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", className);
    // getInstance builds the same text for its Tag property; change both together, or the instance
    // would no longer match its path.
    path.addKey("Tag", std::string(className) + "-" + enclosureKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_KADriveCage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayEnclosure e = enclosureOrFail();
    // A missing serial number shows as "N/A", in Name as well, whereas a missing manufacturer or
    // model is left out below.
    const std::string serial = e.getSerialNumber().empty() ? "N/A" : e.getSerialNumber();
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Tag", std::string(className) + "-" + enclosureKey());
    instance.addProperty("SerialNumber", serial);
    instance.addProperty("Name", serial);
    instance.addProperty("ElementName", "Port: " + pathsToPortStr(e.getPaths()));
    if (!e.getManufacturer().empty()) instance.addProperty("Manufacturer", e.getManufacturer());
    if (!e.getModel().empty()) instance.addProperty("Model", e.getModel());
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Version", "N/A");
    instance.addProperty("Description", "Kelvo Array Drive Cage");
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
    instance.addProperty("BackplaneSpeed", static_cast<unsigned short>(e.getBackplaneSpeed()));
    instance.addProperty("DriveBays", static_cast<unsigned int>(e.getDriveBays()));
    instance.addProperty("DuplexLocation", static_cast<unsigned short>(e.getDuplexLocation()));
    return instance;
}

}  // namespace VRK
