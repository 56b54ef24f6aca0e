#include "VRK_KAStorageSetting.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageSetting";
}

VRK_KAStorageSetting::VRK_KAStorageSetting(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           KelvoArrayLogicalDisk* disk, KelvoArrayController* controller)
    : VolumeInstance(logger, nameSpace, className, controllerNumber, disk, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageSetting::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(className) + "-" + _serialNumber);
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStorageSetting::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    const KelvoArrayLogicalDisk v = volumeOrFail();
    const int tolerance = v.getTolerance();
    const unsigned char zero = 0;
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("ChangeableType", static_cast<unsigned short>(0));
    instance.addProperty("DeltaReservationGoal", zero);
    instance.addProperty("DeltaReservationMax", zero);
    instance.addProperty("DeltaReservationMin", zero);
    instance.addProperty("ElementName", KelvoArrayLogicalDisk::toleranceToStr(v.getTolerance()));
    instance.addProperty("NoSinglePointOfFailure", tolerance >= 2);
    const kelvoarray::Redundancy r = kelvoarray::redundancyOf(tolerance, 9);
    if (r.known) {
        for (const char* name : {"DataRedundancyGoal", "DataRedundancyMax", "DataRedundancyMin"})
            instance.addProperty(name, r.data);
        for (const char* name : {"PackageRedundancyGoal", "PackageRedundancyMax", "PackageRedundancyMin"})
            instance.addProperty(name, r.package);
    }
    return instance;
}

}  // namespace VRK
