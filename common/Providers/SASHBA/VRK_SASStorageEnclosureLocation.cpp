/*
 * Reports where a storage box sits. Path and instance share two keys, the tag and a position text
 * built from the box's port and number. A missing box still gives a full set of properties, filled
 * with empty or "Unknown" values.
 */
#include "VRK_SASStorageEnclosureLocation.h"

#include "SASHBAText.h"
#include "VRKUtil.h"

namespace VRK {

VRK_SASStorageEnclosureLocation::VRK_SASStorageEnclosureLocation(Logger& logger, const std::string& nameSpace,
                                                                 SasHba* hba, SasBox* box)
    : SASBoxView(logger, nameSpace, "VRK_SASStorageEnclosureLocation", hba, box) {}

CmpiCpp::CmpiObjectPath VRK_SASStorageEnclosureLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", tag());
    path.addKey("PhysicalPosition", position());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageEnclosureLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasBox* b = box();
    // Without a box the name, caption and description are sent as empty text, not left out.
    const std::string location = b ? fieldText(b->szName) : std::string();
    instance.addProperty("ElementName", location);
    instance.addProperty("Caption", location);
    instance.addProperty("Description", location);
    instance.addProperty("Name", tag());
    instance.addProperty("PhysicalPosition", position());
    // The fallback 0 matches neither known placement and so ends as "Unknown".
    const unsigned placement = b ? b->bBoxLocation : 0;
    instance.addProperty("ElementLocationTag", placement == 2   ? "Internal"
                                               : placement == 3 ? "External"
                                                                : "Unknown");
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(19));
    return instance;
}

std::string VRK_SASStorageEnclosureLocation::position() const {
    std::string port, number;
    if (const SasBox* b = box()) parseBoxLocation(*b, port, number);
    // Port "1" and box "2" give "Port:1-Box:2"; without a box both parts stay empty and the key is
    // "Port:-Box:".
    return "Port:" + port + "-Box:" + number;
}

}  // namespace VRK
