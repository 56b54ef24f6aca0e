#include "VRK_KAStorageEnclosureLocation.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageEnclosureLocation";
}

VRK_KAStorageEnclosureLocation::VRK_KAStorageEnclosureLocation(Logger& logger, const std::string& nameSpace,
                                                               int controllerNumber,
                                                               KelvoArrayEnclosure* enclosure,
                                                               KelvoArrayController* controller)
    : EnclosureInstance(logger, nameSpace, className, controllerNumber, enclosure, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageEnclosureLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", className);
    path.addKey("PhysicalPosition", enclosureKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStorageEnclosureLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayEnclosure e = enclosureOrFail();
    const std::vector<KelvoArrayPhysicalPath> paths = e.getPaths();
    const std::string where = pathsToUserStr(paths, -1);
    const std::string ports = pathsToPortStr(paths);
    const char* tag = ports.find('I') != std::string::npos             ? "Internal"
                      : ports.find_first_of("EX") != std::string::npos ? "External"
                                                                       : "Unknown";
    instance.addProperty("Name", className);
    instance.addProperty("PhysicalPosition", enclosureKey());
    instance.addProperty("Caption", where);
    instance.addProperty("Description", where);
    instance.addProperty("ElementName", where);
    instance.addProperty("ElementLocationTag", tag);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(19));
    return instance;
}

}  // namespace VRK
