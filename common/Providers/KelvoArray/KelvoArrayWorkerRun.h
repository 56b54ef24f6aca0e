// What one run of the array-controller worker collects before it changes
// the collection: the drive cage paths of the run, the paths of the
// instances to remove, the instances to add (owned until inserted: each
// leaves the list as the collection takes it, so a run that fails deletes
// what is left), and the extents that left a volume or stopped standing in
// for a drive.
#pragma once

#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "KelvoArrayCreation.h"
#include "VRKKelvoArrayProvider.h"

namespace VRK {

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
