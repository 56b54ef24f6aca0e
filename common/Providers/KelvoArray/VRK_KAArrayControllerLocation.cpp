#include "VRK_KAArrayControllerLocation.h"

#include <vector>

#include "CimArrays.h"
#include "KelvoArrayKeys.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {

const char className[] = "VRK_KAArrayControllerLocation";

std::string textForm(const physloc_t& location) {
    char text[BMC_PHYSLOC_STR_MAX + 1] = {};
    BMC_physloc_to_str(location, text);
    return text;
}

}  // namespace

VRK_KAArrayControllerLocation::VRK_KAArrayControllerLocation(Logger& logger, const std::string& nameSpace,
                                                             int controllerNumber,
                                                             KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAArrayControllerLocation::getPath() {
    const KelvoArrayControllerData record = lastRecord();
    bool read = false;
    const physloc_t location = controllerLocation(record, read);
    if (!read) _logger.info("MRA function call 'getPhysloc' returned as unknown location");
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", controllerLocationID(record, _controllerNumber));
    path.addKey("PhysicalPosition", textForm(location));
    return path;
}

CmpiCpp::CmpiInstance VRK_KAArrayControllerLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    bool read = false;
    const physloc_t location = controllerLocation(record, read);
    const int kind = locationKind(location);
    const char* prefix = !read       ? "Kelvo Array in Slot Unknown"
                         : kind == 5 ? "Kelvo Array in "
                         : kind == 0 ? "Kelvo Array External "
                                     : "Kelvo Array ";
    const std::string where = VRKPhysloc::physlocToHWLocation(location);
    const std::string text = prefix + where;
    const std::string position = textForm(location);
    instance.addProperty("Name", controllerLocationID(record, _controllerNumber));
    instance.addProperty("PhysicalPosition", position);
    instance.addProperty("Caption", text);
    instance.addProperty("Description", text);
    instance.addProperty("ElementName", text);
    instance.addProperty("ElementLocationTag", where);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(23));

    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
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
