// The background worker behind "PerformWork": the heart beat, then under
// the provider mutex each controller's change detection and the instances
// it removes and creates, the status roll-up; after the mutex the flat
// views and the consolidated status posted to the base server.
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "AutoMutex.h"
#include "CmpiManagedInstanceAssociation.h"
#include "CmpiManagedInstanceMultiAssociation.h"
#include "KelvoArrayController.h"
#include "KelvoArrayMatches.h"
#include "KelvoArrayNames.h"
#include "KelvoArrayWorkerRun.h"
#include "VRKKelvoArrayProvider.h"
#include "VRKUtil.h"
#include "VRK_KAArrayController.h"
#include "VRK_KAArraySystem.h"
#include "VRK_KAArraySystemTSASPort.h"
#include "VRK_KAArraySystemTSASSCSIProtocolEndpoint.h"
#include "VRK_KADiskDrive.h"
#include "VRK_KADiskDriveFirmware.h"
#include "VRK_KADiskDriveLocation.h"
#include "VRK_KADiskDriveTSASSCSIProtocolEndpoint.h"
#include "VRK_KADiskPhysicalPackage.h"
#include "VRK_KADriveCage.h"
#include "VRK_KADriveCageLocation.h"
#include "VRK_KAEnclosureFirmware.h"
#include "VRK_KAISASSCSIProtocolEndpoint.h"
#include "VRK_KAKelvoDriveCarrierAppFirmware.h"
#include "VRK_KAKelvoDriveCarrierBootldrFirmware.h"
#include "VRK_KAMediaAccessStatData.h"
#include "VRK_KAPhysicalPackage.h"
#include "VRK_KASCSIInitiatorTargetLogicalUnitPath.h"
#include "VRK_KASCSIProtocolController.h"
#include "VRK_KASpareExtentStorageExtent.h"
#include "VRK_KASpareExtentStorageRedundancySet.h"
#include "VRK_KAStorageEnclosure.h"
#include "VRK_KAStorageEnclosureLocation.h"
#include "VRK_KAStorageEnclosureProcessor.h"
#include "VRK_KAStorageExtent.h"
#include "VRK_KAStorageExtentStorageVolume.h"
#include "VRK_KAStoragePool.h"
#include "VRK_KAStoragePoolStorageExtent.h"
#include "VRK_KAStorageRedundancySet.h"
#include "VRK_KAStorageRedundancySetStorageExtent.h"
#include "VRK_KAStorageSetting.h"
#include "VRK_KAStorageSpecificCollection.h"
#include "VRK_KAStorageVolume.h"
#include "VRK_KATSASPort.h"
#include "VRK_KATSASPortTSASSCSIProtocolEndpoint.h"
#include "VRK_KATSASSCSIProtocolEndpoint.h"
#include "VRK_KelvoArrayIndication.h"

namespace VRK {

using kelvoarray::as;
using kelvoarray::ofController;
using Paths = std::vector<CmpiCpp::CmpiObjectPath>;

// Runs from _backgroundWorker with the mutex held, after _apply, so it works on the collection as
// this run leaves it. The order matters: each array system goes first, and the storage collections
// are then handed the list of systems already handled. The redundancy sets come last and take
// nothing from the others.
void VRKKelvoArrayProvider::_rollUpStatus(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("starting array system manage dynamic");
    // Read once, so every object in this roll-up is given the same answer about sending
    // indications.
    const bool enabled = indicationsEnabled();
    // Plain pointers to instances that the collection holds. The list is complete before the first
    // collection below uses it, and it is empty when no array system exists.
    std::vector<VRK_KAArraySystem*> arraySystems;
    for (VRK_KAArraySystem* system : instancesOf<VRK_KAArraySystem>(_collection)) {
        system->manageDynamic(enabled, ctx);
        arraySystems.push_back(system);
    }
    for (auto* collection : instancesOf<VRK_KAStorageSpecificCollection>(_collection))
        collection->manageDynamic(enabled, ctx, arraySystems);
    for (VRK_KAStorageRedundancySet* set : instancesOf<VRK_KAStorageRedundancySet>(_collection))
        set->manageDynamic(enabled, ctx);
}

namespace {

// Each volume's members as stored before the change detection replaces
// them, so drives that join or leave without a role change are seen.
std::map<std::string, std::vector<KelvoArrayPhysicalDisk>> membersBefore(KelvoArrayController* controller) {
    // Keyed by volume serial number and holding copies of the drives, so the lists stay as they
    // were when the controller's own stored state changes. A volume that was not stored before has
    // no entry, and if two stored volumes shared a serial number the later one's members would
    // stand.
    std::map<std::string, std::vector<KelvoArrayPhysicalDisk>> members;
    std::vector<KelvoArrayLogicalDisk> stored;
    controller->getLastLogicalDisks(stored);
    for (const KelvoArrayLogicalDisk& v : stored) members[v.getSerialNumber()] = v.getLastAllPhysicalDisks();
    return members;
}

// Whether enclosures, volumes or drives came or went: only then is the
// collection searched for what to remove and the new objects made.
bool objectsCameOrWent(const KelvoArrayChanges& lists) {
    // Path, configuration and spare state changes are left out on purpose: they make no object
    // come or go. With a single entry in drivePathChanges and the other lists empty the answer is
    // false, and the path change is still handled by _pathChanges.
    return !lists.newEnclosures.empty() || !lists.newVolumes.empty() || !lists.newDrives.empty() ||
           !lists.removedEnclosures.empty() || !lists.removedVolumes.empty() || !lists.removedDrives.empty();
}

}  // namespace

// Pairs each pool of controller n with its array ID, so the creators and _volumeMembership can
// pick a pool without searching the collection again. The result is empty when the controller has
// no pool, and the pointers are not owned by it.
std::vector<StoragePoolEntry> VRKKelvoArrayProvider::_storagePoolsOf(int n) {
    std::vector<StoragePoolEntry> storagePools;
    for (VRK_KAStoragePool* pool : instancesOf<VRK_KAStoragePool>(_collection)) {
        if (pool->getControllerNumber() != n) continue;
        _logger.info("found storage pool");
        storagePools.push_back({pool->getArrayID(), pool});
    }
    return storagePools;
}

void VRKKelvoArrayProvider::_logChangeCounts(const KelvoArrayChanges& lists) {
    // Each format string sits beside the list it counts, so a new list needs one more row here and
    // no other change.
    const std::pair<const char*, std::size_t> sizes[] = {
        {"number of current enclosures %d:", lists.enclosures.size()},
        {"number of new enclosures %d:", lists.newEnclosures.size()},
        {"number of removed enclosures %d:", lists.removedEnclosures.size()},
        {"number of path change enclosures %d:", lists.enclosurePathChanges.size()},
        {"number of current logical disks %d:", lists.volumes.size()},
        {"number of new logical disks %d:", lists.newVolumes.size()},
        {"number of removed logical disks %d:", lists.removedVolumes.size()},
        {"number of current physical disks %d:", lists.drives.size()},
        {"number of new physical disks %d:", lists.newDrives.size()},
        {"number of removed physical disks %d:", lists.removedDrives.size()},
        {"number of config changed physical disks %d:", lists.configChanges.size()},
        {"number of spare state change physical disks %d:", lists.spareStateChanges.size()},
        {"number of path change physical disks %d:", lists.drivePathChanges.size()}};
    // The formats use %d, which takes an int, while size() gives a std::size_t that may be wider.
    // Passing it without the cast would not match the format.
    for (const auto& [line, size] : sizes) _logger.info(line, static_cast<int>(size));
}

// Sorts one instance of the walk into the controller's own set. The flag scan governs the logging
// alone: the instances are gathered either way, because _pathChanges needs the array system in
// runs where no object came or went. Initiator endpoints add up in a list, while for the other
// three kinds the last one found is kept.
void VRKKelvoArrayProvider::_noteOwnInstance(CmpiManagedInstance* mi, int n, bool scan,
                                             ControllerInstances& own) {
    if (auto* system = ofController<VRK_KAArraySystem>(mi, n)) {
        if (scan) _logger.info("found kaArraySystem");
        own.arraySystem = system;
    } else if (auto* initiator = ofController<VRK_KAISASSCSIProtocolEndpoint>(mi, n)) {
        if (scan) _logger.info("found initiator protocol endpoint");
        own.initiatorEndpoints.push_back(initiator);
    } else if (auto* p = ofController<VRK_KAPhysicalPackage>(mi, n)) {
        if (scan) _logger.info("found kaPhysicalPackage");
        own.package = p;
    } else if (auto* pc = ofController<VRK_KASCSIProtocolController>(mi, n)) {
        if (scan) _logger.info("found SCSI protocol controller");
        own.protocolController = pc;
    }
}

// Lists cages that already stand in the collection, so a new drive can be tied to an enclosure
// that was there before this run. Cages made in this run are not in the collection yet, and
// _createNewObjects adds them to the same list afterwards.
void VRKKelvoArrayProvider::_noteCurrentCage(CmpiManagedInstance* mi, int n, const KelvoArrayChanges& lists,
                                             WorkerRun& run) {
    auto* cage = ofController<VRK_KADriveCage>(mi, n);
    if (!cage) return;
    // A cage with no match among the current enclosures gets no entry, so new drives are not
    // offered it.
    for (const KelvoArrayEnclosure& e : lists.enclosures)
        if (enclosureMatches(e, cage)) {
            _logger.info("found current kaDriveCage");
            run.driveCagePaths.push_back(
                {cage->getSerialNumber(), cage->getEnclosureBoxNumber(), cage->getPaths(), cage});
        }
}

namespace {

// One class an instance may be of (null when it is not) and the line logged
// when it stands for an object that is gone.
template <class Instance>
struct RemovalRow {
    // The caller fills this from ofController, so for a given instance the rows of other classes
    // hold null and noteGone passes over them.
    Instance* instance;
    const char* line;
};

// Each row's instance that `matches` one of the objects gone joins the
// paths to remove.
template <class Instance, class Object, class Matches>
void noteGone(Logger& logger, CmpiManagedInstance* mi, std::initializer_list<RemovalRow<Instance>> rows,
              const std::vector<Object>& gone, Matches matches, Paths& toRemove) {
    // Both loops are cheap for an instance that is of no class in the rows: the null test comes
    // before the walk over the objects gone. Nothing is deleted here. The path is noted, and
    // _apply deletes by path once the walks of all controllers are over.
    for (const RemovalRow<Instance>& row : rows)
        if (row.instance)
            for (const Object& o : gone)
                if (matches(o, row.instance)) {
                    logger.info("%s", row.line);
                    toRemove.push_back(mi->getPath());
                }
}

// The instances of a removed enclosure: cage, locations, enclosure,
// processor and firmware.
void noteEnclosureRemovals(Logger& logger, CmpiManagedInstance* mi, int n, const KelvoArrayChanges& lists,
                           Paths& toRemove) {
    // The template argument is spelled out because it cannot be deduced from the nested braces.
    // Each class in the rows converts to EnclosureInstance, which lets one matcher serve all six.
    // A new class tied to an enclosure needs a row here, or its instances would outlive the
    // enclosure.
    noteGone<kelvoarray::EnclosureInstance>(
        logger, mi,
        {{ofController<VRK_KADriveCage>(mi, n), "found drive cage to remove"},
         {ofController<VRK_KADriveCageLocation>(mi, n), "found drive cage location to remove"},
         {ofController<VRK_KAStorageEnclosure>(mi, n), "found enclosure to remove"},
         {ofController<VRK_KAStorageEnclosureLocation>(mi, n), "found enclosure location to remove"},
         {ofController<VRK_KAStorageEnclosureProcessor>(mi, n), "found enclosure processor to remove"},
         {ofController<VRK_KAEnclosureFirmware>(mi, n), "found enclosure processor firmware to remove"}},
        lists.removedEnclosures,
        [](const KelvoArrayEnclosure& e, kelvoarray::EnclosureInstance* i) { return enclosureMatches(e, i); },
        toRemove);
}

// The instances of a removed drive: drive, location, package, statistics,
// extent, firmware, carrier firmware (so a returning drive has one set),
// target ports and endpoints.
void noteDriveRemovals(Logger& logger, CmpiManagedInstance* mi, int n, const KelvoArrayChanges& lists,
                       Paths& toRemove) {
    // The drive's instances are noted in four groups, since they share no single base that one
    // matcher could take: those matched as a drive here, then two kinds of firmware by serial
    // number, then ports and endpoints by path.
    noteGone<kelvoarray::DriveInstance>(
        logger, mi,
        {{ofController<VRK_KADiskDrive>(mi, n), "found disk to remove"},
         {ofController<VRK_KADiskDriveLocation>(mi, n), "found disk location to remove"},
         {ofController<VRK_KADiskPhysicalPackage>(mi, n), "found disk package to remove"},
         {ofController<VRK_KAMediaAccessStatData>(mi, n), "found disk statistics to remove"},
         {ofController<VRK_KAStorageExtent>(mi, n), "found extent to remove"}},
        lists.removedDrives,
        [](const KelvoArrayPhysicalDisk& d, kelvoarray::DriveInstance* i) {
            return physicalDiskMatches(d, i);
        },
        toRemove);
    // The auto parameter lets this one comparison serve the disk firmware and the carrier
    // firmware, which are passed as different types. It looks at the serial number and at nothing
    // else, so a drive's bay or box plays no part in it.
    const auto sameSerial = [](const KelvoArrayPhysicalDisk& d, auto* i) {
        return d.getSerialNumber() == i->getSerialNumber();
    };
    noteGone<VRK_KADiskDriveFirmware>(
        logger, mi, {{ofController<VRK_KADiskDriveFirmware>(mi, n), "found disk firmware to remove"}},
        lists.removedDrives, sameSerial, toRemove);
    noteGone<kelvoarray::CarrierFirmware>(
        logger, mi,
        {{ofController<VRK_KAKelvoDriveCarrierAppFirmware>(mi, n), "found drive carrier firmware to remove"},
         {ofController<VRK_KAKelvoDriveCarrierBootldrFirmware>(mi, n),
          "found drive carrier firmware to remove"}},
        lists.removedDrives, sameSerial, toRemove);
    // A drive has one port and one endpoint for each path, so these are matched through
    // physicalDiskPathMatches and not through the drive matcher used above. Several ports of one
    // removed drive can each be noted, as the walk brings them one at a time.
    noteGone<kelvoarray::TargetPortInstance>(
        logger, mi,
        {{ofController<VRK_KATSASPort>(mi, n), "found disk TSASPort to remove"},
         {ofController<VRK_KATSASSCSIProtocolEndpoint>(mi, n),
          "found disk TSASSCSIProtocolEndpoint to remove"}},
        lists.removedDrives,
        [](const KelvoArrayPhysicalDisk& d, kelvoarray::TargetPortInstance* i) {
            return physicalDiskPathMatches(d, i);
        },
        toRemove);
}

// The instances of a removed volume: volume, setting and redundancy set.
void noteVolumeRemovals(Logger& logger, CmpiManagedInstance* mi, int n, const KelvoArrayChanges& lists,
                        Paths& toRemove) {
    // The setting and the redundancy set carry their volume's serial number, so the one comparison
    // finds all three. Associations to them are not listed here: _apply finds those from the paths
    // noted.
    noteGone<kelvoarray::VolumeInstance>(
        logger, mi,
        {{ofController<VRK_KAStorageVolume>(mi, n), "found volume to remove"},
         {ofController<VRK_KAStorageSetting>(mi, n), "found setting to remove"},
         {ofController<VRK_KAStorageRedundancySet>(mi, n), "found redundancy set to remove"}},
        lists.removedVolumes,
        [](const KelvoArrayLogicalDisk& v, kelvoarray::VolumeInstance* i) {
            return v.getSerialNumber() == i->getSerialNumber();
        },
        toRemove);
}

}  // namespace

// Builds the lists of existing extents that the creators use to tie new volumes and drives to
// drives already in the collection. Called during the walk of _controllerTurn and only when scan
// is true, so the lists stay empty in a run that creates nothing.
void VRKKelvoArrayProvider::_noteCurrentDiskPaths(CmpiManagedInstance* mi, int n,
                                                  const KelvoArrayChanges& lists, ControllerInstances& own) {
    auto* extent = ofController<VRK_KAStorageExtent>(mi, n);
    if (!extent) return;
    for (const KelvoArrayPhysicalDisk& d : lists.drives)
        if (physicalDiskMatches(d, extent)) {
            _logger.info("found current disk path");
            DiskPath entry{d.getSerialNumber(),
                           d.getLastAllPhysicalPaths(),
                           d.getEnclosureBoxNumber(),
                           d.getBay(),
                           d.getId(),
                           extent};
            // The entry joins the list for its configuration. A drive that is neither spare nor
            // data joins neither, so the creators are not offered its extent through these lists.
            if (d.getConfiguration() == KA_DISK_CONFIG_SPARE) own.spareDiskPaths.push_back(entry);
            if (d.getConfiguration() == KA_DISK_CONFIG_DATA) own.nonSpareDiskPaths.push_back(entry);
        }
}

// Requires a non-null own.arraySystem, which the caller checks. The order follows what each step
// needs: enclosures first, because the drives are given the cages, then drives, then volumes,
// which are given the same spare and data lists as the drives. New instances go into the run and
// reach the collection in _apply.
void VRKKelvoArrayProvider::_createNewObjects(int n, KelvoArrayController* controller,
                                              const KelvoArrayChanges& lists,
                                              const std::vector<StoragePoolEntry>& storagePools,
                                              const std::vector<KelvoArrayOXUArray>& arrays,
                                              ControllerInstances& own, WorkerRun& run) {
    // What a creator made joins the run's instances to add.
    Instances created;
    // Elements are moved because the instances are held by owning pointers. Moving a pointer
    // leaves the object where it is, so plain pointers to it stay good. Without the clear, the
    // emptied pointers would be joined again on the next call: after 3 enclosure instances and 5
    // drive instances the run would get 11 entries, 3 of them null.
    auto join = [&run, &created] {
        run.instancesToAdd.insert(run.instancesToAdd.end(), std::make_move_iterator(created.begin()),
                                  std::make_move_iterator(created.end()));
        created.clear();
    };
    std::vector<DriveCagePath> cages;
    _logger.info("calling createEnclosure");
    _createAllEnclosureInstances(n, controller, own.arraySystem, own.package, lists.newEnclosures, cages,
                                 created);
    _logger.info("return from create enclosures");
    join();
    // This has to come before the drives are created, so that a drive arriving together with its
    // enclosure finds the new cage in the list.
    run.driveCagePaths.insert(run.driveCagePaths.end(), cages.begin(), cages.end());
    _logger.info("calling createPhysical");
    _createAllPhysicalDiskInstances(n, controller, lists.newDrives, own.arraySystem, storagePools, arrays,
                                    run.driveCagePaths, own.initiatorEndpoints, own.spareDiskPaths,
                                    own.nonSpareDiskPaths, created);
    _logger.info("return from create physical");
    join();
    _logger.info("calling createLogical");
    _createAllLogicalDiskInstances(n, controller, lists.newVolumes, own.arraySystem, own.protocolController,
                                   storagePools, own.spareDiskPaths, own.nonSpareDiskPaths, created);
    _logger.info("return from create logical");
    join();
}

// One controller's share of the run, called with the mutex held. It gathers additions and removals
// in run, which all controllers share, and leaves deleting and inserting to _apply. What is
// specific to the controller is kept in local variables, so nothing of it carries over to the next
// turn.
void VRKKelvoArrayProvider::_controllerTurn(VRK_KAArrayController* c, const CmpiCpp::CmpiContext& ctx,
                                            WorkerRun& run) {
    _logger.info("handling controller");
    const int n = c->getControllerNumber();
    KelvoArrayController* controller = c->getController();
    const std::vector<StoragePoolEntry> storagePools = _storagePoolsOf(n);
    // Must stay ahead of manageDynamic below, which replaces the stored members. Taken later, the
    // old and new members would be the same and _volumeMembership would see no drive join or
    // leave.
    std::map<std::string, std::vector<KelvoArrayPhysicalDisk>> previousMembers = membersBefore(controller);

    KelvoArrayChanges lists;
    // Fills lists with the current objects and the differences. Everything after this line works
    // from them.
    c->manageDynamic(indicationsEnabled(), ctx, lists);
    _logger.info("returned from manage dynamic");
    _logChangeCounts(lists);

    // The array object is built afresh from the current drives on each turn and handed to the
    // creators as a list of one.
    KelvoArrayOXUArray array(_logger);
    array.setArrayID("1");
    setArrayDrives(array, lists.drives);
    std::vector<KelvoArrayOXUArray> arrays{array};

    // One walk finds the controller's own instances and, when objects came
    // or went, what goes and the extents of the current data and spare
    // drives; the removals are restricted to this controller.
    ControllerInstances own;
    const bool scan = objectsCameOrWent(lists);
    for (CmpiManagedInstance* mi : instancesOf<CmpiManagedInstance>(_collection)) {
        _noteOwnInstance(mi, n, scan, own);
        if (!scan) continue;
        _noteCurrentCage(mi, n, lists, run);
        noteEnclosureRemovals(_logger, mi, n, lists, run.instancesToRemove);
        noteDriveRemovals(_logger, mi, n, lists, run.instancesToRemove);
        noteVolumeRemovals(_logger, mi, n, lists, run.instancesToRemove);
        _noteCurrentDiskPaths(mi, n, lists, own);
    }

    if (scan && own.arraySystem) _createNewObjects(n, controller, lists, storagePools, arrays, own, run);
    // Stands outside the scan condition because a drive can gain a path while no object comes or
    // goes. The array system is still required, as each new port and endpoint is associated with
    // it.
    if (own.arraySystem) _pathChanges(n, controller, own.arraySystem, lists.drivePathChanges, run);
    // Runs on every turn, since drives can change membership with every change list for new and
    // removed objects empty.
    _volumeMembership(n, controller, lists, previousMembers, storagePools, run);
}

// Gives a drive that gained a path its new port and endpoint, with the associations that tie them
// to the array system, to each other, and to the initiator, extent and drive already in the
// collection. The collection is read here and not changed: what is made waits in
// run.instancesToAdd.
void VRKKelvoArrayProvider::_pathChanges(int n, KelvoArrayController* controller,
                                         VRK_KAArraySystem* arraySystem,
                                         std::vector<KelvoArrayPhysicalDisk>& drives, WorkerRun& run) {
    for (std::size_t k = 0; k < drives.size(); ++k) {
        KelvoArrayPhysicalDisk& x = drives[k];
        const std::vector<KelvoArrayPhysicalPath> previous = x.getLastAllPhysicalPaths();
        const std::vector<KelvoArrayPhysicalPath> current = x.getPaths();
        _logger.info("previous paths for physical %d: %d", static_cast<int>(k),
                     static_cast<int>(previous.size()));
        _logger.info("current paths for physical %d: %d", static_cast<int>(k),
                     static_cast<int>(current.size()));
        std::vector<KelvoArrayPhysicalPath> added;
        findNewKAPhysicalPaths(previous, current, added);
        _logger.info("new paths for physical %d: %d", static_cast<int>(k), static_cast<int>(added.size()));
        // A drive whose change brought no new path needs no port, so the index search and the walk
        // below are skipped for it.
        if (added.empty()) continue;

        // The new path's port takes the index after the drive's highest
        // (1 for a drive that had one path), so that no two ports of the
        // drive share a key however many paths it gains.
        int pathIndex = 1;
        // Ports are compared within controller n and for this drive. Traced: ports with indexes 0
        // and 1 raise pathIndex to 1 and then to 2, so the new port gets 2. With no port found it
        // stays 1.
        for (VRK_KATSASPort* t : instancesOf<VRK_KATSASPort>(_collection))
            if (t->getControllerNumber() == n && physicalDiskMatches(x, t))
                pathIndex = std::max(pathIndex, t->getPathIndex() + 1);
        KelvoArrayPhysicalPath& p = added.front();
        auto madePort = std::make_unique<VRK_KATSASPort>(_logger, kelvoarray::NameSpace, n, &x, &p, pathIndex,
                                                         controller);
        auto madeEndpoint = std::make_unique<VRK_KATSASSCSIProtocolEndpoint>(
            _logger, kelvoarray::NameSpace, n, &x, &p, pathIndex, controller);
        // Taken before the owning pointers are moved into the run, because a moved-from unique_ptr
        // is null. The associations below need both objects, which live on unchanged inside
        // instancesToAdd.
        VRK_KATSASPort* port = madePort.get();
        VRK_KATSASSCSIProtocolEndpoint* endpoint = madeEndpoint.get();
        run.instancesToAdd.push_back(std::move(madePort));
        append<VRK_KAArraySystemTSASPort>(run.instancesToAdd, _logger, kelvoarray::NameSpace, arraySystem,
                                          port);
        run.instancesToAdd.push_back(std::move(madeEndpoint));
        append<VRK_KAArraySystemTSASSCSIProtocolEndpoint>(run.instancesToAdd, _logger, kelvoarray::NameSpace,
                                                          arraySystem, endpoint);
        append<VRK_KATSASPortTSASSCSIProtocolEndpoint>(run.instancesToAdd, _logger, kelvoarray::NameSpace,
                                                       port, endpoint);

        // The initiator of this controller on the new path's own port.
        VRK_KAISASSCSIProtocolEndpoint* initiator = nullptr;
        VRK_KAStorageExtent* extent = nullptr;
        VRK_KADiskDrive* drive = nullptr;
        for (CmpiManagedInstance* mi : instancesOf<CmpiManagedInstance>(_collection)) {
            // Ends the walk once all three are found. If one is missing, the walk covers the whole
            // collection and the matching association is left out below.
            if (initiator && extent && drive) break;
            if (!initiator)
                if (auto* e = ofController<VRK_KAISASSCSIProtocolEndpoint>(mi, n))
                    if (e->getPortName() == p.getPort()) {
                        _logger.info("found IPE to associate");
                        initiator = e;
                        continue;
                    }
            if (!extent)
                if (auto* e = ofController<VRK_KAStorageExtent>(mi, n))
                    if (physicalDiskMatches(x, e)) {
                        _logger.info("found SE to associate");
                        extent = e;
                        continue;
                    }
            if (!drive)
                if (auto* d = ofController<VRK_KADiskDrive>(mi, n))
                    if (physicalDiskMatches(x, d)) {
                        _logger.info("found disk drive to associate");
                        drive = d;
                    }
        }
        // The logical unit path joins an initiator, a target endpoint and an extent, so it is made
        // only when both searched ends exist. The drive's association below depends on the drive
        // alone and is made even when this one is not.
        if (initiator && extent)
            append<VRK_KASCSIInitiatorTargetLogicalUnitPath>(
                run.instancesToAdd, _logger, kelvoarray::NameSpace, initiator, endpoint, extent, controller);
        if (drive)
            append<VRK_KADiskDriveTSASSCSIProtocolEndpoint>(run.instancesToAdd, _logger,
                                                            kelvoarray::NameSpace, drive, endpoint);
    }
}

// Carries out what the controllers' turns gathered, once, with the mutex held. The association
// paths are all collected before the first deletion, so every lookup sees the collection whole.
// Then associations go, then instances, so no association is left pointing at a deleted end, and
// additions come last.
void VRKKelvoArrayProvider::_apply(WorkerRun& run) {
    Paths associations;
    if (!run.instancesToRemove.empty())
        for (CmpiManagedInstance* mi : instancesOf<CmpiManagedInstance>(_collection)) {
            if (auto* link = as<CmpiManagedInstanceAssociation>(mi)) {
                // An association is asked for the end opposite the removed path. An empty answer
                // means the path is not one of its ends, and anything else means the association
                // would lose an end and has to go too.
                for (const CmpiCpp::CmpiObjectPath& r : run.instancesToRemove)
                    if (!link->getAssociatedPath(r).empty()) associations.push_back(link->getPath());
            } else if (auto* multi = as<CmpiManagedInstanceMultiAssociation>(mi)) {
                for (const CmpiCpp::CmpiObjectPath& r : run.instancesToRemove)
                    for (const CmpiCpp::CmpiObjectPath& far : multi->getAssociatedPaths(r))
                        if (!far.empty()) {
                            associations.push_back(multi->getPath());
                            // One far end is enough to know that the association refers to this
                            // removed path, so the remaining ends need no look.
                            break;
                        }
            }
        }
    // Spare extents that stopped standing in lose their link to the extent
    // they replaced; extents that left a volume lose their links to it.
    for (auto* link : instancesOf<CmpiManagedInstanceAssociation>(_collection)) {
        if (as<VRK_KASpareExtentStorageExtent>(link))
            for (const DiskPath& entry : run.passiveSpares)
                if (!link->getAssociatedPath(entry.extent->getPath()).empty())
                    associations.push_back(link->getPath());
        // The far end is compared so that links to other volumes survive. Say an extent leaves
        // volume A and is still data in volume B: its links to A and A's redundancy set go, the
        // link to B stays, and the pool link stays because stillData is true. Were it no longer
        // data, the pool link would go as well.
        for (const WorkerRun::LeftExtent& gone : run.leftDataExtents) {
            const CmpiCpp::CmpiObjectPath far = link->getAssociatedPath(gone.extent);
            if (far.empty()) continue;
            if ((as<VRK_KAStorageExtentStorageVolume>(link) && far == gone.volume) ||
                (as<VRK_KAStorageRedundancySetStorageExtent>(link) && far == gone.redundancySet) ||
                (as<VRK_KAStoragePoolStorageExtent>(link) && !gone.stillData))
                associations.push_back(link->getPath());
        }
        if (as<VRK_KASpareExtentStorageRedundancySet>(link))
            for (const WorkerRun::LeftExtent& gone : run.leftSpareExtents)
                if (link->getAssociatedPath(gone.extent) == gone.redundancySet && !gone.redundancySet.empty())
                    associations.push_back(link->getPath());
    }
    // The heading is itself a format that takes the count, so each heading passed in must hold
    // exactly one %d.
    auto removeAll = [this](const char* heading, const Paths& paths) {
        _logger.info(heading, static_cast<int>(paths.size()));
        for (std::size_t i = 0; i < paths.size(); ++i) {
            _logger.info("removing instance %d:", static_cast<int>(i));
            _collection.deleteInstance(paths[i]);
            _logger.info("removed instance %d:", static_cast<int>(i));
        }
    };
    removeAll("removing association instances %d:", associations);
    removeAll("removing instances %d:", run.instancesToRemove);
    _logger.info("adding instances %d:", static_cast<int>(run.instancesToAdd.size()));
    // Comes after the deletions because those go by path: a new instance with the same path as a
    // removed one, inserted earlier, could be deleted in its place.
    _insert(run.instancesToAdd);
}

// Returns 0 when the whole run went through. A failure leaves as an exception, so a caller sees no
// other return value.
unsigned int VRKKelvoArrayProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    // Sent before the mutex is taken, so sending it does not hold up others who wait for the
    // collection. It needs both indications and the heart beat to be enabled.
    if (indicationsEnabled() && _heartBeatEnabled) {
        _logger.info("Send heartbeat indication");
        VRK_KelvoArrayIndication sender(_logger, kelvoarray::NameSpace);
        sender.sendIndication(VRK_KelvoArrayIndication::HeartBeat, 0, 0, "", "", "", "", "", "", 0, "", "",
                              ctx);
    }
    // What the run made and the collection did not take goes with the run.
    WorkerRun run;
    // An exception in any controller's turn skips _apply, so nothing gathered in the run so far is
    // deleted or inserted, for the other controllers either.
    try {
        {
            AutoMutex lock(_mutex);
            for (VRK_KAArrayController* c : instancesOf<VRK_KAArrayController>(_collection))
                _controllerTurn(c, ctx, run);
            // Placed after the loop so that the removals and additions of all controllers are
            // applied together, and before the roll-up so that the status covers the new instances
            // and no longer the removed ones.
            _apply(run);
            _rollUpStatus(ctx);
        }
        // Follows the inner block, whose end closes the lock's scope, so the views are built from
        // the finished collection without holding the mutex.
        _updateViewClassInstances();
        // The worker is the only writer of the collection.
        for (auto* collection : instancesOf<VRK_KAStorageSpecificCollection>(_collection))
            VRKUtil::postStatus(_logger, ctx, collection->getInstance());
    } catch (...) {
        _logger.info("caught exception in manageDynamic");
        // Rethrown so that the caller learns of the failure. The catch is here for the log line
        // and does not recover anything.
        throw;
    }
    return 0;
}

}  // namespace VRK
