#include "VRK_KAStorageCapabilities.h"

#include "KelvoArrayController.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageCapabilities";

unsigned short u16(int value) { return static_cast<unsigned short>(value); }
}  // namespace

VRK_KAStorageCapabilities::VRK_KAStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                                     int controllerNumber, KelvoArrayOXUArray* array,
                                                     KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _arrayID(array->getArrayID()) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageCapabilities::getPath() {
    std::string id = std::string(className) + "-" + std::to_string(_controllerNumber);
    if (!_arrayID.empty()) id += "-" + _arrayID;
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", id);
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStorageCapabilities::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    const KelvoArrayControllerData record = lastRecord();
    const std::string n = std::to_string(_controllerNumber);
    std::string slotPart;
    int slot = 0;
    if (record.getPCISlotNumber(slot) != 0)
        slotPart = "UNKNOWN-" + n;
    else if (slot > 0)
        slotPart = "in Slot " + std::to_string(slot);
    else if (slot == 0)
        slotPart = "Embedded " + n;
    else
        slotPart = "External " + n;
    std::string name = "Kelvo Array " + slotPart;
    if (!_arrayID.empty()) name += ": Array " + _arrayID;

    int dataDrives = 0;
    for (const KelvoArrayPhysicalDisk& disk : _controller->getLastAllPhysicalDisks())
        if (disk.getConfiguration() == KA_DISK_CONFIG_DATA) ++dataDrives;
    const unsigned short dataRedundancy = dataDrives % 2 ? 1 : 2;
    const bool noSinglePoint = dataDrives >= 2;
    const unsigned short packageRedundancy = dataDrives <= 1 ? 0 : dataDrives <= 3 ? 1 : 2;

    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("ElementName", name);
    instance.addProperty("ElementType", u16(5));
    instance.addProperty("DeltaReservationDefault", u16(0));
    instance.addProperty("DeltaReservationMax", u16(0));
    instance.addProperty("DeltaReservationMin", u16(0));
    instance.addProperty("DataRedundancyDefault", dataRedundancy);
    instance.addProperty("DataRedundancyMax", dataRedundancy);
    instance.addProperty("DataRedundancyMin", u16(1));
    instance.addProperty("NoSinglePointOfFailure", noSinglePoint);
    instance.addProperty("NoSinglePointOfFailureDefault", noSinglePoint);
    instance.addProperty("PackageRedundancyDefault", packageRedundancy);
    instance.addProperty("PackageRedundancyMax", packageRedundancy);
    instance.addProperty("PackageRedundancyMin", u16(0));
    return instance;
}

}  // namespace VRK
