/*
 * Pairs drives and enclosures with managed instances by handing the instances' stored values to
 * the match primitives, and compares managed instances with each other directly. The drive and
 * enclosure predicates do not look at the controller number, so callers must offer candidates of
 * one controller; the last two compare it themselves.
 */
#include "KelvoArrayMatches.h"

#include "KelvoArrayDriveInstance.h"
#include "KelvoArrayEnclosureInstance.h"
#include "KelvoArrayKeys.h"
#include "KelvoArraySASPortInstance.h"
#include "VRK_KADiskPhysicalPackage.h"
#include "VRK_KADriveCage.h"
#include "VRK_KAISASSCSIProtocolEndpoint.h"
#include "VRK_KATSASSCSIProtocolEndpoint.h"

namespace VRK {

bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const kelvoarray::DriveInstance* instance) {
    return diskMatchesKey(disk, instance->getSerialNumber(), instance->getEnclosureBoxNumber(),
                          instance->getBay());
}

bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const DiskPath& entry) {
    return diskMatchesKey(disk, entry.serialNumber, entry.enclosureBoxNumber, entry.bay);
}

bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const kelvoarray::TargetPortInstance* instance) {
    return diskMatchesKey(disk, instance->getSerialNumber(), instance->getEnclosureBoxNumber(),
                          instance->getBay());
}

// Unlike physicalDiskMatches for the same instance, this also needs the port among the drive's
// paths, and it fails once the drive has moved.
bool physicalDiskPathMatches(const KelvoArrayPhysicalDisk& disk,
                             const kelvoarray::TargetPortInstance* instance) {
    return diskHasPathAt(disk, instance->getPort(), instance->getEnclosureBoxNumber(), instance->getBay());
}

bool enclosureMatches(const KelvoArrayEnclosure& enclosure, const kelvoarray::EnclosureInstance* instance) {
    return enclosureHasBoxNumber(enclosure, instance->getEnclosureBoxNumber());
}

bool cageHoldsPackage(const VRK_KADriveCage* cage, const VRK_KADiskPhysicalPackage* package) {
    // Box numbers can repeat across controllers: box 1 on controller 1 must not hold a package
    // from box 1 on controller 2.
    return package->getEnclosureBoxNumber() == cage->getEnclosureBoxNumber() &&
           package->getControllerNumber() == cage->getControllerNumber();
}

bool targetUsesInitiatorPort(const VRK_KATSASSCSIProtocolEndpoint* target,
                             const VRK_KAISASSCSIProtocolEndpoint* initiator) {
    return target->getPort() == initiator->getPortName() &&
           target->getControllerNumber() == initiator->getControllerNumber();
}

}  // namespace VRK
