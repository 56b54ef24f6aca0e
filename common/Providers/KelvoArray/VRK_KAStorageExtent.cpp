#include "VRK_KAStorageExtent.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "KelvoArrayDriveStatus.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageExtent";
const char notFound[] =
    "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location";
}  // namespace

VRK_KAStorageExtent::VRK_KAStorageExtent(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                         KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller)
    : DriveInstance(logger, nameSpace, className, controllerNumber, disk, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageExtent::getPath() { return drivePath(deviceKey(false)); }

bool VRK_KAStorageExtent::mayHavePath(const CmpiCpp::CmpiObjectPath& path) const {
    return keyMayBe(path, _className, "DeviceID", deviceKey(false));
}

CmpiCpp::CmpiInstance VRK_KAStorageExtent::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayPhysicalDisk d = driveOrFail(notFound);
    addDriveKeys(instance, deviceKey(false));
    instance.addProperty("Name", _serialNumber);
    instance.addProperty("ElementName", pathsToUserStr(d.getPaths(), d.getBay()));
    const int status = d.getStatus();
    kelvoarray::storageExtentStatus(status).addTo(instance);
    instance.addProperty("ExtentStatus", uint16Array(localBroker(), {status == 32773 ? 11 : 2}));
    addEnabledStates(instance);
    instance.addProperty("BlockSize", static_cast<unsigned long long>(d.getBlockSize()));
    instance.addProperty("ConsumableBlocks", static_cast<unsigned long long>(d.getTotalBlocks()));
    instance.addProperty("NumberOfBlocks", static_cast<unsigned long long>(d.getTotalBlocks()));
    instance.addProperty("Primordial", true);
    if (d.getTotalPowerOnHours() != 0)
        instance.addProperty("TotalPowerOnHours", static_cast<unsigned long long>(d.getTotalPowerOnHours()));
    return instance;
}

}  // namespace VRK
