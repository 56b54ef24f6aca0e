#include "KelvoArrayInstance.h"

#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "LocalPath.h"

namespace VRK {
namespace kelvoarray {

Instance::Instance(Logger& logger, const std::string& nameSpace, const char* className)
    : _nameSpace(nameSpace), _logger(logger), _className(className) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

Instance::~Instance() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName Instance::getClassName() { return CmpiCpp::CmpiName(_className); }

void Instance::manageDynamic(bool indicationsEnabled) {
    _logger.info("manageDynamic()");
    if (indicationsEnabled) _logger.info("indications enabled");
}

CmpiCpp::CmpiObjectPath Instance::newPath() const { return newLocalPath(_nameSpace, _className); }

CmpiCpp::CmpiInstance Instance::newInstance(const CmpiCpp::CmpiObjectPath& path) {
    return CmpiCpp::makeCmpiInstance(localBroker(), path);
}

ControllerInstance::ControllerInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                       int controllerNumber, KelvoArrayController* controller)
    : Instance(logger, nameSpace, className), _controllerNumber(controllerNumber), _controller(controller) {}

KelvoArrayControllerData ControllerInstance::lastRecord() const {
    KelvoArrayControllerData record;
    _controller->getLastKAData(record);
    return record;
}

std::string ControllerInstance::systemName() const {
    return withLastRecord(
        [this](const KelvoArrayControllerData& record) { return controllerID(record, _controllerNumber); });
}

std::string ControllerInstance::controllerDeviceID(const KelvoArrayControllerData& record) const {
    std::string serial;
    if (record.getControllerSerialNumber(serial) == 0) return serial;
    return std::string(_className) + "-" + std::to_string(_controllerNumber);
}

CmpiCpp::CmpiObjectPath ControllerInstance::controllerDevicePath(const char* idKey) const {
    std::string system, id;
    withLastRecord([&](const KelvoArrayControllerData& record) {
        system = controllerID(record, _controllerNumber);
        id = controllerDeviceID(record);
    });
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("SystemCreationClassName", ArraySystemClass);
    path.addKey("SystemName", system);
    path.addKey(idKey, id);
    return path;
}

void ControllerInstance::addControllerDeviceKeys(CmpiCpp::CmpiInstance& instance, const char* idKey,
                                                 const KelvoArrayControllerData& record) const {
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("SystemCreationClassName", ArraySystemClass);
    instance.addProperty("SystemName", controllerID(record, _controllerNumber));
    instance.addProperty(idKey, controllerDeviceID(record));
}

}  // namespace kelvoarray
}  // namespace VRK
