#include "VRK_EthernetPortControllerFirmwareIdentity.h"

#include <cstdio>

#include "AdapterInstance.h"
#include "EthernetText.h"
#include "LocalPath.h"
#include "SoftwareIdentity.h"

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
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity firmware;
    firmware.caption = firmwareText;
    firmware.classificationDescriptions = {firmwareText};
    firmware.classifications = {10};
    std::string model, text;
    const bool hasModel = _adapter.getModel(model) == 0;
    if (hasModel) firmware.name = firmware.description = firmwareText + " details for " + model;
    uint32_t vendor = 0, device = 0;
    _adapter.getVendorId(vendor);
    _adapter.getDeviceId(device);
    char ids[24];
    std::snprintf(ids, sizeof ids, "%x:%x", vendor, device);
    firmware.elementName = ids;
    firmware.targetTypes = {""};
    firmware.setFamily(hasModel && !model.empty() ? model : "Unknown", "NIC");
    if (_adapter.getManufacturer(text) == 0) firmware.manufacturer = text;
    if (_adapter.getFirmwareVersion(text) == 0) firmware.versionString = text;
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
