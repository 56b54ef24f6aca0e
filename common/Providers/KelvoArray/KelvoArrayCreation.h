// The working records that instance creation and the worker hand between
// the enclosure, drive and volume passes: a data or spare drive with its
// extent, a drive cage with its paths, a storage pool with its array.  The
// pointers are borrowed: the collection (or, during a worker run, its list
// of instances to add) owns the instances.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "KelvoArrayOXUArray.h"
#include "KelvoArrayPhysicalDisk.h"
#include "KelvoArrayPhysicalPath.h"
#include "Logger.h"

class KelvoArrayController;

namespace VRK {

class CmpiManagedInstance;
class VRK_KADriveCage;
class VRK_KAISASSCSIProtocolEndpoint;
class VRK_KAStorageExtent;
class VRK_KAStoragePool;

struct DiskPath {
    std::string serialNumber;
    std::vector<KelvoArrayPhysicalPath> paths;
    int enclosureBoxNumber = 0;
    int bay = 0;
    int driveId = -1;
    VRK_KAStorageExtent* extent = nullptr;
};

struct DriveCagePath {
    std::string serialNumber;
    int enclosureBoxNumber = 0;
    std::vector<KelvoArrayPhysicalPath> paths;
    VRK_KADriveCage* cage = nullptr;
};

struct StoragePoolEntry {
    std::string arrayID;
    VRK_KAStoragePool* pool = nullptr;
};

using Instances = std::vector<CmpiManagedInstance*>;

// Hands the instances to `collection` in order (its createInstance), each
// leaving `instances` as the collection takes it: when createInstance throws,
// `instances` holds exactly those the collection does not own, the refused
// one first, for the caller to delete.  Empty on return.
template <class Collection>
void handOver(Collection& collection, Instances& instances) {
    std::size_t taken = 0;
    try {
        for (; taken < instances.size(); ++taken) collection.createInstance(instances[taken]);
    } catch (...) {
        instances.erase(instances.begin(), instances.begin() + static_cast<std::ptrdiff_t>(taken));
        throw;
    }
    instances.clear();
}

// Stores on the controller the snapshot its change detection starts from:
// each drive's paths, each volume's members, the drive, volume and
// enclosure lists, the record and the consumed counts.
void seedSnapshot(const Logger& logger, KelvoArrayController* controller);

// Gives the array the drives of configuration 2 (data) and 3 (spare).
void setArrayDrives(KelvoArrayOXUArray& array, const std::vector<KelvoArrayPhysicalDisk>& disks);

}  // namespace VRK
