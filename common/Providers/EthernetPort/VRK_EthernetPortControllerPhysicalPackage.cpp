/*
 * Publishes one Ethernet adapter as a CIM physical package. getPath builds the key from the class
 * name and the instance number, and getInstance starts from that path and adds what the stored
 * adapter reports. The adapter's location kind decides whether it appears as a replaceable card or
 * as an embedded controller.
 */
#include "VRK_EthernetPortControllerPhysicalPackage.h"

#include "AdapterInstance.h"
#include "CimArrays.h"
#include "EthernetText.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_EthernetPortControllerPhysicalPackage");
const std::string packageName("Ethernet Controller Package");
// The value of eth::locationKind that stands for a card; every other kind is published as
// embedded.
const int slotKind = 5;
}  // namespace

VRK_ETHERNET_ADAPTER_INSTANCE(VRK_EthernetPortControllerPhysicalPackage)

CmpiCpp::CmpiObjectPath VRK_EthernetPortControllerPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Tag", eth::numberedKey(className, _instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_EthernetPortControllerPhysicalPackage::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    std::string caption, model;
    // Without a model the caption stays empty, and Description and Caption are then published as
    // empty strings. Two ports give "Controller (2-port): " followed by the model.
    if (_adapter.getModel(model) == 0)
        caption = "Controller (" + std::to_string(_adapter.ports.size()) + "-port): " + model;
    instance.addProperty("CreationClassName", className);
    instance.addProperty("ElementName", packageName);
    // The same text as the Tag key in getPath, so that the instance agrees with its own path.
    instance.addProperty("Tag", eth::numberedKey(className, _instanceNumber));
    instance.addProperty("Name", packageName);
    instance.addProperty("Description", caption);
    std::string manufacturer;
    _adapter.getManufacturer(manufacturer);
    instance.addProperty("Manufacturer", manufacturer);
    std::string version;
    if (_adapter.getHardwareVersion(version) == 0) instance.addProperty("Version", version);
    instance.addProperty("Caption", caption);
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions",
                         stringArray(broker, {"Ethernet Controller Package Status: OK"}));
    // One test settles three properties: kind 5 gives CanBeFRUed true and PackageType 9, any other
    // kind gives false, 1 and an OtherPackageType text.
    const bool card = eth::locationKind(_adapter) == slotKind;
    instance.addProperty("CanBeFRUed", card);
    instance.addProperty("PackageType", static_cast<unsigned short>(card ? 9 : 1));
    if (!card) instance.addProperty("OtherPackageType", "Embedded Controller");
    return instance;
}

}  // namespace VRK
