/*
 * Publishes the SCSI initiator endpoint of a controller's SAS port. It shares the
 * InitiatorPortInstance base with VRK_KAISASPort and is built from the same controller and port
 * name, but its key property is Name where the port uses DeviceID. Role, health and status are
 * constants and aren't read from the controller.
 */
#include "VRK_KAISASSCSIProtocolEndpoint.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAISASSCSIProtocolEndpoint";
}

VRK_KAISASSCSIProtocolEndpoint::VRK_KAISASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                               int controllerNumber,
                                                               KelvoArrayController* controller,
                                                               const std::string& portName)
    : InitiatorPortInstance(logger, nameSpace, className, controllerNumber, controller, portName) {}

CmpiCpp::CmpiObjectPath VRK_KAISASSCSIProtocolEndpoint::getPath() { return portPath("Name"); }

CmpiCpp::CmpiInstance VRK_KAISASSCSIProtocolEndpoint::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const CmpiCpp::CmpiBroker broker = localBroker();
    // "Name" has to agree with the argument in getPath, or the instance and its object path would
    // carry different key properties.
    addPortKeys(instance, "Name");
    // The prefix tells the endpoint from the port of the same name: "1I" gives "Protocol Endpoint
    // for Port:1I" here and "Port:1I" on the port.
    instance.addProperty("ElementName", "Protocol Endpoint for Port:" + _portName);
    instance.addProperty("Caption", "Protocol Endpoint for Port:" + _portName);
    instance.addProperty("ProtocolIFType", static_cast<unsigned short>(1));
    instance.addProperty("OtherTypeDescription", "SCSI");
    instance.addProperty("Role", static_cast<unsigned short>(2));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Endpoint is operating properly"}));
    addEnabledStates(instance);
    return instance;
}

}  // namespace VRK
