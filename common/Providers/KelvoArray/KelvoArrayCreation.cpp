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
const char poolArray[] = "1";

int size(const std::vector<DiskPath>& list) { return static_cast<int>(list.size()); }
}  // namespace

void VRKKelvoArrayProvider::_insert(Instances& instances) { handOver(_collection, instances); }

void VRKKelvoArrayProvider::_createAllEnclosureInstances(
    int n, KelvoArrayController* controller, VRK_KAArraySystem* arraySystem, VRK_KAPhysicalPackage* package,
    std::vector<KelvoArrayEnclosure> enclosures, std::vector<DriveCagePath>& driveCagePaths, Instances& out) {
    const std::string ns = kelvoarray::NameSpace;
    _logger.info("_createAllEnclosureInstances");
    auto add = [&out](auto* instance) {
        out.push_back(instance);
        return instance;
    };
    for (KelvoArrayEnclosure& e : enclosures) {
        auto* enclosure = add(new VRK_KAStorageEnclosure(_logger, ns, n, &e, controller));
        add(new VRK_KAPhysicalPackageStorageEnclosure(_logger, ns, package, enclosure));
        auto* location = add(new VRK_KAStorageEnclosureLocation(_logger, ns, n, &e, controller));
        add(new VRK_KAStorageEnclosureEnclosureLocation(_logger, ns, enclosure, location));
        auto* processor = add(new VRK_KAStorageEnclosureProcessor(_logger, ns, n, &e, controller));
        add(new VRK_KAStorageEnclosureStorageEnclosureProcessor(_logger, ns, enclosure, processor));
        add(new VRK_KAArraySystemStorageEnclosureProcessor(_logger, ns, arraySystem, processor));
        if (!e.getFWVersion().empty()) {
            auto* firmware = add(new VRK_KAEnclosureFirmware(_logger, ns, n, &e, controller));
            add(new VRK_KAStorageEnclosureProcessorEnclosureFirmware(_logger, ns, processor, firmware));
        }
        auto* cage = add(new VRK_KADriveCage(_logger, ns, n, &e, controller));
        driveCagePaths.push_back(
            {cage->getSerialNumber(), cage->getEnclosureBoxNumber(), cage->getPaths(), cage});
        auto* cageLocation = add(new VRK_KADriveCageLocation(_logger, ns, n, &e, controller));
        add(new VRK_KADriveCageDriveCageLocation(_logger, ns, cage, cageLocation));
        add(new VRK_KAStorageEnclosureDriveCage(_logger, ns, enclosure, cage));
    }
    _logger.info("driveCagePaths size %d:", static_cast<int>(driveCagePaths.size()));
}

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
    auto add = [&out](auto* instance) {
        out.push_back(instance);
        return instance;
    };
    for (KelvoArrayPhysicalDisk& d : disks) {
        auto* drive = add(new VRK_KADiskDrive(_logger, ns, n, &d, controller));
        add(new VRK_KAArraySystemDiskDrive(_logger, ns, arraySystem, drive));
        auto* extent = add(new VRK_KAStorageExtent(_logger, ns, n, &d, controller));
        add(new VRK_KAArraySystemStorageExtent(_logger, ns, arraySystem, extent));
        add(new VRK_KADiskDriveStorageExtent(_logger, ns, drive, extent));
        std::vector<KelvoArrayPhysicalPath> paths = d.getLastAllPhysicalPaths();
        for (std::size_t k = 0; k < paths.size(); ++k) {
            const int index = static_cast<int>(k);
            auto* port = add(new VRK_KATSASPort(_logger, ns, n, &d, &paths[k], index, controller));
            add(new VRK_KAArraySystemTSASPort(_logger, ns, arraySystem, port));
            auto* target =
                add(new VRK_KATSASSCSIProtocolEndpoint(_logger, ns, n, &d, &paths[k], index, controller));
            add(new VRK_KAArraySystemTSASSCSIProtocolEndpoint(_logger, ns, arraySystem, target));
            add(new VRK_KATSASPortTSASSCSIProtocolEndpoint(_logger, ns, port, target));
            add(new VRK_KADiskDriveTSASSCSIProtocolEndpoint(_logger, ns, drive, target));
            for (VRK_KAISASSCSIProtocolEndpoint* initiator : initiatorEndpoints)
                if (targetUsesInitiatorPort(target, initiator))
                    add(new VRK_KASCSIInitiatorTargetLogicalUnitPath(_logger, ns, initiator, target, extent,
                                                                     controller));
        }

        const KelvoArrayPhysicalDiskConfigEnum config = d.getConfiguration();
        if (config == KA_DISK_CONFIG_DATA)
            for (std::size_t i = 0; i < arrays.size() && i < storagePools.size(); ++i)
                if (storagePools[i].arrayID == poolArray)
                    add(new VRK_KAStoragePoolStorageExtent(_logger, ns, storagePools[i].pool, extent));
        if (config == KA_DISK_CONFIG_DATA || config == KA_DISK_CONFIG_SPARE) {
            DiskPath entry;
            entry.serialNumber = d.getSerialNumber();
            entry.paths = d.getLastAllPhysicalPaths();
            entry.enclosureBoxNumber = d.getEnclosureBoxNumber();
            entry.bay = d.getBay();
            entry.driveId = d.getId();
            entry.extent = extent;
            (config == KA_DISK_CONFIG_SPARE ? spareDiskPaths : nonSpareDiskPaths).push_back(entry);
        }
        if (!d.getSerialNumber().empty()) {
            auto* firmware = add(new VRK_KADiskDriveFirmware(_logger, ns, n, &d, controller));
            add(new VRK_KADiskDriveDiskDriveFirmware(_logger, ns, drive, firmware));
            if (d.getKelvoCarrierAuthStatus() == KA_CARRIER_AUTHENTICATED) {
                auto* app = add(new VRK_KAKelvoDriveCarrierAppFirmware(_logger, ns, n, &d, controller));
                add(new VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity(_logger, ns, drive, app));
                add(new VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity(_logger, ns, arraySystem, app));
                auto* boot = add(new VRK_KAKelvoDriveCarrierBootldrFirmware(_logger, ns, n, &d, controller));
                add(new VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity(_logger, ns, drive, boot));
                add(new VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity(_logger, ns, arraySystem,
                                                                              boot));
            }
        }
        auto* package = add(new VRK_KADiskPhysicalPackage(_logger, ns, n, &d, controller));
        // Only the cages of the drive's own controller: two controllers
        // may number their enclosures alike.
        for (const DriveCagePath& c : driveCagePaths)
            if (cageHoldsPackage(c.cage, package))
                add(new VRK_KADriveCageDiskPhysicalPackage(_logger, ns, c.cage, package));
        add(new VRK_KADiskPhysicalPackageDiskDrive(_logger, ns, package, drive));
        auto* location = add(new VRK_KADiskDriveLocation(_logger, ns, n, &d, controller));
        add(new VRK_KADiskPhysicalPackageDiskDriveLocation(_logger, ns, package, location));
        if (d.hasMNPData()) {
            auto* statistics = add(new VRK_KAMediaAccessStatData(_logger, ns, n, &d, controller));
            add(new VRK_KADiskDriveMediaAccessStatData(_logger, ns, drive, statistics));
        }
    }
    _logger.info("exiting _createAllPhysicalDiskInstances");
    _logger.info("non spare disk path size %d:", size(nonSpareDiskPaths));
    _logger.info("spare disk path size %d:", size(spareDiskPaths));
}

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
    auto add = [&out](auto* instance) {
        out.push_back(instance);
        return instance;
    };
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        KelvoArrayLogicalDisk& v = volumes[i];
        const std::vector<KelvoArrayPhysicalDisk> members = v.getLastAllPhysicalDisks();
        _logger.info("previous physical disks for logical in create %d size %d:", static_cast<int>(i),
                     static_cast<int>(members.size()));
        auto* volume = add(new VRK_KAStorageVolume(_logger, ns, n, &v, controller));
        add(new VRK_KAArraySystemStorageVolume(_logger, ns, arraySystem, volume));
        add(new VRK_KASCSIProtocolControllerStorageVolume(_logger, ns, protocolController, volume,
                                                          static_cast<int>(v.getLogicalVolumeNumber())));
        auto* setting = add(new VRK_KAStorageSetting(_logger, ns, n, &v, controller));
        add(new VRK_KAStorageVolumeStorageSetting(_logger, ns, volume, setting));
        for (const StoragePoolEntry& entry : storagePools)
            if (entry.arrayID == poolArray)
                add(new VRK_KAStoragePoolStorageVolume(_logger, ns, entry.pool, volume, controller));
        _logger.info("num physical disks %d for logical %d:", static_cast<int>(members.size()),
                     static_cast<int>(i));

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
                add(new VRK_KAStorageExtentStorageVolume(_logger, ns, e.extent, volume));
            }
        }

        VRK_KAStorageRedundancySet* redundancySet = nullptr;
        for (const DiskPath& s : spareDiskPaths) {
            for (const KelvoArrayPhysicalDisk& m : members) {
                if (!physicalDiskMatches(m, s)) continue;
                if (!redundancySet)
                    redundancySet = add(new VRK_KAStorageRedundancySet(_logger, ns, n, &v, controller));
                add(new VRK_KASpareExtentStorageRedundancySet(_logger, ns, s.extent, redundancySet));
                const int replaced = v.getReplacedDiskID(static_cast<unsigned int>(m.getId()));
                if (replaced == -1) continue;
                _logger.info("spared disk id %d for disk %d for logical %d:", replaced, m.getId(),
                             static_cast<int>(i));
                for (const KelvoArrayPhysicalDisk& r : members) {
                    if (r.getId() != replaced) continue;
                    for (const DiskPath& e : nonSpareDiskPaths) {
                        if (!physicalDiskMatches(r, e)) continue;
                        add(new VRK_KASpareExtentStorageExtent(_logger, ns, s.extent, e.extent));
                        break;
                    }
                }
            }
        }
        if (redundancySet)
            for (const DiskPath& e : nonSpareDiskPaths)
                for (const KelvoArrayPhysicalDisk& m : members)
                    if (physicalDiskMatches(m, e))
                        add(new VRK_KAStorageRedundancySetStorageExtent(_logger, ns, redundancySet,
                                                                        e.extent));
    }
    _logger.info("managedInstances size %d:", static_cast<int>(out.size()));
    _logger.info("spare disk path size %d:", size(spareDiskPaths));
    _logger.info("non spare disk path size %d:", size(nonSpareDiskPaths));
    _logger.info("return _createAllLogicalDiskInstances");
}

}  // namespace VRK
