// The working records that instance creation and the worker hand between
// the enclosure, drive and volume passes: a data or spare drive with its
// extent, a drive cage with its paths, a storage pool with its array.  The
// pointers are borrowed: the collection (or, during a worker run, its list
// of instances to add) owns the instances.  And the ways an instance is
// made: into a list that owns it until the collection takes it, or into
// the collection at once.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CmpiManagedInstance.h"
#include "KelvoArrayOXUArray.h"
#include "KelvoArrayPhysicalDisk.h"
#include "KelvoArrayPhysicalPath.h"
#include "Logger.h"

class KelvoArrayController;

namespace VRK {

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

// Instances made and not yet handed to the collection, owned by the list.
using Instances = std::vector<std::unique_ptr<CmpiManagedInstance>>;

// Makes a T, appends it to `instances` and returns it.
template <class T, class... Args>
T* append(Instances& instances, Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T* instance = made.get();
    instances.push_back(std::move(made));
    return instance;
}

// Makes a T and hands it to `collection` (its createInstance) at once;
// returns it, the collection's.  One the collection cannot take is deleted.
template <class T, class Collection, class... Args>
T* createIn(Collection& collection, Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    collection.createInstance(made.get());
    return made.release();
}

// Hands the instances to `collection` in order (its createInstance), each
// released from `instances` as the collection takes it: when createInstance
// throws, the refused one and those after it are still the list's (the
// entries before it are empty), and go with it.  Empty on return.
template <class Collection>
void handOver(Collection& collection, Instances& instances) {
    for (std::unique_ptr<CmpiManagedInstance>& instance : instances) {
        collection.createInstance(instance.get());
        instance.release();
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
