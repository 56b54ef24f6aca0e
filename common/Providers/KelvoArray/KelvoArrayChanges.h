// What one change detection of a controller reports to the worker: the
// current enclosures, logical and physical drives (the stored ones when the
// drive data was not refreshed) and, when it was, those that came, went or
// changed.  Lists of value copies of the data layer's objects.
#pragma once

#include <vector>

#include "KelvoArrayEnclosure.h"
#include "KelvoArrayLogicalDisk.h"
#include "KelvoArrayPhysicalDisk.h"

namespace VRK {

struct KelvoArrayChanges {
    std::vector<KelvoArrayEnclosure> enclosures, newEnclosures, removedEnclosures, enclosurePathChanges;
    std::vector<KelvoArrayLogicalDisk> volumes, newVolumes, removedVolumes;
    std::vector<KelvoArrayPhysicalDisk> drives, newDrives, removedDrives, configChanges, spareStateChanges,
        drivePathChanges;

    // Empties every list but the two path-change lists.
    void clearForCheck();
};

}  // namespace VRK
