#include "VRK_EthernetPortControllerFirmwareIdentity.h"

#include <cstdio>

#include "AdapterInstance.h"
#include "CimArrays.h"
#include "EthernetText.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_EthernetPortControllerFirmwareIdentity");
const std::string firmwareText("Ethernet Port Controller Firmware");
}  // namespace

VRK_ETHERNET_ADAPTER_INSTANCE(VRK_EthernetPortControllerFirmwareIdentity)

CmpiCpp::CmpiObjectPath VRK_EthernetPortControllerFirmwareIdentity::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", eth::numberedKey(className, _instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_EthernetPortControllerFirmwareIdentity::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("Caption", firmwareText);
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {firmwareText}));
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    std::string model, text;
    const bool hasModel = _adapter.getModel(model) == 0;
    if (hasModel) {
        instance.addProperty("Name", firmwareText + " details for " + model);
        instance.addProperty("Description", firmwareText + " details for " + model);
    }
    instance.addProperty("InstanceID", eth::numberedKey(className, _instanceNumber));
    uint32_t vendor = 0, device = 0;
    _adapter.getVendorId(vendor);
    _adapter.getDeviceId(device);
    char ids[24];
    std::snprintf(ids, sizeof ids, "%x:%x", vendor, device);
    instance.addProperty("ElementName", ids);
    instance.addProperty("TargetTypes", stringArray(broker, {""}));
    instance.addProperty("IdentityInfoType",
                         stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    instance.addProperty(
        "IdentityInfoValue",
        stringArray(broker, {"QZX:" + (hasModel && !model.empty() ? model : "Unknown"), "NIC"}));
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    if (_adapter.getManufacturer(text) == 0) instance.addProperty("Manufacturer", text);
    if (_adapter.getFirmwareVersion(text) == 0) instance.addProperty("VersionString", text);
    return instance;
}

}  // namespace VRK
