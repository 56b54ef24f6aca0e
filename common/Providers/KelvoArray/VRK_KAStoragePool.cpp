#include "VRK_KAStoragePool.h"

#include "KelvoArrayCapacity.h"
#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStoragePool";
}

VRK_KAStoragePool::VRK_KAStoragePool(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                     KelvoArrayOXUArray* array, KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _arrayID(array->getArrayID()) {}

CmpiCpp::CmpiObjectPath VRK_KAStoragePool::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID",
                std::string(className) + "-" + std::to_string(_controllerNumber) + "-" + _arrayID);
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStoragePool::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    const KelvoArrayControllerData record = lastRecord();
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("ElementName", controllerLocationName(record) + ": Array " + _arrayID);
    std::string serial;
    if (record.getControllerSerialNumber(serial) == 0)
        instance.addProperty("PoolID", serial + ":" + _arrayID);
    instance.addProperty(
        "TotalManagedSpace",
        static_cast<unsigned long long>(kelvoarray::totalBytes(_controller->getLastAllPhysicalDisks())));
    instance.addProperty(
        "RemainingManagedSpace",
        static_cast<unsigned long long>(kelvoarray::remainingBytes(_controller->getAllPhysicalDisks())));
    return instance;
}

}  // namespace VRK
