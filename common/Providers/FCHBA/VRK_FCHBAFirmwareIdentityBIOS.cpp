#include "VRK_FCHBAFirmwareIdentityBIOS.h"

#include <cstdint>

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAFirmwareIdentityBIOS";
const char name[] = "FC HBA Option ROM";
}  // namespace

VRK_FCHBAFirmwareIdentityBIOS::VRK_FCHBAFirmwareIdentityBIOS(Logger& logger, const std::string& nameSpace,
                                                             const int& adapterNumber, FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBAFirmwareIdentityBIOS::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", identityKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAFirmwareIdentityBIOS::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {name}));
    instance.addProperty("Description", std::string(name) + " detail for " + _adapter->getModelDescription());
    instance.addProperty("Classifications", uint16Array(broker, {11}));
    instance.addProperty("InstanceID", identityKey());
    instance.addProperty("Manufacturer", _adapter->getManufacturer());
    instance.addProperty("SerialNumber", _adapter->getSerialNumber());
    const std::string version = _adapter->getOptionROMVersion();
    if (!version.empty()) {
        instance.addProperty("VersionString", version);
        if (VRKUtil::validateVersion(version)) {
            uint16_t number = 0;
            if (VRKUtil::stringVersionToMajor(version, number)) instance.addProperty("MajorVersion", number);
            if (VRKUtil::stringVersionToMinor(version, number)) instance.addProperty("MinorVersion", number);
        }
    }
    instance.addProperty("TargetTypes", stringArray(broker, {"HBA BIOS UNKNOWN"}));
    instance.addProperty("RevisionNumber", static_cast<unsigned short>(0));
    instance.addProperty("IdentityInfoValue", stringArray(broker, {familyValue(), "System ROM"}));
    instance.addProperty("IdentityInfoType", identityInfoTypes());
    return instance;
}

}  // namespace VRK
