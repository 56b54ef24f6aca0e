/*
 * Publishes the physical package of a controller from its stored record. The path comes from a
 * shared helper, and a package identity object decides which of the optional properties are
 * present, so a value the controller does not provide is left out.
 */
#include "VRK_KAArrayControllerPhysicalPackage.h"

#include "KelvoArrayKeys.h"
#include "VRK_KAPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArrayControllerPhysicalPackage";
}

VRK_KAArrayControllerPhysicalPackage::VRK_KAArrayControllerPhysicalPackage(Logger& logger,
                                                                           const std::string& nameSpace,
                                                                           int controllerNumber,
                                                                           KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAArrayControllerPhysicalPackage::getPath() {
    return withLastRecord([this](const KelvoArrayControllerData& record) {
        return kelvoarray::controllerPackagePath(newPath(), className, record, _controllerNumber);
    });
}

CmpiCpp::CmpiInstance VRK_KAArrayControllerPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    const kelvoarray::ControllerPackageIdentity id(record);
    instance.addProperty("CreationClassName", className);
    // The same controllerID that VRK_KAArrayController publishes as its Name, which lets the two
    // instances be matched.
    instance.addProperty("Tag", controllerID(record, _controllerNumber));
    // SerialNumber and Name carry the same serial but depend on separate flags, so keep the two
    // conditions apart.
    if (id.publishSerial) instance.addProperty("SerialNumber", id.serial);
    if (id.hasSerial) instance.addProperty("Name", id.serial);
    instance.addProperty("ElementName", controllerPackageName(record));
    if (id.hasManufacturer) instance.addProperty("Manufacturer", id.manufacturer);
    if (id.hasModel) instance.addProperty("Model", id.model);
    kelvoarray::addControllerPackageTail(instance);
    return instance;
}

}  // namespace VRK
