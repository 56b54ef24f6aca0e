// The frame of the classes made for one logical drive (volume, setting,
// redundancy set): its unique identifier copied at construction, and the
// look-up of the drive in the controller's stored logical-drive list.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"
#include "KelvoArrayLogicalDisk.h"

namespace VRK {
namespace kelvoarray {

class VolumeInstance : public ControllerInstance {
public:
    // The logical drive's unique identifier.
    std::string getSerialNumber() const { return _serialNumber; }

protected:
    VolumeInstance(Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
                   const KelvoArrayLogicalDisk* disk, KelvoArrayController* controller);

    // The logical drive in the stored list (and its index); false when gone.
    bool findVolume(KelvoArrayLogicalDisk& found, int* index = nullptr) const;
    // findVolume, or CmpiStatus 100 (logged as an error).
    KelvoArrayLogicalDisk volumeOrFail(int* index = nullptr) const;

    const std::string _serialNumber;
};

// The redundancy properties a RAID tolerance gives (volume and setting):
// none outside 1 to 11 (the setting takes 1 to 9).
struct Redundancy {
    bool known = false;
    unsigned short data = 0;
    unsigned short package = 0;
};
Redundancy redundancyOf(int tolerance, int highest);

}  // namespace kelvoarray
}  // namespace VRK
