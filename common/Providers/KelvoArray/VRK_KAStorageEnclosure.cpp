#include "VRK_KAStorageEnclosure.h"

#include "KelvoArrayNames.h"

namespace VRK {

namespace {
std::string orNA(const std::string& text) { return text.empty() ? "N/A" : text; }
}  // namespace

VRK_KAStorageEnclosure::VRK_KAStorageEnclosure(Logger& logger, const std::string& nameSpace,
                                               int controllerNumber, KelvoArrayEnclosure* enclosure,
                                               KelvoArrayController* controller)
    : EnclosureInstance(logger, nameSpace, kelvoarray::StorageEnclosureClass, controllerNumber, enclosure,
                        controller) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageEnclosure::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Tag", enclosureKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStorageEnclosure::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayEnclosure e = enclosureOrFail();
    const std::string where = pathsToUserStr(e.getPaths(), -1);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Tag", enclosureKey());
    instance.addProperty("SerialNumber", orNA(e.getSerialNumber()));
    instance.addProperty("ElementName", where);
    instance.addProperty("Name", where);
    instance.addProperty("Manufacturer", orNA(e.getManufacturer()));
    instance.addProperty("Model", orNA(e.getModel()));
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Version", "N/A");
    instance.addProperty("Description", "Kelvo Array Enclosure Physical Package");
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
    unsigned short location = 0;
    if (where.find('I') != std::string::npos)
        location = 1;
    else if (where.find_first_of("EX") != std::string::npos)
        location = 2;
    instance.addProperty("Location", location);
    return instance;
}

}  // namespace VRK
