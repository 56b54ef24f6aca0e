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

using kelvoarray::as;
using kelvoarray::ofController;
using Disks = std::vector<KelvoArrayPhysicalDisk>;

namespace {

int find(const KelvoArrayPhysicalDisk& x, Disks& list) {
    return findPhysicalDiskInVector(x.getSerialNumber(), x.getEnclosureBoxNumber(), x.getBay(), list);
}

}  // namespace

void VRKKelvoArrayProvider::_volumeMembership(int n, KelvoArrayController* controller, KelvoArrayChanges& lists,
                                              std::map<std::string, Disks>& previousMembers,
                                              const std::vector<StoragePoolEntry>& storagePools, WorkerRun& run) {
    const std::string ns = kelvoarray::NameSpace;
    for (std::size_t i = 0; i < lists.volumes.size(); ++i) {
        KelvoArrayLogicalDisk& v = lists.volumes[i];
        const int index = static_cast<int>(i);
        // A volume made in this run got its associations at creation.
        if (!previousMembers.count(v.getSerialNumber())) continue;
        Disks previous = previousMembers[v.getSerialNumber()];
        _logger.info("previous physicals for logical %d: %d", index, static_cast<int>(previous.size()));
        Disks current = v.logicalToAllPhysicals(lists.drives);
        _logger.info("current physicals for logical %d: %d", index, static_cast<int>(current.size()));
        Disks joined, left;
        findNewKAPhysicalDisks(previous, current, joined);
        findRemovedKAPhysicalDisks(previous, current, left);
        _logger.info("new physicals for logical %d: %d", index, static_cast<int>(joined.size()));
        _logger.info("removed physicals for logical %d: %d", index, static_cast<int>(left.size()));

        for (const KelvoArrayPhysicalDisk& x : lists.configChanges) {
            const int a = find(x, current), b = find(x, previous);
            if (a < 0 || b < 0) continue;
            _logger.info("config change physical for logical %d: %s", index, x.getSerialNumber().c_str());
            joined.push_back(current[static_cast<std::size_t>(a)]);
            left.push_back(previous[static_cast<std::size_t>(b)]);
        }
        Disks activeSpares, passiveSpares;
        for (const KelvoArrayPhysicalDisk& x : lists.spareStateChanges) {
            if (find(x, current) < 0 || find(x, previous) < 0) continue;
            _logger.info("spare state change physical for logical %d: %s", index, x.getSerialNumber().c_str());
            if (v.getReplacedDiskID(static_cast<unsigned int>(x.getId())) == -1)
                passiveSpares.push_back(x);
            else
                activeSpares.push_back(x);
        }
        if (joined.empty() && left.empty() && activeSpares.empty() && passiveSpares.empty()) continue;

        const std::size_t dataFrom = run.leftDataExtents.size(), spareFrom = run.leftSpareExtents.size();
        std::vector<VRK_KAStorageRedundancySet*> sets;
        std::vector<VRK_KAStorageVolume*> volumes;
        std::vector<DiskPath> memberExtents, newData, newSpares;
        auto look = [&](CmpiManagedInstance* mi) {
            if (auto* set = ofController<VRK_KAStorageRedundancySet>(mi, n)) {
                if (set->getSerialNumber() == v.getSerialNumber()) {
                    _logger.info("found redundancy set to modify ");
                    sets.push_back(set);
                }
            } else if (auto* volume = ofController<VRK_KAStorageVolume>(mi, n)) {
                if (volume->getSerialNumber() == v.getSerialNumber()) {
                    _logger.info("found logical disk to modify ");
                    volumes.push_back(volume);
                }
            }
        };
        // Extents made in this run (a drive that came back) are among the
        // instances to add; the creation pass gave them their pool link.
        std::set<const VRK_KAStorageExtent*> madeNow;
        auto extents = [&](CmpiManagedInstance* mi, bool made) {
            auto* e = ofController<VRK_KAStorageExtent>(mi, n);
            if (!e) return;
            if (made) madeNow.insert(e);
            for (const KelvoArrayPhysicalDisk& m : current)
                if (physicalDiskMatches(m, e)) {
                    DiskPath entry;
                    entry.serialNumber = e->getSerialNumber();
                    entry.driveId = m.getId();
                    entry.extent = e;
                    memberExtents.push_back(entry);
                }
            for (const KelvoArrayPhysicalDisk& m : joined)
                if (physicalDiskMatches(m, e)) {
                    DiskPath entry;
                    entry.serialNumber = e->getSerialNumber();
                    entry.extent = e;
                    if (m.getConfiguration() == KA_DISK_CONFIG_DATA) newData.push_back(entry);
                    if (m.getConfiguration() == KA_DISK_CONFIG_SPARE) {
                        entry.driveId = m.getId();
                        newSpares.push_back(entry);
                    }
                }
            if (made) return;
            for (KelvoArrayPhysicalDisk& m : left) {
                if (!physicalDiskMatches(m, e) || find(m, lists.removedDrives) >= 0) continue;
                WorkerRun::LeftExtent gone;
                gone.extent = e->getPath();
                const int now = find(m, lists.drives);
                gone.stillData = now >= 0 &&
                                 lists.drives[static_cast<std::size_t>(now)].getConfiguration() == KA_DISK_CONFIG_DATA;
                if (m.getConfiguration() == KA_DISK_CONFIG_DATA) run.leftDataExtents.push_back(gone);
                if (m.getConfiguration() == KA_DISK_CONFIG_SPARE) run.leftSpareExtents.push_back(gone);
            }
        };
        for (unsigned int k = 0; k < _collection.size(); ++k) {
            CmpiManagedInstance* mi = _collection.getManagedInstance(k);
            look(mi);
            extents(mi, false);
        }
        for (CmpiManagedInstance* mi : run.instancesToAdd) extents(mi, true);
        if (sets.empty() || volumes.empty())
            for (CmpiManagedInstance* mi : run.instancesToAdd) look(mi);
        // The volume and set whose associations a leaving extent loses.
        auto name = [&](std::vector<WorkerRun::LeftExtent>& list, std::size_t from) {
            for (std::size_t k = from; k < list.size(); ++k) {
                if (!volumes.empty()) list[k].volume = volumes.front()->getPath();
                if (!sets.empty()) list[k].redundancySet = sets.front()->getPath();
            }
        };
        name(run.leftDataExtents, dataFrom);
        name(run.leftSpareExtents, spareFrom);

        for (const KelvoArrayPhysicalDisk& x : passiveSpares)
            for (const DiskPath& r : memberExtents)
                if (r.driveId == x.getId()) {
                    _logger.info("found passive spare path");
                    run.passiveSpares.push_back(r);
                }

        for (const DiskPath& p : newData) {
            if (volumes.empty())
                _logger.info("no volume instance for logical %d: its new data drive is not associated", index);
            else
                run.instancesToAdd.push_back(
                    new VRK_KAStorageExtentStorageVolume(_logger, ns, p.extent, volumes.front()));
            if (madeNow.count(p.extent)) continue;
            for (const StoragePoolEntry& entry : storagePools)
                if (entry.arrayID == "1")
                    run.instancesToAdd.push_back(new VRK_KAStoragePoolStorageExtent(_logger, ns, entry.pool, p.extent));
        }
        bool madeSet = false;
        if (!newSpares.empty() && sets.empty()) {
            auto* set = new VRK_KAStorageRedundancySet(_logger, ns, n, &v, controller);
            run.instancesToAdd.push_back(set);
            _logger.info("create new redundancy set ");
            sets.push_back(set);
            madeSet = true;
        }
        if (!sets.empty()) {
            // A new set joins every data drive of the volume, as at creation.
            std::vector<DiskPath> data = newData;
            if (madeSet) {
                data.clear();
                for (const DiskPath& r : memberExtents)
                    for (const KelvoArrayPhysicalDisk& m : current)
                        if (m.getId() == r.driveId && m.getConfiguration() == KA_DISK_CONFIG_DATA) data.push_back(r);
            }
            for (const DiskPath& p : data) {
                _logger.info("create new redundancy set data storage extent");
                run.instancesToAdd.push_back(
                    new VRK_KAStorageRedundancySetStorageExtent(_logger, ns, sets.front(), p.extent));
            }
        }
        for (const DiskPath& q : newSpares) {
            run.instancesToAdd.push_back(new VRK_KASpareExtentStorageRedundancySet(_logger, ns, q.extent, sets.front()));
            const int replaced = v.getReplacedDiskID(static_cast<unsigned int>(q.driveId));
            if (replaced == -1) continue;
            for (const DiskPath& r : memberExtents)
                if (r.driveId == replaced)
                    run.instancesToAdd.push_back(new VRK_KASpareExtentStorageExtent(_logger, ns, q.extent, r.extent));
        }
        for (const KelvoArrayPhysicalDisk& x : activeSpares)
            for (const DiskPath& r1 : memberExtents) {
                if (r1.driveId != x.getId()) continue;
                _logger.info("found active path");
                const int replaced = v.getReplacedDiskID(static_cast<unsigned int>(x.getId()));
                if (replaced == -1) continue;
                _logger.info("got spared disk id");
                for (const DiskPath& r2 : memberExtents)
                    if (r2.driveId == replaced) {
                        _logger.info("found spared disk path, create instance");
                        run.instancesToAdd.push_back(
                            new VRK_KASpareExtentStorageExtent(_logger, ns, r1.extent, r2.extent));
                    }
            }
        // The set goes when the controller lists no spare for the volume any
        // more, not when a listed spare's drive is missing: a pulled spare
        // is still the volume's spare.
        if (!sets.empty() && v.spareDiskIDs.empty()) run.instancesToRemove.push_back(sets.front()->getPath());
    }
}

}  // namespace VRK
