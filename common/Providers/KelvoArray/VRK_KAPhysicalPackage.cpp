#include "VRK_KAPhysicalPackage.h"

#include "KelvoArrayKeys.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPhysicalPackage";
}

namespace kelvoarray {

ControllerPackageIdentity::ControllerPackageIdentity(const KelvoArrayControllerData& record) {
    hasSerial = record.getControllerSerialNumber(serial) == 0;
    publishSerial = hasSerial && serial.find("NoSerialNum") == std::string::npos;
    hasManufacturer = record.getManufacturer(manufacturer) == 0;
    hasModel = record.getModel(model) == 0;
}

void addControllerPackageTail(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Version", "N/A");
    instance.addProperty("Description", "Host Based RAID Controller");
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
}

CmpiCpp::CmpiObjectPath controllerPackagePath(CmpiCpp::CmpiObjectPath path, const char* className,
                                              const KelvoArrayControllerData& record, int controllerNumber) {
    path.addKey("CreationClassName", className);
    path.addKey("Tag", controllerID(record, controllerNumber));
    return path;
}

}  // namespace kelvoarray

VRK_KAPhysicalPackage::VRK_KAPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                             int controllerNumber, KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAPhysicalPackage::getPath() {
    return withLastRecord([this](const KelvoArrayControllerData& record) {
        return kelvoarray::controllerPackagePath(newPath(), className, record, _controllerNumber);
    });
}

CmpiCpp::CmpiInstance VRK_KAPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    const kelvoarray::ControllerPackageIdentity id(record);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Tag", controllerID(record, _controllerNumber));
    instance.addProperty("ElementName", controllerPackageName(record));
    if (id.publishSerial) instance.addProperty("SerialNumber", id.serial);
    if (id.hasSerial) instance.addProperty("Name", id.serial);
    if (id.hasManufacturer) instance.addProperty("Manufacturer", id.manufacturer);
    if (id.hasModel) instance.addProperty("Model", id.model);
    kelvoarray::addControllerPackageTail(instance);
    return instance;
}

}  // namespace VRK
