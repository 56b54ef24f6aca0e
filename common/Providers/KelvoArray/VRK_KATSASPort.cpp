#include "VRK_KATSASPort.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KATSASPort";
}

VRK_KATSASPort::VRK_KATSASPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               KelvoArrayPhysicalDisk* disk, KelvoArrayPhysicalPath* path, int pathIndex,
                               KelvoArrayController* controller)
    : TargetPortInstance(logger, nameSpace, className, controllerNumber, disk, path, pathIndex, controller) {}

CmpiCpp::CmpiObjectPath VRK_KATSASPort::getPath() { return portPath("DeviceID"); }

bool VRK_KATSASPort::mayHavePath(const CmpiCpp::CmpiObjectPath& path) const {
    return keyMayBe(path, _className, "DeviceID", pathKey());
}

CmpiCpp::CmpiInstance VRK_KATSASPort::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const CmpiCpp::CmpiBroker broker = localBroker();
    const std::string name = "Port " + std::to_string(_pathIndex);
    addPortKeys(instance, "DeviceID");
    instance.addProperty("PortType", static_cast<unsigned short>(94));
    instance.addProperty("ElementName", name);
    instance.addProperty("Caption", name);
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Target port is operating properly"}));
    addEnabledStates(instance);
    instance.addProperty("UsageRestriction", static_cast<unsigned short>(4));
    return instance;
}

}  // namespace VRK
