#include "VRK_FCHBASCSIProtocolController.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "FCHBAPortValues.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBASCSIProtocolController";
}  // namespace

VRK_FCHBASCSIProtocolController::VRK_FCHBASCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                                 FcHbaAdapter* adapter,
                                                                 unsigned int portIndex)
    : FCHBAPortView(logger, nameSpace, className, adapter, portIndex) {}

CmpiCpp::CmpiObjectPath VRK_FCHBASCSIProtocolController::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", FCHBAComputerSystemClassName);
    path.addKey("SystemName", VRKUtil::getHostName());
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", portName());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBASCSIProtocolController::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("ElementName", _adapter->getModelDescription());
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("DeviceID", portName());
    instance.addProperty("SystemCreationClassName", FCHBAComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("MaxUnitsControlled", 255u);
    if (const FcHbaPort* p = port())
        instance.addProperty("OperationalStatus",
                             uint16Array(broker, {static_cast<int>(fcPortStatus(p->getPortState()))}));
    return instance;
}

}  // namespace VRK
