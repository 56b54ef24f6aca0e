#include "VRK_FCHBAPortController.h"

#include "EnabledStates.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAPortController";
const char caption[] = "Fibre Channel Port Controller";
}  // namespace

VRK_FCHBAPortController::VRK_FCHBAPortController(Logger& logger, const std::string& nameSpace,
                                                 const int& adapterNumber, FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBAPortController::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", FCHBAComputerSystemClassName);
    path.addKey("SystemName", VRKUtil::getHostName());
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", deviceIdentifier());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAPortController::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementName", _adapter->getModelDescription());
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("DeviceID", deviceIdentifier());
    instance.addProperty("SystemCreationClassName", FCHBAComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("ControllerType", static_cast<unsigned short>(4));
    return instance;
}

}  // namespace VRK
