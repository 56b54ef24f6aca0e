// The drive and volume passes of instance creation: the instances of a list
// of physical drives or logical drives and the associations that join them
// with each other and with their controller's instances.  The factory runs
// them over all drives of a controller, the worker over the new ones; they
// only append to the lists they are given.
#include "KelvoArrayCreation.h"

#include "KelvoArrayMatches.h"
#include "KelvoArrayNames.h"
#include "VRKKelvoArrayProvider.h"
#include "VRK_KAArraySystemDiskDrive.h"
#include "VRK_KAArraySystemISASPort.h"
#include "VRK_KAArraySystemStorageEnclosureProcessor.h"
#include "VRK_KAArraySystemStorageExtent.h"
#include "VRK_KAArraySystemStorageVolume.h"
#include "VRK_KAArraySystemTSASPort.h"
#include "VRK_KAArraySystemTSASSCSIProtocolEndpoint.h"
#include "VRK_KADiskDrive.h"
#include "VRK_KADiskDriveDiskDriveFirmware.h"
#include "VRK_KADiskDriveFirmware.h"
#include "VRK_KADiskDriveLocation.h"
#include "VRK_KADiskDriveMediaAccessStatData.h"
#include "VRK_KADiskDriveStorageExtent.h"
#include "VRK_KADiskDriveTSASSCSIProtocolEndpoint.h"
#include "VRK_KADiskPhysicalPackage.h"
#include "VRK_KADiskPhysicalPackageDiskDrive.h"
#include "VRK_KADiskPhysicalPackageDiskDriveLocation.h"
#include "VRK_KADriveCage.h"
#include "VRK_KADriveCageDiskPhysicalPackage.h"
#include "VRK_KADriveCageDriveCageLocation.h"
#include "VRK_KADriveCageLocation.h"
#include "VRK_KAEnclosureFirmware.h"
#include "VRK_KAISASSCSIProtocolEndpoint.h"
#include "VRK_KAKelvoDriveCarrierAppFirmware.h"
#include "VRK_KAKelvoDriveCarrierBootldrFirmware.h"
#include "VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity.h"
#include "VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity.h"
#include "VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity.h"
#include "VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity.h"
#include "VRK_KAMediaAccessStatData.h"
#include "VRK_KAPhysicalPackage.h"
#include "VRK_KAPhysicalPackageStorageEnclosure.h"
#include "VRK_KASCSIInitiatorTargetLogicalUnitPath.h"
#include "VRK_KASCSIProtocolControllerStorageVolume.h"
#include "VRK_KASpareExtentStorageExtent.h"
#include "VRK_KASpareExtentStorageRedundancySet.h"
#include "VRK_KAStorageEnclosure.h"
#include "VRK_KAStorageEnclosureDriveCage.h"
#include "VRK_KAStorageEnclosureEnclosureLocation.h"
#include "VRK_KAStorageEnclosureLocation.h"
#include "VRK_KAStorageEnclosureProcessor.h"
#include "VRK_KAStorageEnclosureProcessorEnclosureFirmware.h"
#include "VRK_KAStorageEnclosureStorageEnclosureProcessor.h"
#include "VRK_KAStorageExtent.h"
#include "VRK_KAStorageExtentStorageVolume.h"
#include "VRK_KAStoragePool.h"
#include "VRK_KAStoragePoolStorageExtent.h"
#include "VRK_KAStoragePoolStorageVolume.h"
#include "VRK_KAStorageRedundancySet.h"
#include "VRK_KAStorageRedundancySetStorageExtent.h"
#include "VRK_KAStorageSetting.h"
#include "VRK_KAStorageVolume.h"
#include "VRK_KAStorageVolumeStorageSetting.h"
#include "VRK_KATSASPort.h"
#include "VRK_KATSASPortTSASSCSIProtocolEndpoint.h"
#include "VRK_KATSASSCSIProtocolEndpoint.h"

namespace VRK {

namespace {
// Both the drive pass and the volume pass compare this with StoragePoolEntry::arrayID, so only
// pools recorded under array "1" are joined to extents and volumes. An entry with another arrayID
// is passed over without a log line.
const char poolArray[] = "1";

// The log formats print counts with %d, so the size_t is narrowed to int here once instead of at
// every call.
int size(const std::vector<DiskPath>& list) { return static_cast<int>(list.size()); }
}  // namespace

// The passes below only build into a list; this is the step that gives the instances to
// _collection. handOver releases the same objects and copies none, so the raw pointers kept in
// DiskPath and DriveCagePath entries go on pointing at them after the move.
void VRKKelvoArrayProvider::_insert(Instances& instances) { handOver(_collection, instances); }

// Builds one enclosure at a time, with both ends of an association always made before the
// association itself, because its constructor takes their pointers. Run it before the drive pass:
// driveCagePaths is filled here and is what lets that pass place a drive's package in a cage. The
// list is appended to, not cleared, so entries from an earlier call stay in it.
void VRKKelvoArrayProvider::_createAllEnclosureInstances(
    int n, KelvoArrayController* controller, VRK_KAArraySystem* arraySystem, VRK_KAPhysicalPackage* package,
    std::vector<KelvoArrayEnclosure> enclosures, std::vector<DriveCagePath>& driveCagePaths, Instances& out) {
    const std::string ns = kelvoarray::NameSpace;
    _logger.info("_createAllEnclosureInstances");
    for (KelvoArrayEnclosure& e : enclosures) {
        // The returned pointer stays usable while `out` grows: a reallocation of the vector moves
        // the unique_ptrs, not the objects they own. All the passes rely on this when they join
        // instances made many appends apart.
        auto* enclosure = append<VRK_KAStorageEnclosure>(out, _logger, ns, n, &e, controller);
        append<VRK_KAPhysicalPackageStorageEnclosure>(out, _logger, ns, package, enclosure);
        auto* location = append<VRK_KAStorageEnclosureLocation>(out, _logger, ns, n, &e, controller);
        append<VRK_KAStorageEnclosureEnclosureLocation>(out, _logger, ns, enclosure, location);
        auto* processor = append<VRK_KAStorageEnclosureProcessor>(out, _logger, ns, n, &e, controller);
        append<VRK_KAStorageEnclosureStorageEnclosureProcessor>(out, _logger, ns, enclosure, processor);
        append<VRK_KAArraySystemStorageEnclosureProcessor>(out, _logger, ns, arraySystem, processor);
        // An enclosure that reports no firmware version gets neither the firmware instance nor its
        // association; the processor above is made either way.
        if (!e.getFWVersion().empty()) {
            auto* firmware = append<VRK_KAEnclosureFirmware>(out, _logger, ns, n, &e, controller);
            append<VRK_KAStorageEnclosureProcessorEnclosureFirmware>(out, _logger, ns, processor, firmware);
        }
        auto* cage = append<VRK_KADriveCage>(out, _logger, ns, n, &e, controller);
        // Serial number, box and paths are read back from the cage instance, not from the
        // enclosure record, so the entry agrees with what the instance publishes. The cage pointer
        // is borrowed, and the entry must not outlive the instance.
        driveCagePaths.push_back(
            {cage->getSerialNumber(), cage->getEnclosureBoxNumber(), cage->getPaths(), cage});
        auto* cageLocation = append<VRK_KADriveCageLocation>(out, _logger, ns, n, &e, controller);
        append<VRK_KADriveCageDriveCageLocation>(out, _logger, ns, cage, cageLocation);
        append<VRK_KAStorageEnclosureDriveCage>(out, _logger, ns, enclosure, cage);
    }
    _logger.info("driveCagePaths size %d:", static_cast<int>(driveCagePaths.size()));
}

// Makes the instances of each drive and sorts the drives into the two DiskPath lists that the
// volume pass needs, so it has to run between the enclosure pass and the volume pass. Both lists
// are extended, not reset; a caller that passes the same list twice gets the entries of both runs.
// The disks come by value, so the pointers to `d` given to the constructors refer to this call's
// own copy.
void VRKKelvoArrayProvider::_createAllPhysicalDiskInstances(
    int n, KelvoArrayController* controller, std::vector<KelvoArrayPhysicalDisk> disks,
    VRK_KAArraySystem* arraySystem, std::vector<StoragePoolEntry> storagePools,
    std::vector<KelvoArrayOXUArray> arrays, std::vector<DriveCagePath> driveCagePaths,
    std::vector<VRK_KAISASSCSIProtocolEndpoint*> initiatorEndpoints, std::vector<DiskPath>& spareDiskPaths,
    std::vector<DiskPath>& nonSpareDiskPaths, Instances& out) {
    const std::string ns = kelvoarray::NameSpace;
    _logger.info("_createAllPhysicalDiskInstances");
    _logger.info("managedInstances size %d:", static_cast<int>(out.size()));
    _logger.info("non spare disk path size %d:", size(nonSpareDiskPaths));
    _logger.info("spare disk path size %d:", size(spareDiskPaths));
    for (KelvoArrayPhysicalDisk& d : disks) {
        auto* drive = append<VRK_KADiskDrive>(out, _logger, ns, n, &d, controller);
        append<VRK_KAArraySystemDiskDrive>(out, _logger, ns, arraySystem, drive);
        auto* extent = append<VRK_KAStorageExtent>(out, _logger, ns, n, &d, controller);
        append<VRK_KAArraySystemStorageExtent>(out, _logger, ns, arraySystem, extent);
        append<VRK_KADiskDriveStorageExtent>(out, _logger, ns, drive, extent);
        // These are the paths stored by the last snapshot, not a fresh read, so they must have
        // been set on the drive beforehand. A drive with no stored path still gets its drive,
        // extent and package, but no port or endpoint.
        std::vector<KelvoArrayPhysicalPath> paths = d.getLastAllPhysicalPaths();
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const int index = static_cast<int>(k);
            // A path is told apart by its position in the list, so reordering the paths changes
            // which index a port and its endpoint carry. Each path yields six instances here, plus
            // one unit path for each initiator that matches: a drive with two paths and one
            // matching initiator per path adds 2 x 7 = 14.
            auto* port = append<VRK_KATSASPort>(out, _logger, ns, n, &d, &paths[k], index, controller);
            append<VRK_KAArraySystemTSASPort>(out, _logger, ns, arraySystem, port);
            auto* target =
                append<VRK_KATSASSCSIProtocolEndpoint>(out, _logger, ns, n, &d, &paths[k], index, controller);
            append<VRK_KAArraySystemTSASSCSIProtocolEndpoint>(out, _logger, ns, arraySystem, target);
            append<VRK_KATSASPortTSASSCSIProtocolEndpoint>(out, _logger, ns, port, target);
            append<VRK_KADiskDriveTSASSCSIProtocolEndpoint>(out, _logger, ns, drive, target);
            // The search does not stop at the first match, so a target reachable from two
            // initiators gets two unit paths. With an empty initiator list the ports and endpoints
            // are still made, only without unit paths.
            for (VRK_KAISASSCSIProtocolEndpoint* initiator : initiatorEndpoints)
                if (targetUsesInitiatorPort(target, initiator))
                    append<VRK_KASCSIInitiatorTargetLogicalUnitPath>(out, _logger, ns, initiator, target,
                                                                     extent, controller);
        }

        const KelvoArrayPhysicalDiskConfigEnum config = d.getConfiguration();
        // Only a data drive's extent is joined to a pool in this pass. A spare's extent is tied in
        // later, through the redundancy set the volume pass makes.
        if (config == KA_DISK_CONFIG_DATA)
            for (std::size_t i = 0; i < arrays.size() && i < storagePools.size(); ++i)
                if (storagePools[i].arrayID == poolArray)
                    append<VRK_KAStoragePoolStorageExtent>(out, _logger, ns, storagePools[i].pool, extent);
        // A drive of any other configuration goes into neither list, so the volume pass cannot
        // find it and makes no extent or spare association for it.
        if (config == KA_DISK_CONFIG_DATA || config == KA_DISK_CONFIG_SPARE) {
            // The entry copies what identifies the drive, since the volume pass sees its members
            // as separate drive objects and has to match them by value. Only `extent` is a
            // pointer, borrowed from `out`, and it becomes the end of the volume's associations.
            DiskPath entry;
            entry.serialNumber = d.getSerialNumber();
            entry.paths = d.getLastAllPhysicalPaths();
            entry.enclosureBoxNumber = d.getEnclosureBoxNumber();
            entry.bay = d.getBay();
            entry.driveId = d.getId();
            entry.extent = extent;
            (config == KA_DISK_CONFIG_SPARE ? spareDiskPaths : nonSpareDiskPaths).push_back(entry);
        }
        // An empty serial number suppresses the whole block, including the carrier firmware, even
        // for a carrier that is authenticated.
        if (!d.getSerialNumber().empty()) {
            auto* firmware = append<VRK_KADiskDriveFirmware>(out, _logger, ns, n, &d, controller);
            append<VRK_KADiskDriveDiskDriveFirmware>(out, _logger, ns, drive, firmware);
            // Carrier firmware comes as an application and a boot loader instance, each joined
            // twice: to the drive it is an element of and to the array system it is installed on.
            // An authenticated carrier therefore adds six instances, any other status none.
            if (d.getKelvoCarrierAuthStatus() == KA_CARRIER_AUTHENTICATED) {
                auto* app = append<VRK_KAKelvoDriveCarrierAppFirmware>(out, _logger, ns, n, &d, controller);
                append<VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity>(out, _logger, ns, drive, app);
                append<VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity>(out, _logger, ns, arraySystem, app);
                auto* boot =
                    append<VRK_KAKelvoDriveCarrierBootldrFirmware>(out, _logger, ns, n, &d, controller);
                append<VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity>(out, _logger, ns, drive, boot);
                append<VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity>(out, _logger, ns, arraySystem,
                                                                              boot);
            }
        }
        // The package has to exist before the cage search, which tests each cage against it. A
        // package that no cage holds is still made and joined to its drive and location; it merely
        // lacks the cage association.
        auto* package = append<VRK_KADiskPhysicalPackage>(out, _logger, ns, n, &d, controller);
        // Only the cages of the drive's own controller: two controllers
        // may number their enclosures alike.
        for (const DriveCagePath& c : driveCagePaths)
            if (cageHoldsPackage(c.cage, package))
                append<VRK_KADriveCageDiskPhysicalPackage>(out, _logger, ns, c.cage, package);
        append<VRK_KADiskPhysicalPackageDiskDrive>(out, _logger, ns, package, drive);
        auto* location = append<VRK_KADiskDriveLocation>(out, _logger, ns, n, &d, controller);
        append<VRK_KADiskPhysicalPackageDiskDriveLocation>(out, _logger, ns, package, location);
        // The statistics instance exists only for drives that carry this data, so the association
        // is made inside the same test and never has a missing end.
        if (d.hasMNPData()) {
            auto* statistics = append<VRK_KAMediaAccessStatData>(out, _logger, ns, n, &d, controller);
            append<VRK_KADiskDriveMediaAccessStatData>(out, _logger, ns, drive, statistics);
        }
    }
    _logger.info("exiting _createAllPhysicalDiskInstances");
    _logger.info("non spare disk path size %d:", size(nonSpareDiskPaths));
    _logger.info("spare disk path size %d:", size(spareDiskPaths));
}

// Joins each volume to its data and spare drives by comparing the volume's members with the
// DiskPath lists, so the drive pass must have filled those for every drive a volume may use. A
// member found in neither list is skipped silently. The extent pointers in the lists must still be
// alive here.
void VRKKelvoArrayProvider::_createAllLogicalDiskInstances(
    int n, KelvoArrayController* controller, std::vector<KelvoArrayLogicalDisk> volumes,
    VRK_KAArraySystem* arraySystem, VRK_KASCSIProtocolController* protocolController,
    std::vector<StoragePoolEntry> storagePools, std::vector<DiskPath> spareDiskPaths,
    std::vector<DiskPath> nonSpareDiskPaths, Instances& out) {
    const std::string ns = kelvoarray::NameSpace;
    _logger.info("_createAllLogicalDiskInstances");
    _logger.info("managedInstances size %d:", static_cast<int>(out.size()));
    _logger.info("spare disk path size %d:", size(spareDiskPaths));
    _logger.info("non spare disk path size %d:", size(nonSpareDiskPaths));
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        KelvoArrayLogicalDisk& v = volumes[i];
        // The stored member list is used, so it has to be set on the volume before this pass. If
        // it is empty, the volume, its setting and its pool associations are still made, but
        // nothing links it to a drive.
        const std::vector<KelvoArrayPhysicalDisk> members = v.getLastAllPhysicalDisks();
        _logger.info("previous physical disks for logical in create %d size %d:", static_cast<int>(i),
                     static_cast<int>(members.size()));
        auto* volume = append<VRK_KAStorageVolume>(out, _logger, ns, n, &v, controller);
        append<VRK_KAArraySystemStorageVolume>(out, _logger, ns, arraySystem, volume);
        append<VRK_KASCSIProtocolControllerStorageVolume>(out, _logger, ns, protocolController, volume,
                                                          static_cast<int>(v.getLogicalVolumeNumber()));
        auto* setting = append<VRK_KAStorageSetting>(out, _logger, ns, n, &v, controller);
        append<VRK_KAStorageVolumeStorageSetting>(out, _logger, ns, volume, setting);
        for (const StoragePoolEntry& entry : storagePools)
            if (entry.arrayID == poolArray)
                append<VRK_KAStoragePoolStorageVolume>(out, _logger, ns, entry.pool, volume, controller);
        _logger.info("num physical disks %d for logical %d:", static_cast<int>(members.size()),
                     static_cast<int>(i));

        // One association is made for each matching pair. With data entries A, B and C and members
        // A and C, the volume is joined to the extents of A and C, and B is left for other
        // volumes. Since the inner loop goes on after a match, the members are expected to name a
        // drive once.
        for (std::size_t k = 0; k < nonSpareDiskPaths.size(); ++k) {
            const DiskPath& e = nonSpareDiskPaths[k];
            for (std::size_t j = 0; j < members.size(); ++j) {
                const KelvoArrayPhysicalDisk& m = members[j];
                if (!physicalDiskMatches(m, e)) continue;
                _logger.info("non spare %d match phys %d:", static_cast<int>(k), static_cast<int>(j));
                _logger.info("non spare serial %s, path %s", e.serialNumber.c_str(),
                             pathsToUserStr(e.paths, e.bay).c_str());
                _logger.info("phys serial %s, path %s", m.getSerialNumber().c_str(),
                             pathsToUserStr(m.getLastAllPhysicalPaths(), m.getBay()).c_str());
                append<VRK_KAStorageExtentStorageVolume>(out, _logger, ns, e.extent, volume);
            }
        }

        // Stays null until a member turns out to be a spare, so a volume without spares gets no
        // redundancy set and the last loop is skipped for it.
        VRK_KAStorageRedundancySet* redundancySet = nullptr;
        for (const DiskPath& s : spareDiskPaths) {
            for (const KelvoArrayPhysicalDisk& m : members) {
                if (!physicalDiskMatches(m, s)) continue;
                // Made on the first matching spare and reused for the rest: two spares give one
                // set and two spare associations.
                if (!redundancySet)
                    redundancySet = append<VRK_KAStorageRedundancySet>(out, _logger, ns, n, &v, controller);
                append<VRK_KASpareExtentStorageRedundancySet>(out, _logger, ns, s.extent, redundancySet);
                // Asks the volume which drive this spare stands in for. The answer -1 means none,
                // and then the spare stays joined to the set but is not paired with a data drive.
                const int replaced = v.getReplacedDiskID(static_cast<unsigned int>(m.getId()));
                if (replaced == -1) continue;
                _logger.info("spared disk id %d for disk %d for logical %d:", replaced, m.getId(),
                             static_cast<int>(i));
                // The volume answers with a drive id, while the association needs an extent, so
                // the id is resolved in two steps. If spare 7 replaces drive 3, the member with id
                // 3 is found first, then the data entry that matches that member, whose extent is
                // paired with the spare's. If drive 3 is not among the data entries, no pairing is
                // made.
                for (const KelvoArrayPhysicalDisk& r : members) {
                    if (r.getId() != replaced) continue;
                    for (const DiskPath& e : nonSpareDiskPaths) {
                        if (!physicalDiskMatches(r, e)) continue;
                        append<VRK_KASpareExtentStorageExtent>(out, _logger, ns, s.extent, e.extent);
                        // Ends only the search through the data entries, so a replaced member is
                        // paired with one extent at most.
                        break;
                    }
                }
            }
        }
        // Has to wait for the spare loop, because only then is it known whether the volume has a
        // set. With three data drives and one spare, the set ends up with three extent
        // associations from here and one spare association from above.
        if (redundancySet)
            for (const DiskPath& e : nonSpareDiskPaths)
                for (const KelvoArrayPhysicalDisk& m : members)
                    if (physicalDiskMatches(m, e))
                        append<VRK_KAStorageRedundancySetStorageExtent>(out, _logger, ns, redundancySet,
                                                                        e.extent);
    }
    _logger.info("managedInstances size %d:", static_cast<int>(out.size()));
    _logger.info("spare disk path size %d:", size(spareDiskPaths));
    _logger.info("non spare disk path size %d:", size(nonSpareDiskPaths));
    _logger.info("return _createAllLogicalDiskInstances");
}

}  // namespace VRK
