#include "VRK_FCHBASCSIProtocolEndpoint.h"

#include "EnabledStates.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBASCSIProtocolEndpoint";
}  // namespace

VRK_FCHBASCSIProtocolEndpoint::VRK_FCHBASCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                             FcHbaAdapter* adapter, unsigned int portIndex)
    : FCHBAPortView(logger, nameSpace, className, adapter, portIndex) {}

CmpiCpp::CmpiObjectPath VRK_FCHBASCSIProtocolEndpoint::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", FCHBAComputerSystemClassName);
    path.addKey("CreationClassName", className);
    path.addKey("SystemName", nodePortName());
    path.addKey("Name", portName());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBASCSIProtocolEndpoint::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    _adapter->updateAll();
    instance.addProperty("ElementName", "SCSI Protocol Endpoint");
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", nodePortName());
    instance.addProperty("Name", portName());
    instance.addProperty("SystemCreationClassName", FCHBAComputerSystemClassName);
    instance.addProperty("ProtocolIFType", static_cast<unsigned short>(57));
    instance.addProperty("ConnectionType", static_cast<unsigned short>(2));
    instance.addProperty("Role", static_cast<unsigned short>(2));
    return instance;
}

}  // namespace VRK
