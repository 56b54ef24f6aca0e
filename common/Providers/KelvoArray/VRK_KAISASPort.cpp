/*
 * Publishes one controller SAS port in the initiator role. The InitiatorPortInstance base holds
 * the port name and builds the key, and getInstance adds captions and state on top. The type,
 * health, status and usage values are constants, so they don't vary with the port's condition.
 */
#include "VRK_KAISASPort.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAISASPort";
}

VRK_KAISASPort::VRK_KAISASPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               KelvoArrayController* controller, const std::string& portName)
    : InitiatorPortInstance(logger, nameSpace, className, controllerNumber, controller, portName) {}

CmpiCpp::CmpiObjectPath VRK_KAISASPort::getPath() { return portPath("DeviceID"); }

CmpiCpp::CmpiInstance VRK_KAISASPort::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const CmpiCpp::CmpiBroker broker = localBroker();
    // The property name must match the one getPath gives to portPath, so that the instance carries
    // the same key as its path.
    addPortKeys(instance, "DeviceID");
    instance.addProperty("PortType", static_cast<unsigned short>(94));
    // A port named "1I" is shown as "Port:1I".
    instance.addProperty("ElementName", "Port:" + _portName);
    instance.addProperty("Caption", "Port:" + _portName);
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("StatusDescriptions",
                         stringArray(broker, {"Controller port is operating properly"}));
    addEnabledStates(instance);
    instance.addProperty("UsageRestriction", static_cast<unsigned short>(4));
    return instance;
}

}  // namespace VRK
