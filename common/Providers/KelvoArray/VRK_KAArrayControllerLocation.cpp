/*
 * Publishes where a controller's board sits, derived from the location in its stored record. The
 * path and the instance share one routine for the key values, so both name the location alike.
 * That routine also compares the keys with those of lower-numbered controllers and adds a suffix
 * on a clash. The descriptive texts and the location arrays are built from the plain location,
 * without that suffix.
 */
#include "VRK_KAArrayControllerLocation.h"

#include <vector>

#include "CimArrays.h"
#include "KelvoArrayKeys.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {

const char className[] = "VRK_KAArrayControllerLocation";

// The location's text form, written into the 40 bytes the location library
// is handed.
std::string textForm(const physloc_t& location) {
    char text[40] = {};
    static_assert(BMC_PHYSLOC_STR_MAX < sizeof text, "the text form and its terminator fit");
    BMC_physloc_to_str(location, text);
    return text;
}

}  // namespace

// The pointers in `earlier` are not owned: those controllers must outlive this instance, because
// their stored records are read each time a path is built.
VRK_KAArrayControllerLocation::VRK_KAArrayControllerLocation(Logger& logger, const std::string& nameSpace,
                                                             int controllerNumber,
                                                             KelvoArrayController* controller,
                                                             std::vector<KelvoArrayController*> earlier)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _earlier(std::move(earlier)) {}

// Hands the two key values back through its parameters, so getInstance can publish exactly what
// the path contains, suffix included.
CmpiCpp::CmpiObjectPath VRK_KAArrayControllerLocation::_path(std::string& name, std::string& position) const {
    const auto keysOf = [](const KelvoArrayControllerData& record, int n, std::string& name,
                           std::string& position) {
        bool read = false;
        const physloc_t location = controllerLocation(record, read);
        name = controllerLocationID(record, n);
        position = textForm(location);
        return read;
    };
    // An unread location is only logged; the path is still built from the location value that came
    // back.
    if (!keysOf(lastRecord(), _controllerNumber, name, position))
        _logger.info("MRA function call 'getPhysloc' returned as unknown location");
    // Two controllers embedded on one board can report one location; the
    // later one's path must still name it alone.
    for (std::size_t i = 0; i < _earlier.size(); ++i) {
        std::string otherName, otherPosition;
        KelvoArrayControllerData record;
        _earlier[i]->getLastKAData(record);
        // The list starts with controller 1, so index 0 stands for number 1; a gap or another
        // order would compute the wrong Name.
        keysOf(record, static_cast<int>(i) + 1, otherName, otherPosition);
        // Both keys must match, and the comparison uses the earlier controller's text without its
        // suffix. Three controllers with equal Name and text form X therefore get X, X-2 and X-3.
        // One match is enough, since the own number already makes the position unique among them.
        if (otherName == name && otherPosition == position) {
            position += "-" + std::to_string(_controllerNumber);
            break;
        }
    }
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", name);
    path.addKey("PhysicalPosition", position);
    return path;
}

CmpiCpp::CmpiObjectPath VRK_KAArrayControllerLocation::getPath() {
    std::string name, position;
    return _path(name, position);
}

CmpiCpp::CmpiInstance VRK_KAArrayControllerLocation::getInstance() {
    std::string name, key;
    // _path fills name and key here, so this must come before they are published below.
    CmpiCpp::CmpiInstance instance = newInstance(_path(name, key));
    const KelvoArrayControllerData record = lastRecord();
    bool read = false;
    const physloc_t location = controllerLocation(record, read);
    const int kind = locationKind(location);
    // The kind counts only when the location was read; kind 5, for example, puts "Kelvo Array in "
    // before the hardware location.
    const char* prefix = !read       ? "Kelvo Array in Slot Unknown"
                         : kind == 5 ? "Kelvo Array in "
                         : kind == 0 ? "Kelvo Array External "
                                     : "Kelvo Array ";
    const std::string where = VRKPhysloc::physlocToHWLocation(location);
    const std::string text = prefix + where;
    // Taken afresh from the location because key may end in a suffix such as "-3", which is not
    // part of the location's text form.
    const std::string position = textForm(location);
    instance.addProperty("Name", name);
    instance.addProperty("PhysicalPosition", key);
    instance.addProperty("Caption", text);
    instance.addProperty("Description", text);
    instance.addProperty("ElementName", text);
    instance.addProperty("ElementLocationTag", where);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(23));

    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    // Clients pair the two arrays by index, so on a failure the whole instance is given up before
    // either is added.
    if (VRKPhysloc::createLocationInfoVectors(position, &texts, &codes) != 0) {
        _logger.error("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
        throw CmpiCpp::CmpiStatus(100,
                                  "lengths do not match for index arrays LocationInfo and LocationInfoDesc.");
    }
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("LocationInformation", stringArray(broker, texts));
    instance.addProperty("LocationInfoDesc",
                         uint16Array(broker, std::vector<int>(codes.begin(), codes.end())));
    return instance;
}

}  // namespace VRK
