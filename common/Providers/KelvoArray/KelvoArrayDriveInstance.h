// The frame of the classes made for one physical drive (disk drive,
// extent, firmware, package, location, statistics): the drive's identity
// copied at construction (serial number, model, last stored paths and
// their port text, enclosure box number and bay), and the look-up of the
// drive in the controller's stored drive list at every request.
#pragma once

#include <string>
#include <vector>

#include "KelvoArrayInstance.h"
#include "KelvoArrayPhysicalDisk.h"

namespace VRK {
namespace kelvoarray {

class DriveInstance : public ControllerInstance {
public:
    std::string getSerialNumber() const { return _serialNumber; }
    std::string getModel() const { return _model; }
    std::vector<KelvoArrayPhysicalPath> getPhysicalPaths() const { return _physicalPaths; }
    std::string getPortString() const { return _portString; }
    int getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    int getBay() const { return _bay; }

protected:
    DriveInstance(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                  const KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);

    // The drive in the controller's stored drive list: by serial number, or
    // by enclosure box number and bay without one.  False when it is gone.
    bool findDrive(KelvoArrayPhysicalDisk& found) const;
    // The same look-up with another box and bay (the firmware's 0 and 0).
    bool findDrive(KelvoArrayPhysicalDisk& found, int box, int bay) const;
    // findDrive, or CmpiStatus 100 with `text` (logged as an error).
    KelvoArrayPhysicalDisk driveOrFail(const char* text) const;
    // modelSerialKey of the drive: `blankKey` for a drive without serial
    // number.
    std::string driveKey(const std::string& blankKey) const;
    // "<n>-<box>:<bay>", or "<box>:<bay>" without the controller number.
    std::string boxBayKey(bool withController) const;
    // driveKey(boxBayKey(withController)), made once at construction from
    // the identity it derives from.
    const std::string& deviceKey(bool withController) const {
        return withController ? _keyWithController : _keyWithoutController;
    }
    // "SystemCreationClassName", "CreationClassName", "SystemName"
    // (controllerID) and "DeviceID" = `deviceId`.
    CmpiCpp::CmpiObjectPath drivePath(const std::string& deviceId) const;
    // The same four values as properties, in that order.
    void addDriveKeys(CmpiCpp::CmpiInstance& instance, const std::string& deviceId) const;

    const std::string _serialNumber;
    const std::string _model;
    const std::vector<KelvoArrayPhysicalPath> _physicalPaths;
    const std::string _portString;
    const int _enclosureBoxNumber;
    const int _bay;

private:
    const std::string _keyWithController;
    const std::string _keyWithoutController;
};

}  // namespace kelvoarray
}  // namespace VRK
