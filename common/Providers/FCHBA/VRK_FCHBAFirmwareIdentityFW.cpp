#include "VRK_FCHBAFirmwareIdentityFW.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAFirmwareIdentityFW";
const char name[] = "FC HBA Firmware";
}  // namespace

VRK_FCHBAFirmwareIdentityFW::VRK_FCHBAFirmwareIdentityFW(Logger& logger, const std::string& nameSpace,
                                                         const int& adapterNumber, FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBAFirmwareIdentityFW::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", identityKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAFirmwareIdentityFW::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("Caption", name);
    instance.addProperty("Description", "FC HBA Firmware details for " + _adapter->getModel());
    instance.addProperty("ElementName", name);
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {name}));
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("InstanceID", identityKey());
    instance.addProperty("Manufacturer", _adapter->getManufacturer());
    instance.addProperty("SerialNumber", _adapter->getSerialNumber());
    instance.addProperty("VersionString", _adapter->getFWVersion());
    instance.addProperty("IdentityInfoValue", stringArray(broker, {familyValue(), "Storage Device"}));
    instance.addProperty("IdentityInfoType", identityInfoTypes());
    return instance;
}

}  // namespace VRK
