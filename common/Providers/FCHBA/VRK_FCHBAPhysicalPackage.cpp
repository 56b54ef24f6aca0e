#include "VRK_FCHBAPhysicalPackage.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAPhysicalPackage";
}  // namespace

VRK_FCHBAPhysicalPackage::VRK_FCHBAPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                                   const int& adapterNumber, FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBAPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Tag", packageTag());
    path.addKey("CreationClassName", className);
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAPhysicalPackage::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("ElementName", _adapter->getModelDescription());
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    instance.addProperty("OperationalStatus", uint16Array(broker, {OPSTATUS_OK}));
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Manufacturer", _adapter->getManufacturer());
    instance.addProperty("Model", _adapter->getModel());
    instance.addProperty("Caption", _adapter->getName());
    instance.addProperty("OtherIdentifyingInfo", locationText(*_adapter));
    instance.addProperty("SerialNumber", _adapter->getSerialNumber());
    instance.addProperty("Tag", packageTag());
    instance.addProperty("Version", _adapter->getHardwareVersion());
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
    return instance;
}

}  // namespace VRK
