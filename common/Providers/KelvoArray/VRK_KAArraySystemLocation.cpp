/*
 * Describes where an array controller's board sits. getPath and getInstance both start from the
 * controller's last record and the physical location decoded from it. getInstance takes its key
 * values from getPath, so the instance and its path carry the same identity, and then adds the
 * readable name and the location details.
 */
#include "VRK_KAArraySystemLocation.h"

#include <vector>

#include "CimArrays.h"
#include "KelvoArrayKeys.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {

const char className[] = "VRK_KAArraySystemLocation";

}  // namespace

VRK_KAArraySystemLocation::VRK_KAArraySystemLocation(Logger& logger, const std::string& nameSpace,
                                                     int controllerNumber, KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAArraySystemLocation::getPath() {
    const KelvoArrayControllerData record = lastRecord();
    bool read = false;
    const physloc_t location = controllerLocation(record, read);
    // The location bytes count as a slot only if the read succeeded and the kind is 5. Byte 2 then
    // gives the position: a 4 there on controller 1 yields "4", while any other location yields
    // "1".
    const bool slot = read && locationKind(location) == 5;
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", controllerLocationID(record, _controllerNumber));
    path.addKey("PhysicalPosition", std::to_string(slot ? int{location.byte[2]} : _controllerNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_KAArraySystemLocation::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    const KelvoArrayControllerData record = lastRecord();
    bool read = false;
    const physloc_t location = controllerLocation(record, read);
    const std::string name = controllerLocationName(record);
    instance.addProperty("Name", path.getKey("Name"));
    instance.addProperty("PhysicalPosition", path.getKey("PhysicalPosition"));
    instance.addProperty("Caption", name);
    instance.addProperty("Description", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("ElementLocationTag", VRKPhysloc::physlocToHWLocation(location));
    // The cast is needed because the conditional expression has type int, while the property is to
    // be stored as an unsigned 16-bit value.
    instance.addProperty("ElementLocationTagDesc",
                         static_cast<unsigned short>(physlocIsNull(location) ? 3 : 23));

    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    // A failure here ends the call with an exception, so no instance with unpaired location arrays
    // is returned.
    if (VRKPhysloc::createLocationInfoVectors(location, &texts, &codes, false) != 0) {
        _logger.error("lengths do not match for indexed arrays locationInfo and LocationInfoDesc.");
        throw CmpiCpp::CmpiStatus(
            100, "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
    }
    // The first entry is adjusted only if there is one. Its code becomes 3 in every case, and its
    // text becomes "0" unless the location is of the slot kind.
    if (!texts.empty()) {
        codes[0] = 3;
        if (locationKind(location) != 5) texts[0] = "0";
    }
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("LocationInfoDesc",
                         uint16Array(broker, std::vector<int>(codes.begin(), codes.end())));
    instance.addProperty("LocationInformation", stringArray(broker, texts));
    return instance;
}

}  // namespace VRK
