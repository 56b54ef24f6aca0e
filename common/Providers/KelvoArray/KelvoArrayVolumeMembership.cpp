// The worker's volume membership step: per current logical drive, the
// drives that joined or left it (against its members before this run's
// change detection), the drives whose role changed and the spares that
// started or stopped standing in; the associations and redundancy sets
// they call for join the run's instances to add, and what must go is noted
// for the apply step.
#include <map>
#include <set>

#include "KelvoArrayMatches.h"
#include "KelvoArrayNames.h"
#include "KelvoArrayWorkerRun.h"
#include "VRK_KASpareExtentStorageExtent.h"
#include "VRK_KASpareExtentStorageRedundancySet.h"
#include "VRK_KAStorageExtent.h"
#include "VRK_KAStorageExtentStorageVolume.h"
#include "VRK_KAStoragePool.h"
#include "VRK_KAStoragePoolStorageExtent.h"
#include "VRK_KAStorageRedundancySet.h"
#include "VRK_KAStorageRedundancySetStorageExtent.h"
#include "VRK_KAStorageVolume.h"

namespace VRK {

using kelvoarray::ofController;
using Disks = std::vector<KelvoArrayPhysicalDisk>;

namespace {

int find(const KelvoArrayPhysicalDisk& x, Disks& list) {
    return findPhysicalDiskInVector(x.getSerialNumber(), x.getEnclosureBoxNumber(), x.getBay(), list);
}

// The extent as a drive path entry, with its drive's id (-1: none).
DiskPath entryOf(VRK_KAStorageExtent* extent, int driveId = -1) {
    DiskPath entry;
    entry.serialNumber = extent->getSerialNumber();
    entry.driveId = driveId;
    entry.extent = extent;
    return entry;
}

// The members' extents whose drives are data drives now.
std::vector<DiskPath> dataExtents(const Disks& current, const std::vector<DiskPath>& memberExtents) {
    std::vector<DiskPath> data;
    for (const DiskPath& r : memberExtents)
        for (const KelvoArrayPhysicalDisk& m : current)
            if (m.getId() == r.driveId && m.getConfiguration() == KA_DISK_CONFIG_DATA) data.push_back(r);
    return data;
}

}  // namespace

void VRKKelvoArrayProvider::_volumeMembership(int n, KelvoArrayController* controller,
                                              KelvoArrayChanges& lists,
                                              std::map<std::string, Disks>& previousMembers,
                                              const std::vector<StoragePoolEntry>& storagePools,
                                              WorkerRun& run) {
    for (std::size_t i = 0; i < lists.volumes.size(); ++i) {
        KelvoArrayLogicalDisk& v = lists.volumes[i];
        const int index = static_cast<int>(i);
        // A volume made in this run got its associations at creation.
        const auto previous = previousMembers.find(v.getSerialNumber());
        if (previous == previousMembers.end()) continue;
        VolumeMembers members = _memberChanges(index, v, previous->second, lists);
        if (members.unchanged()) continue;

        VolumeInstances found = _volumeInstances(n, v, members, lists, run);
        // A spare that stopped standing in loses its link to the extent it
        // replaced (the apply step).
        for (const KelvoArrayPhysicalDisk& x : members.passiveSpares)
            for (const DiskPath& r : found.memberExtents)
                if (r.driveId == x.getId()) {
                    _logger.info("found passive spare path");
                    run.passiveSpares.push_back(r);
                }
        _dataLinks(index, storagePools, found, run);
        _redundancySetLinks(n, controller, v, members, found, run);
        _activeSpareLinks(v, members, found, run);
        // The set goes when the controller lists no spare for the volume any
        // more, not when a listed spare's drive is missing: a pulled spare
        // is still the volume's spare.
        if (!found.sets.empty() && v.spareDiskIDs.empty())
            run.instancesToRemove.push_back(found.sets.front()->getPath());
    }
}

VRKKelvoArrayProvider::VolumeMembers VRKKelvoArrayProvider::_memberChanges(int index,
                                                                           const KelvoArrayLogicalDisk& v,
                                                                           const Disks& previous,
                                                                           KelvoArrayChanges& lists) {
    VolumeMembers m;
    m.previous = previous;
    _logger.info("previous physicals for logical %d: %d", index, static_cast<int>(m.previous.size()));
    m.current = v.logicalToAllPhysicals(lists.drives);
    _logger.info("current physicals for logical %d: %d", index, static_cast<int>(m.current.size()));
    findNewKAPhysicalDisks(m.previous, m.current, m.joined);
    findRemovedKAPhysicalDisks(m.previous, m.current, m.left);
    _logger.info("new physicals for logical %d: %d", index, static_cast<int>(m.joined.size()));
    _logger.info("removed physicals for logical %d: %d", index, static_cast<int>(m.left.size()));

    // A drive whose role changed leaves in its old role and joins in its new.
    for (const KelvoArrayPhysicalDisk& x : lists.configChanges) {
        const int a = find(x, m.current), b = find(x, m.previous);
        if (a < 0 || b < 0) continue;
        _logger.info("config change physical for logical %d: %s", index, x.getSerialNumber().c_str());
        m.joined.push_back(m.current[static_cast<std::size_t>(a)]);
        m.left.push_back(m.previous[static_cast<std::size_t>(b)]);
    }
    for (const KelvoArrayPhysicalDisk& x : lists.spareStateChanges) {
        if (find(x, m.current) < 0 || find(x, m.previous) < 0) continue;
        _logger.info("spare state change physical for logical %d: %s", index, x.getSerialNumber().c_str());
        if (v.getReplacedDiskID(static_cast<unsigned int>(x.getId())) == -1)
            m.passiveSpares.push_back(x);
        else
            m.activeSpares.push_back(x);
    }
    return m;
}

VRKKelvoArrayProvider::VolumeInstances VRKKelvoArrayProvider::_volumeInstances(int n,
                                                                               const KelvoArrayLogicalDisk& v,
                                                                               const VolumeMembers& members,
                                                                               KelvoArrayChanges& lists,
                                                                               WorkerRun& run) {
    VolumeInstances found;
    const std::size_t dataFrom = run.leftDataExtents.size(), spareFrom = run.leftSpareExtents.size();
    for (CmpiManagedInstance* mi : instancesOf<CmpiManagedInstance>(_collection)) {
        _noteVolumeInstance(mi, n, v, found);
        _noteMemberExtent(mi, n, false, members, lists, found, run);
    }
    // Extents made in this run (a drive that came back) are among the
    // instances to add, and so is the volume's set or volume when it is new.
    for (const auto& mi : run.instancesToAdd)
        _noteMemberExtent(mi.get(), n, true, members, lists, found, run);
    if (found.sets.empty() || found.volumes.empty())
        for (const auto& mi : run.instancesToAdd) _noteVolumeInstance(mi.get(), n, v, found);
    // The volume and set whose associations a leaving extent loses.
    auto name = [&found](std::vector<WorkerRun::LeftExtent>& list, std::size_t from) {
        for (std::size_t k = from; k < list.size(); ++k) {
            if (!found.volumes.empty()) list[k].volume = found.volumes.front()->getPath();
            if (!found.sets.empty()) list[k].redundancySet = found.sets.front()->getPath();
        }
    };
    name(run.leftDataExtents, dataFrom);
    name(run.leftSpareExtents, spareFrom);
    return found;
}

void VRKKelvoArrayProvider::_noteVolumeInstance(CmpiManagedInstance* mi, int n,
                                                const KelvoArrayLogicalDisk& v, VolumeInstances& found) {
    if (auto* set = ofController<VRK_KAStorageRedundancySet>(mi, n)) {
        if (set->getSerialNumber() == v.getSerialNumber()) {
            _logger.info("found redundancy set to modify ");
            found.sets.push_back(set);
        }
    } else if (auto* volume = ofController<VRK_KAStorageVolume>(mi, n)) {
        if (volume->getSerialNumber() == v.getSerialNumber()) {
            _logger.info("found logical disk to modify ");
            found.volumes.push_back(volume);
        }
    }
}

void VRKKelvoArrayProvider::_noteMemberExtent(CmpiManagedInstance* mi, int n, bool made,
                                              const VolumeMembers& members, KelvoArrayChanges& lists,
                                              VolumeInstances& found, WorkerRun& run) {
    auto* e = ofController<VRK_KAStorageExtent>(mi, n);
    if (!e) return;
    if (made) found.madeNow.insert(e);
    for (const KelvoArrayPhysicalDisk& m : members.current)
        if (physicalDiskMatches(m, e)) found.memberExtents.push_back(entryOf(e, m.getId()));
    for (const KelvoArrayPhysicalDisk& m : members.joined) {
        if (!physicalDiskMatches(m, e)) continue;
        if (m.getConfiguration() == KA_DISK_CONFIG_DATA) found.newData.push_back(entryOf(e));
        if (m.getConfiguration() == KA_DISK_CONFIG_SPARE) found.newSpares.push_back(entryOf(e, m.getId()));
    }
    // An extent made in this run has no links yet to lose.
    if (made) return;
    for (const KelvoArrayPhysicalDisk& m : members.left) {
        if (!physicalDiskMatches(m, e) || find(m, lists.removedDrives) >= 0) continue;
        WorkerRun::LeftExtent gone;
        gone.extent = e->getPath();
        const int now = find(m, lists.drives);
        gone.stillData =
            now >= 0 && lists.drives[static_cast<std::size_t>(now)].getConfiguration() == KA_DISK_CONFIG_DATA;
        if (m.getConfiguration() == KA_DISK_CONFIG_DATA) run.leftDataExtents.push_back(gone);
        if (m.getConfiguration() == KA_DISK_CONFIG_SPARE) run.leftSpareExtents.push_back(gone);
    }
}

void VRKKelvoArrayProvider::_dataLinks(int index, const std::vector<StoragePoolEntry>& storagePools,
                                       const VolumeInstances& found, WorkerRun& run) {
    const std::string ns = kelvoarray::NameSpace;
    for (const DiskPath& p : found.newData) {
        if (found.volumes.empty())
            _logger.info("no volume instance for logical %d: its new data drive is not associated", index);
        else
            append<VRK_KAStorageExtentStorageVolume>(run.instancesToAdd, _logger, ns, p.extent,
                                                     found.volumes.front());
        // An extent made in this run got its pool link at creation.
        if (found.madeNow.count(p.extent)) continue;
        for (const StoragePoolEntry& entry : storagePools)
            if (entry.arrayID == "1")
                append<VRK_KAStoragePoolStorageExtent>(run.instancesToAdd, _logger, ns, entry.pool, p.extent);
    }
}

void VRKKelvoArrayProvider::_redundancySetLinks(int n, KelvoArrayController* controller,
                                                KelvoArrayLogicalDisk& v, const VolumeMembers& members,
                                                VolumeInstances& found, WorkerRun& run) {
    const std::string ns = kelvoarray::NameSpace;
    // A volume without a set gets one with its first spare.
    bool madeSet = false;
    if (!found.newSpares.empty() && found.sets.empty()) {
        auto* set = append<VRK_KAStorageRedundancySet>(run.instancesToAdd, _logger, ns, n, &v, controller);
        _logger.info("create new redundancy set ");
        found.sets.push_back(set);
        madeSet = true;
    }
    if (found.sets.empty()) return;
    VRK_KAStorageRedundancySet* set = found.sets.front();
    // A new set joins every data drive of the volume, as at creation; a set
    // that was there, the new data drives.
    for (const DiskPath& p : madeSet ? dataExtents(members.current, found.memberExtents) : found.newData) {
        _logger.info("create new redundancy set data storage extent");
        append<VRK_KAStorageRedundancySetStorageExtent>(run.instancesToAdd, _logger, ns, set, p.extent);
    }
    // A new spare joins the set, and stands in for the drive it replaced.
    for (const DiskPath& q : found.newSpares) {
        append<VRK_KASpareExtentStorageRedundancySet>(run.instancesToAdd, _logger, ns, q.extent, set);
        const int replaced = v.getReplacedDiskID(static_cast<unsigned int>(q.driveId));
        if (replaced == -1) continue;
        for (const DiskPath& r : found.memberExtents)
            if (r.driveId == replaced)
                append<VRK_KASpareExtentStorageExtent>(run.instancesToAdd, _logger, ns, q.extent, r.extent);
    }
}

void VRKKelvoArrayProvider::_activeSpareLinks(const KelvoArrayLogicalDisk& v, const VolumeMembers& members,
                                              const VolumeInstances& found, WorkerRun& run) {
    for (const KelvoArrayPhysicalDisk& x : members.activeSpares)
        for (const DiskPath& r1 : found.memberExtents) {
            if (r1.driveId != x.getId()) continue;
            _logger.info("found active path");
            const int replaced = v.getReplacedDiskID(static_cast<unsigned int>(x.getId()));
            if (replaced == -1) continue;
            _logger.info("got spared disk id");
            for (const DiskPath& r2 : found.memberExtents)
                if (r2.driveId == replaced) {
                    _logger.info("found spared disk path, create instance");
                    append<VRK_KASpareExtentStorageExtent>(run.instancesToAdd, _logger, kelvoarray::NameSpace,
                                                           r1.extent, r2.extent);
                }
        }
}

}  // namespace VRK
