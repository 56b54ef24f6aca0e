#include "VRK_KASCSIProtocolController.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "KelvoArrayKeys.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KASCSIProtocolController";
}

VRK_KASCSIProtocolController::VRK_KASCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                           int controllerNumber,
                                                           KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KASCSIProtocolController::getPath() { return controllerDevicePath("DeviceID"); }

CmpiCpp::CmpiInstance VRK_KASCSIProtocolController::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    const CmpiCpp::CmpiBroker broker = localBroker();
    addControllerDeviceKeys(instance, "DeviceID", record);
    instance.addProperty("ElementName", controllerLocationName(record));
    instance.addProperty("MaxUnitsControlled", 32u);
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions",
                         stringArray(broker, {"Array protocol controller is operating properly"}));
    addEnabledStates(instance);
    return instance;
}

}  // namespace VRK
