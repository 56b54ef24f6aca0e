#include "VRK_SASDiskDriveLocation.h"

#include "SASHBAText.h"

namespace VRK {

VRK_SASDiskDriveLocation::VRK_SASDiskDriveLocation(Logger& logger, const std::string& nameSpace, SasHba* hba,
                                                   const VRK_SASPhyscialDisk* disk)
    : SASDriveView(logger, nameSpace, "VRK_SASDiskDriveLocation", hba, disk) {}

CmpiCpp::CmpiObjectPath VRK_SASDiskDriveLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    unsigned short description = 0;
    std::string tag;
    path.addKey("Name", _className + "-" + std::to_string(_hbaIndex) + "-" + std::to_string(_number));
    path.addKey("PhysicalPosition", position(tag, description, false));
    return path;
}

CmpiCpp::CmpiInstance VRK_SASDiskDriveLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasPhyDrv* d = drive();
    const std::string location = d ? fieldText(d->szLocation) : std::string();
    instance.addProperty("Caption", location);
    instance.addProperty("Description", location);
    instance.addProperty("ElementName", location);
    instance.addProperty("Name",
                         _className + "-" + std::to_string(_hbaIndex) + "-" + std::to_string(_number));
    unsigned short description = 0;
    std::string tag;
    const std::string text = position(tag, description, true);
    if (description) {
        instance.addProperty("ElementLocationTag", tag);
        instance.addProperty("ElementLocationTagDesc", description);
    }
    instance.addProperty("PhysicalPosition", text);
    return instance;
}

std::string VRK_SASDiskDriveLocation::position(std::string& tag, unsigned short& description, bool log) {
    std::string port, box, bay, device;
    if (const SasPhyDrv* d = drive()) parseDriveLocation(*d, port, box, bay, device);
    if (log)
        _logger.info("port - %s, box - %s, bay - %s, device - %s", port.c_str(), box.c_str(), bay.c_str(),
                     device.c_str());
    description = 0;
    if (!box.empty() && !bay.empty()) {
        tag = bay;
        description = 20;
        return "Port:" + port + "-Box:" + box + "-bay:" + bay;
    }
    if (!device.empty()) {
        tag = device;
        description = 21;
        return "Port:" + port + "-Device:" + device;
    }
    if (bay.empty()) return "Port:" + port + "-Location:unknown";
    tag = bay;
    description = 20;
    return "Port:" + port + "-bay:" + bay;
}

}  // namespace VRK
