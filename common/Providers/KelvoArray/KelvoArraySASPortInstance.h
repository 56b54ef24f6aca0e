// The frames of the SAS port classes.  Initiator: a controller port, keyed
// by the controller's serial number and the port name.  Target: one path
// to a drive, keyed by the drive (model-serial, or <port>:<box>:<bay>
// without a serial number) and the path's index, with the drive and path
// values copied when the instance is made.
#pragma once

#include <string>
#include <utility>

#include "KelvoArrayInstance.h"
#include "KelvoArrayPhysicalDisk.h"
#include "KelvoArrayPhysicalPath.h"

namespace VRK {
namespace kelvoarray {

class InitiatorPortInstance : public ControllerInstance {
public:
    std::string getPortName() const { return _portName; }

protected:
    InitiatorPortInstance(Logger& logger, const std::string& nameSpace, const char* className,
                          int controllerNumber, KelvoArrayController* controller,
                          const std::string& portName);

    // The serial number (without blanks), ":" and the port name.
    std::string portKey(const KelvoArrayControllerData& record) const;
    // controllerID and portKey of the stored record, read at once.
    std::pair<std::string, std::string> systemAndPortKey() const;
    // CreationClassName, SystemCreationClassName, SystemName, `idKey`.
    CmpiCpp::CmpiObjectPath portPath(const char* idKey) const;
    void addPortKeys(CmpiCpp::CmpiInstance& instance, const char* idKey) const;

    const std::string _portName;
};

class TargetPortInstance : public ControllerInstance {
public:
    std::string getPort() const { return _port; }
    int getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    int getBay() const { return _bay; }
    std::string getSerialNumber() const { return _serialNumber; }
    // The number of this path among the drive's ports (the last part of
    // the key).
    int getPathIndex() const { return _pathIndex; }

protected:
    TargetPortInstance(Logger& logger, const std::string& nameSpace, const char* className,
                       int controllerNumber, const KelvoArrayPhysicalDisk* disk,
                       const KelvoArrayPhysicalPath* path, int pathIndex, KelvoArrayController* controller);

    // The drive-path identifier, ":" and the path index (made once at
    // construction from the identity it derives from).
    const std::string& pathKey() const { return _pathKey; }
    CmpiCpp::CmpiObjectPath portPath(const char* idKey) const;
    void addPortKeys(CmpiCpp::CmpiInstance& instance, const char* idKey) const;

    const int _pathIndex;
    const std::string _serialNumber;
    const std::string _port;
    const std::string _model;
    const int _enclosureBoxNumber;
    const int _bay;

private:
    std::string makePathKey() const;
    const std::string _pathKey;
};

}  // namespace kelvoarray
}  // namespace VRK
