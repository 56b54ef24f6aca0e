#include "VRK_KAProduct.h"

#include "KelvoArrayKeys.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAProduct";
}

VRK_KAProduct::VRK_KAProduct(Logger& logger, const std::string& nameSpace, int controllerNumber,
                             KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

VRK_KAProduct::Keys VRK_KAProduct::_keys(const KelvoArrayControllerData& record) const {
    Keys keys;
    keys.identifyingNumber = std::string(className) + "-" + std::to_string(_controllerNumber);
    if (record.getModel(keys.name) != 0) keys.name = "UNKNOWN";
    keys.vendor = "QZE";
    if (record.getFWVersion(keys.version) != 0) keys.version = "UNKNOWN";
    return keys;
}

CmpiCpp::CmpiObjectPath VRK_KAProduct::getPath() {
    const Keys keys =
        withLastRecord([this](const KelvoArrayControllerData& record) { return _keys(record); });
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("IdentifyingNumber", keys.identifyingNumber);
    path.addKey("Name", keys.name);
    path.addKey("Vendor", keys.vendor);
    path.addKey("Version", keys.version);
    return path;
}

CmpiCpp::CmpiInstance VRK_KAProduct::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    const Keys keys = _keys(record);
    instance.addProperty("ElementName", controllerPackageName(record));
    instance.addProperty("IdentifyingNumber", keys.identifyingNumber);
    instance.addProperty("Name", keys.name);
    instance.addProperty("Vendor", keys.vendor);
    instance.addProperty("Version", keys.version);
    return instance;
}

}  // namespace VRK
