#include "VRK_KASCSIProtocolEndpoint.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "KelvoArrayKeys.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KASCSIProtocolEndpoint";
}

VRK_KASCSIProtocolEndpoint::VRK_KASCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                       int controllerNumber, KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KASCSIProtocolEndpoint::getPath() { return controllerDevicePath("Name"); }

CmpiCpp::CmpiInstance VRK_KASCSIProtocolEndpoint::getInstance() {
    const KelvoArrayControllerData record = lastRecord();
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const CmpiCpp::CmpiBroker broker = localBroker();
    addControllerDeviceKeys(instance, "Name", record);
    instance.addProperty("ElementName", controllerPackageName(record));
    instance.addProperty("ProtocolIFType", static_cast<unsigned short>(1));
    instance.addProperty("OtherTypeDescription", "SCSI");
    instance.addProperty("ConnectionType", static_cast<unsigned short>(1));
    instance.addProperty("OtherConnectionType", "PCI");
    instance.addProperty("Role", static_cast<unsigned short>(3));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Endpoint is operating properly"}));
    addEnabledStates(instance);
    return instance;
}

}  // namespace VRK
