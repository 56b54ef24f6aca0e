#include "KelvoArrayMatches.h"

#include "KelvoArrayDriveInstance.h"
#include "KelvoArrayKeys.h"

namespace VRK {

bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const kelvoarray::DriveInstance* instance) {
    return diskMatchesKey(disk, instance->getSerialNumber(), instance->getEnclosureBoxNumber(), instance->getBay());
}

bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const DiskPath& entry) {
    return diskMatchesKey(disk, entry.serialNumber, entry.enclosureBoxNumber, entry.bay);
}

}  // namespace VRK
