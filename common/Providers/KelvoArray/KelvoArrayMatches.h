// The predicates with which instance creation and the worker pair a
// data-layer enclosure or drive (or one managed instance) with the managed
// instances made from it.  The instances' getters return what they took
// from their drive, enclosure or port at construction.
#pragma once

#include "KelvoArrayCreation.h"
#include "KelvoArrayEnclosure.h"
#include "KelvoArrayPhysicalDisk.h"

namespace VRK {

class VRK_KADiskPhysicalPackage;
class VRK_KADriveCage;
class VRK_KAISASSCSIProtocolEndpoint;
class VRK_KATSASSCSIProtocolEndpoint;
namespace kelvoarray {
class DriveInstance;
class EnclosureInstance;
class TargetPortInstance;
}  // namespace kelvoarray

// diskMatchesKey of the drive and the instance's (or entry's) serial
// number, enclosure box number and bay: the disk drive, extent, package,
// location and statistics classes.
bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const kelvoarray::DriveInstance* instance);
bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const DiskPath& entry);
// The same for a target port or endpoint: it was made for a path of the
// drive.
bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const kelvoarray::TargetPortInstance* instance);
// diskHasPathAt of the drive and the target port's (or endpoint's) port,
// enclosure box number and bay.
bool physicalDiskPathMatches(const KelvoArrayPhysicalDisk& disk,
                             const kelvoarray::TargetPortInstance* instance);
// The enclosure has the instance's enclosure number: the storage
// enclosure, processor, firmware, drive cage and the two locations.
bool enclosureMatches(const KelvoArrayEnclosure& enclosure, const kelvoarray::EnclosureInstance* instance);
// The package's drive sits in the cage: the same enclosure number on the
// same controller.
bool cageHoldsPackage(const VRK_KADriveCage* cage, const VRK_KADiskPhysicalPackage* package);
// The target endpoint's path runs through the initiator endpoint's port of
// the same controller.
bool targetUsesInitiatorPort(const VRK_KATSASSCSIProtocolEndpoint* target,
                             const VRK_KAISASSCSIProtocolEndpoint* initiator);

}  // namespace VRK
