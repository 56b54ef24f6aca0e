#include "VRK_KAPrimordialPool.h"

#include "KelvoArrayCapacity.h"
#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPrimordialPool";
}

VRK_KAPrimordialPool::VRK_KAPrimordialPool(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAPrimordialPool::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(className) + "-" + std::to_string(_controllerNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_KAPrimordialPool::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    const KelvoArrayControllerData record = lastRecord();
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("ElementName", controllerLocationName(record) + ": Primordial Pool");
    std::string serial;
    if (record.getControllerSerialNumber(serial) == 0) instance.addProperty("PoolID", serial);
    instance.addProperty(
        "TotalManagedSpace",
        static_cast<unsigned long long>(kelvoarray::totalBytes(_controller->getLastAllPhysicalDisks())));
    instance.addProperty(
        "RemainingManagedSpace",
        static_cast<unsigned long long>(kelvoarray::remainingBytes(_controller->getAllPhysicalDisks())));
    return instance;
}

}  // namespace VRK
