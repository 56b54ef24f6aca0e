// What one run of the array-controller worker collects before it changes
// the collection: the drive cage paths of the run, the paths of the
// instances to remove, the instances to add (the list's until the
// collection takes them, so what a failed run did not insert goes with the
// run), and the extents that left a volume or stopped standing in for a
// drive.
#pragma once

#include <set>
#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "KelvoArrayCreation.h"
#include "VRKKelvoArrayProvider.h"

namespace VRK {

class VRK_KAStorageRedundancySet;
class VRK_KAStorageVolume;

struct VRKKelvoArrayProvider::WorkerRun {
    // An extent that left a volume, with the volume's and its redundancy
    // set's paths (empty when there is none): only their associations with
    // the extent go, and the pool's only when the drive no longer holds data.
    struct LeftExtent {
        CmpiCpp::CmpiObjectPath extent, volume, redundancySet;
        bool stillData = false;
    };

    std::vector<DriveCagePath> driveCagePaths;
    std::vector<CmpiCpp::CmpiObjectPath> instancesToRemove;
    Instances instancesToAdd;
    std::vector<LeftExtent> leftDataExtents, leftSpareExtents;
    std::vector<DiskPath> passiveSpares;
};

// A controller's own instances, found in the collection at its turn, and
// the extents of its current spare and data drives.
struct VRKKelvoArrayProvider::ControllerInstances {
    VRK_KAArraySystem* arraySystem = nullptr;
    VRK_KAPhysicalPackage* package = nullptr;
    VRK_KASCSIProtocolController* protocolController = nullptr;
    std::vector<VRK_KAISASSCSIProtocolEndpoint*> initiatorEndpoints;
    std::vector<DiskPath> spareDiskPaths, nonSpareDiskPaths;
};

// A current volume's member drives before and after this run's change
// detection, and what changed: the drives that joined or left it (a drive
// whose role changed does both), and the spares that started (active) or
// stopped (passive) standing in for a drive.
struct VRKKelvoArrayProvider::VolumeMembers {
    std::vector<KelvoArrayPhysicalDisk> previous, current, joined, left, activeSpares, passiveSpares;
    bool unchanged() const {
        return joined.empty() && left.empty() && activeSpares.empty() && passiveSpares.empty();
    }
};

// The instances a volume's membership change concerns: its redundancy sets
// and volume instances, the extents of its current members (with their
// drive ids), those of the drives that joined as data or spare drives, and
// the extents made in this run (a drive that came back), which got their
// pool link at creation.
struct VRKKelvoArrayProvider::VolumeInstances {
    std::vector<VRK_KAStorageRedundancySet*> sets;
    std::vector<VRK_KAStorageVolume*> volumes;
    std::vector<DiskPath> memberExtents, newData, newSpares;
    std::set<const VRK_KAStorageExtent*> madeNow;
};

namespace kelvoarray {

// The instance as a T, or null.
template <class T>
T* as(CmpiManagedInstance* instance) {
    return dynamic_cast<T*>(instance);
}

// The instance as a T of controller n, or null.
template <class T>
T* ofController(CmpiManagedInstance* instance, int n) {
    T* typed = dynamic_cast<T*>(instance);
    return typed && typed->getControllerNumber() == n ? typed : nullptr;
}

}  // namespace kelvoarray
}  // namespace VRK
