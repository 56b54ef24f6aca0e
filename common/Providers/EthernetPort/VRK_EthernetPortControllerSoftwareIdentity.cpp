#include "VRK_EthernetPortControllerSoftwareIdentity.h"

#include "AdapterInstance.h"
#include "CimArrays.h"
#include "EthernetText.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_EthernetPortControllerSoftwareIdentity");
const std::string driverText("Ethernet Port Controller Driver");
}  // namespace

VRK_ETHERNET_ADAPTER_INSTANCE(VRK_EthernetPortControllerSoftwareIdentity)

CmpiCpp::CmpiObjectPath VRK_EthernetPortControllerSoftwareIdentity::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", eth::numberedKey(className, _instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_EthernetPortControllerSoftwareIdentity::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("Caption", driverText);
    instance.addProperty("ElementName", driverText);
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {driverText}));
    instance.addProperty("Classifications", uint16Array(broker, {2}));
    std::string text, model;
    if (_adapter.getDriverName(text) == 0) instance.addProperty("Name", text);
    const bool hasModel = _adapter.getModel(model) == 0;
    if (hasModel) instance.addProperty("Description", model + " Device Driver");
    instance.addProperty("InstanceID", eth::numberedKey(className, _instanceNumber));
    if (_adapter.getManufacturer(text) == 0) instance.addProperty("Manufacturer", text);
    if (_adapter.getDriverVersion(text) == 0) instance.addProperty("VersionString", text);
    instance.addProperty("IdentityInfoType",
                         stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    instance.addProperty(
        "IdentityInfoValue",
        stringArray(broker, {"QZX:" + (hasModel && !model.empty() ? model : "Unknown"), "Network"}));
    return instance;
}

}  // namespace VRK
