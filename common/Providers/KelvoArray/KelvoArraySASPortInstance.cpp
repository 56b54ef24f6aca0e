/*
 * Builds the keys of the SAS port classes twice over, as an object path and as instance
 * properties, and both forms go through a pair of helpers that write the same four keys. An
 * initiator port works out its key from the controller's stored record on each call. A target port
 * makes its key once, from drive and path values copied at construction, and asks only for the
 * system name later.
 */
#include "KelvoArraySASPortInstance.h"

#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"

namespace VRK {
namespace kelvoarray {

namespace {

// Takes the path by value, adds the keys to that copy and returns it, so callers can hand in a
// fresh newPath(). The key names and values must stay in step with addSystemKeys, or an instance
// would disagree with its own path.
CmpiCpp::CmpiObjectPath systemPath(CmpiCpp::CmpiObjectPath path, const char* className,
                                   const std::string& system, const char* idKey, const std::string& id) {
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ArraySystemClass);
    path.addKey("SystemName", system);
    path.addKey(idKey, id);
    return path;
}

void addSystemKeys(CmpiCpp::CmpiInstance& instance, const char* className, const std::string& system,
                   const char* idKey, const std::string& id) {
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemCreationClassName", ArraySystemClass);
    instance.addProperty("SystemName", system);
    instance.addProperty(idKey, id);
}

}  // namespace

InitiatorPortInstance::InitiatorPortInstance(Logger& logger, const std::string& nameSpace,
                                             const char* className, int controllerNumber,
                                             KelvoArrayController* controller, const std::string& portName)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller), _portName(portName) {}

std::string InitiatorPortInstance::portKey(const KelvoArrayControllerData& record) const {
    std::string serial;
    record.getControllerSerialNumber(serial);
    return serial + ":" + _portName;
}

// Both strings come from one withLastRecord call, so they describe the same record; two separate
// reads could straddle an update and pair one record's system name with another's serial number.
std::pair<std::string, std::string> InitiatorPortInstance::systemAndPortKey() const {
    return withLastRecord([this](const KelvoArrayControllerData& record) {
        return std::make_pair(controllerID(record, _controllerNumber), portKey(record));
    });
}

CmpiCpp::CmpiObjectPath InitiatorPortInstance::portPath(const char* idKey) const {
    const auto keys = systemAndPortKey();
    return systemPath(newPath(), _className, keys.first, idKey, keys.second);
}

void InitiatorPortInstance::addPortKeys(CmpiCpp::CmpiInstance& instance, const char* idKey) const {
    const auto keys = systemAndPortKey();
    addSystemKeys(instance, _className, keys.first, idKey, keys.second);
}

// Disk and path are dereferenced here, so neither may be null; their values are copied and the
// pointers are not kept. _pathKey must stay declared after the other members, because members are
// initialised in declaration order and makePathKey reads them.
TargetPortInstance::TargetPortInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                       int controllerNumber, const KelvoArrayPhysicalDisk* disk,
                                       const KelvoArrayPhysicalPath* path, int pathIndex,
                                       KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _pathIndex(pathIndex),
      _serialNumber(disk->getSerialNumber()),
      _port(path->getPort()),
      _model(disk->getModel()),
      _enclosureBoxNumber(disk->getEnclosureBoxNumber()),
      _bay(disk->getBay()),
      _pathKey(makePathKey()) {}

std::string TargetPortInstance::makePathKey() const {
    // For port "1I", box 1, bay 4 the fallback is "1I:1:4"; when it is used for path index 0 the
    // key becomes "1I:1:4:0".
    const std::string blankKey =
        _port + ":" + std::to_string(_enclosureBoxNumber) + ":" + std::to_string(_bay);
    return modelSerialKey(_model, _serialNumber, blankKey) + ":" + std::to_string(_pathIndex);
}

CmpiCpp::CmpiObjectPath TargetPortInstance::portPath(const char* idKey) const {
    return systemPath(newPath(), _className, systemName(), idKey, pathKey());
}

void TargetPortInstance::addPortKeys(CmpiCpp::CmpiInstance& instance, const char* idKey) const {
    addSystemKeys(instance, _className, systemName(), idKey, pathKey());
}

}  // namespace kelvoarray
}  // namespace VRK
