/*
 * Publishes an array controller's direct-attach port as a CIM instance. The path and the instance
 * both use DeviceID as the device key, and the properties come from the controller's last record.
 * Readings that can't be had fall back to unknown values and don't fail the call.
 */
#include "VRK_KADAPort.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "KelvoArrayKeys.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADAPort";
}

VRK_KADAPort::VRK_KADAPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                           KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KADAPort::getPath() { return controllerDevicePath("DeviceID"); }

CmpiCpp::CmpiInstance VRK_KADAPort::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    const CmpiCpp::CmpiBroker broker = localBroker();
    addControllerDeviceKeys(instance, "DeviceID", record);
    instance.addProperty("ElementName", controllerLocationName(record));

    unsigned short portType = 1;
    int slot = -1;
    // Slot 3 gives 82 and slot 0 gives 81; a negative slot or a failed read leaves 1.
    if (record.getPCISlotNumber(slot) == 0) portType = slot >= 1 ? 82 : slot == 0 ? 81 : 1;
    instance.addProperty("PortType", portType);

    int opStatus = 0;
    unsigned short health = 0;
    const char* text = "Array port Unknown";
    controllerStatusEnum status = KA_CONTROLLER_STATUS_UNKNOWN;
    // A failed read, or a status other than OK or ERROR, keeps the defaults above: 0, 0 and the
    // Unknown text. The three values are set together so that they agree.
    if (record.getControllerStatus(status) == 0) {
        if (status == KA_CONTROLLER_STATUS_OK) {
            opStatus = 2, health = 5, text = "Array port is operating properly";
        } else if (status == KA_CONTROLLER_STATUS_ERROR) {
            opStatus = 6, health = 20, text = "Array port Failed";
        }
    }
    instance.addProperty("HealthState", health);
    instance.addProperty("OperationalStatus", uint16Array(broker, {opStatus}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {text}));
    addEnabledStates(instance);
    instance.addProperty("UsageRestriction", static_cast<unsigned short>(2));
    return instance;
}

}  // namespace VRK
