#include "VRK_FCHBASoftwareIdentityDrv.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBASoftwareIdentityDrv";
const char name[] = "FC HBA Driver";
}  // namespace

VRK_FCHBASoftwareIdentityDrv::VRK_FCHBASoftwareIdentityDrv(Logger& logger, const std::string& nameSpace,
                                                           const int& adapterNumber, FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBASoftwareIdentityDrv::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", identityKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBASoftwareIdentityDrv::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("Caption", name);
    instance.addProperty("Description", _adapter->getModelDescription() + " Device Driver");
    instance.addProperty("ElementName", name);
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {name}));
    instance.addProperty("Classifications", uint16Array(broker, {2}));
    instance.addProperty("InstanceID", identityKey());
    instance.addProperty("Manufacturer", _adapter->getManufacturer());
    instance.addProperty("VersionString", _adapter->getDriverVersion());
    instance.addProperty("IdentityInfoValue", stringArray(broker, {familyValue(), "Storage Fiber Channel"}));
    instance.addProperty("IdentityInfoType", identityInfoTypes());
    return instance;
}

}  // namespace VRK
