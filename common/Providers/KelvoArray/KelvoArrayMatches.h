// The predicates with which instance creation and the worker pair a
// data-layer enclosure or drive (or one managed instance) with the managed
// instances made from it.  The instances' getters return what they took
// from their drive, enclosure or port at construction.
#pragma once

#include "KelvoArrayCreation.h"
#include "KelvoArrayEnclosure.h"
#include "KelvoArrayPhysicalDisk.h"

namespace VRK {

namespace kelvoarray {
class DriveInstance;
}

// diskMatchesKey of the drive and the instance's (or entry's) serial
// number, enclosure box number and bay: the disk drive, extent, package,
// location and statistics classes.
bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const kelvoarray::DriveInstance* instance);
bool physicalDiskMatches(const KelvoArrayPhysicalDisk& disk, const DiskPath& entry);

}  // namespace VRK
