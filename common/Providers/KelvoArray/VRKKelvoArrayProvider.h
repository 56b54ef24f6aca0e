// The array-controller provider: per array controller the data layer finds,
// its array system, packages, locations, ports, firmware, volumes, pools,
// drives, enclosures and paths, their associations, the consolidated-status
// collection and the flat views.  Everything is made once, in the
// constructor; the worker behind "PerformWork" compares each controller's
// newest data with what it stored last, raises the alerts, and removes and
// re-creates the instances that changed.  Every request, the worker's
// changes and "Identify" run under the provider mutex (then the
// collection's, then a controller's).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AutoMutex.h"
#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "KelvoArrayChanges.h"
#include "KelvoArrayCreation.h"
#include "KelvoArrayEnclosure.h"
#include "KelvoArrayLogicalDisk.h"
#include "KelvoArrayOXUArray.h"
#include "KelvoArrayPhysicalDisk.h"
#include "Logger.h"
#include "VRKPhysloc.h"

class InternalKelvoArrayControllerMRA;
class KelvoArrayController;

namespace VRK {

class VRK_KAArrayController;
class VRK_KAArraySystem;
class VRK_KAPhysicalPackage;
class VRK_KASCSIProtocolController;

class VRKKelvoArrayProvider : public CollectionProvider {
public:
    // A data layer that cannot be made fails the construction, so the next
    // request retries the start.
    VRKKelvoArrayProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKKelvoArrayProvider() override;

    // Ends the data layer's event threads before the plug-in goes, so none
    // is left running in its code; the collection still answers.
    void cleanup(const CmpiCpp::CmpiContext& context, bool terminating) override;

protected:
    // Every request holds the provider mutex.
    void serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
               const char* operation, const RequestBody& body) override;
    unsigned int performWork(const CmpiCpp::CmpiContext& context) override;
    // "Identify" on a disk drive, storage volume or array system; 17 for
    // any other class or a path the collection does not hold.
    void invokeOtherMethod(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    void _createAllEnclosureInstances(int n, KelvoArrayController* controller, VRK_KAArraySystem* arraySystem,
                                      VRK_KAPhysicalPackage* package,
                                      std::vector<KelvoArrayEnclosure> enclosures,
                                      std::vector<DriveCagePath>& driveCagePaths, Instances& newInstances);
    void _createAllPhysicalDiskInstances(int n, KelvoArrayController* controller,
                                         std::vector<KelvoArrayPhysicalDisk> disks,
                                         VRK_KAArraySystem* arraySystem,
                                         std::vector<StoragePoolEntry> storagePools,
                                         std::vector<KelvoArrayOXUArray> arrays,
                                         std::vector<DriveCagePath> driveCagePaths,
                                         std::vector<VRK_KAISASSCSIProtocolEndpoint*> initiatorEndpoints,
                                         std::vector<DiskPath>& spareDiskPaths,
                                         std::vector<DiskPath>& nonSpareDiskPaths, Instances& newInstances);
    void _createAllLogicalDiskInstances(int n, KelvoArrayController* controller,
                                        std::vector<KelvoArrayLogicalDisk> volumes,
                                        VRK_KAArraySystem* arraySystem,
                                        VRK_KASCSIProtocolController* protocolController,
                                        std::vector<StoragePoolEntry> storagePools,
                                        std::vector<DiskPath> spareDiskPaths,
                                        std::vector<DiskPath> nonSpareDiskPaths, Instances& newInstances);
    // Hands the instances to the collection, in order, and empties the list.
    void _insert(Instances& instances);
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& context);
    // What one worker run removes and adds, collected before the collection
    // changes.
    struct WorkerRun;
    // One controller's change detection and the removals and creations it
    // calls for.
    void _controllerTurn(VRK_KAArrayController* controllerInstance, const CmpiCpp::CmpiContext& context,
                         WorkerRun& run);
    // The steps of a controller's turn.  Its storage pools:
    std::vector<StoragePoolEntry> _storagePoolsOf(int n);
    // The sizes of the change detection's lists, logged.
    void _logChangeCounts(const KelvoArrayChanges& lists);
    // Of one instance of the collection: whether it is the controller's
    // array system, package, protocol controller or one of its initiator
    // endpoints; a cage of a current enclosure; the extent of a current data
    // or spare drive.
    struct ControllerInstances;
    void _noteOwnInstance(CmpiManagedInstance* mi, int n, bool scan, ControllerInstances& own);
    void _noteCurrentCage(CmpiManagedInstance* mi, int n, const KelvoArrayChanges& lists, WorkerRun& run);
    void _noteCurrentDiskPaths(CmpiManagedInstance* mi, int n, const KelvoArrayChanges& lists,
                               ControllerInstances& own);
    // The instances of the new enclosures, drives and volumes.
    void _createNewObjects(int n, KelvoArrayController* controller, const KelvoArrayChanges& lists,
                           const std::vector<StoragePoolEntry>& storagePools,
                           const std::vector<KelvoArrayOXUArray>& arrays, ControllerInstances& own,
                           WorkerRun& run);
    // A target port and endpoint for the first new path of each drive, with
    // their associations and the initiator-target path.
    void _pathChanges(int n, KelvoArrayController* controller, VRK_KAArraySystem* arraySystem,
                      std::vector<KelvoArrayPhysicalDisk>& drives, WorkerRun& run);
    // The volume membership changes of the controller's current volumes.
    void _volumeMembership(int n, KelvoArrayController* controller, KelvoArrayChanges& lists,
                           std::map<std::string, std::vector<KelvoArrayPhysicalDisk>>& previousMembers,
                           const std::vector<StoragePoolEntry>& storagePools, WorkerRun& run);
    // Its steps for one volume (index `i` of the change detection's): the
    // drives that joined or left it and the spares that changed;
    struct VolumeMembers;
    VolumeMembers _memberChanges(int i, const KelvoArrayLogicalDisk& v,
                                 const std::vector<KelvoArrayPhysicalDisk>& previous,
                                 KelvoArrayChanges& lists);
    // the instances they concern, of the collection and of the run, and the
    // extents that left the volume (noted in the run);
    struct VolumeInstances;
    VolumeInstances _volumeInstances(int n, const KelvoArrayLogicalDisk& v, const VolumeMembers& members,
                                     KelvoArrayChanges& lists, WorkerRun& run);
    void _noteVolumeInstance(CmpiManagedInstance* mi, int n, const KelvoArrayLogicalDisk& v,
                             VolumeInstances& found);
    void _noteMemberExtent(CmpiManagedInstance* mi, int n, bool made, const VolumeMembers& members,
                           KelvoArrayChanges& lists, VolumeInstances& found, WorkerRun& run);
    // the links of its new data drives to the volume and the pool;
    void _dataLinks(int i, const std::vector<StoragePoolEntry>& storagePools, const VolumeInstances& found,
                    WorkerRun& run);
    // its redundancy set (made with its first spare), the set's links to the
    // data drives and the new spares, and a new spare's to the drive it
    // replaced;
    void _redundancySetLinks(int n, KelvoArrayController* controller, KelvoArrayLogicalDisk& v,
                             const VolumeMembers& members, VolumeInstances& found, WorkerRun& run);
    // a spare's link to the drive it started to stand in for.
    void _activeSpareLinks(const KelvoArrayLogicalDisk& v, const VolumeMembers& members,
                           const VolumeInstances& found, WorkerRun& run);
    // The associations of removed instances, then the instances, go; the
    // new instances are inserted last.
    void _apply(WorkerRun& run);
    // The array systems, the consolidated-status collection and the
    // redundancy sets recompute their status (under the provider mutex).
    void _rollUpStatus(const CmpiCpp::CmpiContext& context);
    unsigned int _invokeExtrinsicMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                        const CmpiCpp::CmpiArgs& inArgs);
    void _createViewClassInstances(int controllerNumber, KelvoArrayController* controller);
    void _updateViewClassInstances();

    bool _heartBeatEnabled = false;
    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the data layer (deleting it stops its threads
    // before its controllers go), the location service's references, the
    // provider mutex; the instances go after them all, with the collection.
    PosixMutex _mutex;
    PhyslocGuard _physloc{VRKPhysloc::PHYSLOC_ALL};
    std::unique_ptr<InternalKelvoArrayControllerMRA> _controllerMRA;
};

}  // namespace VRK
