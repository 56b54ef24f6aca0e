#include "VRK_KAPortController.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPortController";
}

VRK_KAPortController::VRK_KAPortController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAPortController::getPath() { return controllerDevicePath("DeviceID"); }

CmpiCpp::CmpiInstance VRK_KAPortController::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemCreationClassName", kelvoarray::ArraySystemClass);
    instance.addProperty("SystemName", controllerID(record, _controllerNumber));
    instance.addProperty("ElementName", controllerPackageName(record));
    instance.addProperty("DeviceID", controllerDeviceID(record));

    int opStatus = 0;
    unsigned short health = 0;
    const char* text = "Port controller Unknown";
    controllerOperationalStatusEnum status = KA_OPSTATUS_UNKNOWN;
    if (record.getControllerOperationalStatus(status) == 0) {
        if (status == KA_OPSTATUS_OK) {
            opStatus = 2, health = 5, text = "Port controller is operating properly";
        } else if (status == KA_OPSTATUS_DEGRADED) {
            opStatus = 3, health = 10, text = "Port controller Degraded";
        } else if (status == KA_OPSTATUS_ERROR) {
            opStatus = 6, health = 20, text = "Port controller Failed";
        }
    }
    instance.addProperty("HealthState", health);
    instance.addProperty("OperationalStatus", uint16Array(broker, {opStatus}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {text}));
    addEnabledStates(instance);
    instance.addProperty("ControllerType", static_cast<unsigned short>(1));
    controllerTypeEnum type = KA_CONTROLLER_TYPE_UNKNOWN;
    if (record.getControllerType(type) == 0) {
        const char* other = "Unknown";
        if (type == KA_CONTROLLER_TYPE_PARALLEL_SCSI)
            other = "SCSI";
        else if (type == KA_CONTROLLER_TYPE_SAS || type == KA_CONTROLLER_TYPE_SATA)
            other = "SAS/SATA";
        instance.addProperty("OtherControllerType", other);
    }
    return instance;
}

}  // namespace VRK
