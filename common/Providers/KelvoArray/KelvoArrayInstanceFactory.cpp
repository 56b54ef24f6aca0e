// The instance factory: per controller of the data layer, the snapshot the
// change detection compares with later, then the controller-level
// instances, the pools, the SAS ports, the enclosure, drive and volume
// passes, the cache-volume links and the flat views; last the one
// consolidated-status collection.
#include <vector>

#include "InternalKelvoArrayControllerMRA.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "VRKKelvoArrayProvider.h"
#include "VRKUtil.h"
#include "VRK_KAArrayController.h"
#include "VRK_KAArrayControllerLocation.h"
#include "VRK_KAArrayControllerPhysicalPackage.h"
#include "VRK_KAArrayControllerPhysicalPackageArrayController.h"
#include "VRK_KAArrayControllerPhysicalPackageArrayControllerLocation.h"
#include "VRK_KAArraySystem.h"
#include "VRK_KAArraySystemArrayController.h"
#include "VRK_KAArraySystemDAPort.h"
#include "VRK_KAArraySystemFirmware.h"
#include "VRK_KAArraySystemISASPort.h"
#include "VRK_KAArraySystemISASSCSIProtocolEndpoint.h"
#include "VRK_KAArraySystemLocation.h"
#include "VRK_KAArraySystemPortController.h"
#include "VRK_KAArraySystemPrimordialPool.h"
#include "VRK_KAArraySystemSCSIProtocolController.h"
#include "VRK_KAArraySystemSCSIProtocolEndpoint.h"
#include "VRK_KAArraySystemStoragePool.h"
#include "VRK_KACacheVolumeStorageVolume.h"
#include "VRK_KAComputerSystemArraySystem.h"
#include "VRK_KAComputerSystemPortController.h"
#include "VRK_KADAPort.h"
#include "VRK_KADAPortSCSIProtocolEndpoint.h"
#include "VRK_KAElementSoftwareIdentityDriver.h"
#include "VRK_KAFirmware.h"
#include "VRK_KAFirmwareArraySystem.h"
#include "VRK_KAISASPort.h"
#include "VRK_KAISASPortISASSCSIProtocolEndpoint.h"
#include "VRK_KAISASSCSIProtocolEndpoint.h"
#include "VRK_KAInstalledSoftwareIdentityDriver.h"
#include "VRK_KAPhysicalPackage.h"
#include "VRK_KAPhysicalPackageArrayControllerPhysicalPackage.h"
#include "VRK_KAPhysicalPackageArraySystem.h"
#include "VRK_KAPhysicalPackageArraySystemLocation.h"
#include "VRK_KAPhysicalPackagePortController.h"
#include "VRK_KAPortController.h"
#include "VRK_KAPortControllerISASPort.h"
#include "VRK_KAPortControllerPCIDevice.h"
#include "VRK_KAPrimordialPool.h"
#include "VRK_KAPrimordialPoolStorageCapabilities.h"
#include "VRK_KAPrimordialPoolStoragePool.h"
#include "VRK_KAProduct.h"
#include "VRK_KAProductPhysicalPackage.h"
#include "VRK_KASCSIProtocolController.h"
#include "VRK_KASCSIProtocolEndpoint.h"
#include "VRK_KASCSIProtocolEndpointSCSIProtocolController.h"
#include "VRK_KASoftwareIdentityDriver.h"
#include "VRK_KAStorageCapabilities.h"
#include "VRK_KAStorageGroupHostedCollection.h"
#include "VRK_KAStoragePool.h"
#include "VRK_KAStoragePoolStorageCapabilities.h"
#include "VRK_KAStorageSpecificCollection.h"
#include "VRK_KAStorageSpecificCollectionArraySystem.h"
#include "VRK_KAStorageVolume.h"

namespace VRK {

void seedSnapshot(const Logger& logger, KelvoArrayController* controller) {
    std::vector<KelvoArrayPhysicalDisk> physicals = controller->getAllPhysicalDisks();
    std::vector<KelvoArrayLogicalDisk> logicals = controller->getAllLogicalDisks();
    logger.info("all logicals right after getFirst: %d", static_cast<int>(logicals.size()));
    logger.info("all physicals right after getFirst: %d", static_cast<int>(physicals.size()));
    for (std::size_t j = 0; j < physicals.size(); ++j) {
        std::vector<KelvoArrayPhysicalPath> paths = physicals[j].getPaths();
        logger.info("previous paths for physical right after getFirst %d: %d", static_cast<int>(j),
                    static_cast<int>(paths.size()));
        physicals[j].setLastAllPhysicalPaths(paths);
    }
    controller->setLastAllPhysicalDisks(physicals);
    for (std::size_t k = 0; k < logicals.size(); ++k) {
        logger.info("previous physicals for logical right after getFirst %d: %d", static_cast<int>(k),
                    static_cast<int>(logicals[k].getLastAllPhysicalDisks().size()));
        std::vector<KelvoArrayPhysicalDisk> members = logicals[k].logicalToAllPhysicals(physicals);
        logicals[k].setLastAllPhysicalDisks(members);
    }
    controller->setLastLogicalDisks(logicals);
    std::vector<KelvoArrayEnclosure> enclosures = controller->getAllEnclosures();
    for (std::size_t l = 0; l < enclosures.size(); ++l) {
        std::vector<KelvoArrayPhysicalPath> paths = enclosures[l].getPaths();
        logger.info("previous paths for enclosure right after getFirst %d: %d", static_cast<int>(l),
                    static_cast<int>(paths.size()));
        enclosures[l].setLastAllPhysicalPaths(paths);
    }
    controller->setLastAllEnclosures(enclosures);
    controller->setConsumedDiskVectorCount(controller->getDiskVectorCount());
    controller->setLastKAData(controller->getKAData());
    controller->setConsumedControllerDataCount(controller->getControllerDataCount());
}

void setArrayDrives(KelvoArrayOXUArray& array, const std::vector<KelvoArrayPhysicalDisk>& disks) {
    std::vector<KelvoArrayPhysicalDisk> data, spares;
    for (const KelvoArrayPhysicalDisk& disk : disks) {
        if (disk.getConfiguration() == KA_DISK_CONFIG_DATA) data.push_back(disk);
        if (disk.getConfiguration() == KA_DISK_CONFIG_SPARE) spares.push_back(disk);
    }
    array.setLastDataDisks(data);
    array.setLastSpareDisks(spares);
}

void VRKKelvoArrayProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string ns = kelvoarray::NameSpace;
    std::vector<VRK_KAArraySystem*> arraySystems;
    std::vector<DriveCagePath> driveCagePaths;
    const CmpiCpp::CmpiObjectPath computerSystem = VRKUtil::getComputerSystemPath();

    std::vector<KelvoArrayController*> earlierControllers;
    KelvoArrayController* controller = _controllerMRA->getFirstData();
    if (!controller) _logger.error("failed to _internalKAControllerMRA::getFirstData()");
    for (int n = 1; controller; controller = _controllerMRA->getNextData(controller), ++n) {
        seedSnapshot(_logger, controller);
        auto* arraySystem = createIn<VRK_KAArraySystem>(_collection, _logger, ns, n, controller);
        arraySystems.push_back(arraySystem);
        createIn<VRK_KAComputerSystemArraySystem>(_collection, _logger, ns, computerSystem, arraySystem);
        KelvoArrayControllerData record = controller->getKAData();
        auto* driver = createIn<VRK_KASoftwareIdentityDriver>(_collection, _logger, ns, n, record);
        createIn<VRK_KAInstalledSoftwareIdentityDriver>(_collection, _logger, ns, arraySystem, driver);
        createIn<VRK_KAElementSoftwareIdentityDriver>(_collection, _logger, ns, driver, arraySystem);
        auto* package = createIn<VRK_KAPhysicalPackage>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAPhysicalPackageArraySystem>(_collection, _logger, ns, package, arraySystem);
        auto* firmware = createIn<VRK_KAFirmware>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAFirmwareArraySystem>(_collection, _logger, ns, firmware, arraySystem);
        createIn<VRK_KAArraySystemFirmware>(_collection, _logger, ns, arraySystem, firmware);
        auto* portController = createIn<VRK_KAPortController>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAPortControllerPCIDevice>(_collection, _logger, ns, controllerPCIDevicePath(record),
                                                portController);
        createIn<VRK_KAArraySystemPortController>(_collection, _logger, ns, arraySystem, portController);
        createIn<VRK_KAPhysicalPackagePortController>(_collection, _logger, ns, package, portController);
        createIn<VRK_KAComputerSystemPortController>(_collection, _logger, ns, computerSystem,
                                                     portController);
        auto* product = createIn<VRK_KAProduct>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAProductPhysicalPackage>(_collection, _logger, ns, product, package);
        auto* systemLocation = createIn<VRK_KAArraySystemLocation>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAPhysicalPackageArraySystemLocation>(_collection, _logger, ns, package, systemLocation);
        auto* arrayController = createIn<VRK_KAArrayController>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAArraySystemArrayController>(_collection, _logger, ns, arraySystem, arrayController);
        auto* controllerPackage =
            createIn<VRK_KAArrayControllerPhysicalPackage>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAArrayControllerPhysicalPackageArrayController>(_collection, _logger, ns,
                                                                      controllerPackage, arrayController);
        createIn<VRK_KAPhysicalPackageArrayControllerPhysicalPackage>(_collection, _logger, ns, package,
                                                                      controllerPackage);
        auto* controllerLocation = createIn<VRK_KAArrayControllerLocation>(_collection, _logger, ns, n,
                                                                           controller, earlierControllers);
        earlierControllers.push_back(controller);
        createIn<VRK_KAArrayControllerPhysicalPackageArrayControllerLocation>(
            _collection, _logger, ns, controllerPackage, controllerLocation);
        auto* daPort = createIn<VRK_KADAPort>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAArraySystemDAPort>(_collection, _logger, ns, arraySystem, daPort);
        auto* endpoint = createIn<VRK_KASCSIProtocolEndpoint>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAArraySystemSCSIProtocolEndpoint>(_collection, _logger, ns, arraySystem, endpoint);
        createIn<VRK_KADAPortSCSIProtocolEndpoint>(_collection, _logger, ns, daPort, endpoint);
        auto* protocolController =
            createIn<VRK_KASCSIProtocolController>(_collection, _logger, ns, n, controller);
        createIn<VRK_KAArraySystemSCSIProtocolController>(_collection, _logger, ns, arraySystem,
                                                          protocolController);
        createIn<VRK_KASCSIProtocolEndpointSCSIProtocolController>(_collection, _logger, ns, endpoint,
                                                                   protocolController);
        auto* primordialPool = createIn<VRK_KAPrimordialPool>(_collection, _logger, ns, n, controller);
        KelvoArrayOXUArray array(_logger);
        array.setArrayID("");
        auto* controllerCapabilities =
            createIn<VRK_KAStorageCapabilities>(_collection, _logger, ns, n, &array, controller);
        createIn<VRK_KAPrimordialPoolStorageCapabilities>(_collection, _logger, ns, primordialPool,
                                                          controllerCapabilities);
        createIn<VRK_KAArraySystemPrimordialPool>(_collection, _logger, ns, arraySystem, primordialPool);

        // The pools: one array "1" of every data and spare drive.
        array.setArrayID("1");
        std::vector<KelvoArrayOXUArray> arrays{array};
        std::vector<StoragePoolEntry> storagePools;
        const std::vector<KelvoArrayPhysicalDisk> physicals = controller->getLastAllPhysicalDisks();
        for (KelvoArrayOXUArray& a : arrays) {
            setArrayDrives(a, physicals);
            auto* pool = createIn<VRK_KAStoragePool>(_collection, _logger, ns, n, &a, controller);
            auto* capabilities =
                createIn<VRK_KAStorageCapabilities>(_collection, _logger, ns, n, &a, controller);
            createIn<VRK_KAStoragePoolStorageCapabilities>(_collection, _logger, ns, pool, capabilities);
            createIn<VRK_KAArraySystemStoragePool>(_collection, _logger, ns, arraySystem, pool);
            createIn<VRK_KAPrimordialPoolStoragePool>(_collection, _logger, ns, primordialPool, pool,
                                                      controller);
            storagePools.push_back({a.getArrayID(), pool});
        }

        std::vector<VRK_KAISASSCSIProtocolEndpoint*> initiatorEndpoints;
        std::vector<std::string> ports;
        if (record.getKAPorts(ports) == 0)
            for (const std::string& name : ports) {
                auto* port = createIn<VRK_KAISASPort>(_collection, _logger, ns, n, controller, name);
                createIn<VRK_KAArraySystemISASPort>(_collection, _logger, ns, arraySystem, port);
                auto* initiator =
                    createIn<VRK_KAISASSCSIProtocolEndpoint>(_collection, _logger, ns, n, controller, name);
                initiatorEndpoints.push_back(initiator);
                createIn<VRK_KAArraySystemISASSCSIProtocolEndpoint>(_collection, _logger, ns, arraySystem,
                                                                    initiator);
                createIn<VRK_KAISASPortISASSCSIProtocolEndpoint>(_collection, _logger, ns, port, initiator);
                createIn<VRK_KAPortControllerISASPort>(_collection, _logger, ns, portController, port);
            }

        std::vector<DiskPath> spareDiskPaths, nonSpareDiskPaths;
        Instances newInstances;
        _logger.info("managedInstances size %d:", static_cast<int>(newInstances.size()));
        _logger.info("before _createAllEnclosureInstances");
        _createAllEnclosureInstances(n, controller, arraySystem, package, controller->getLastAllEnclosures(),
                                     driveCagePaths, newInstances);
        _logger.info("managedInstances size %d:", static_cast<int>(newInstances.size()));
        _insert(newInstances);
        _logger.info("managedInstances size %d:", static_cast<int>(newInstances.size()));
        _logger.info("before _createAllPhysicalDiskInstances");
        _logger.info("spare disk path size: %d", static_cast<int>(spareDiskPaths.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(nonSpareDiskPaths.size()));
        _createAllPhysicalDiskInstances(n, controller, physicals, arraySystem, storagePools, arrays,
                                        driveCagePaths, initiatorEndpoints, spareDiskPaths, nonSpareDiskPaths,
                                        newInstances);
        _logger.info("after _createAllPhysicalDiskInstances");
        _logger.info("spare disk path size: %d", static_cast<int>(spareDiskPaths.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(nonSpareDiskPaths.size()));
        _logger.info("managedInstances size %d:", static_cast<int>(newInstances.size()));
        _insert(newInstances);
        _logger.info("managedInstances size %d:", static_cast<int>(newInstances.size()));

        std::vector<KelvoArrayLogicalDisk> logicals;
        controller->getLastLogicalDisks(logicals);
        _logger.info("before _createAllLogicalDiskInstances");
        _logger.info("spare disk path size: %d", static_cast<int>(spareDiskPaths.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(nonSpareDiskPaths.size()));
        _createAllLogicalDiskInstances(n, controller, logicals, arraySystem, protocolController, storagePools,
                                       spareDiskPaths, nonSpareDiskPaths, newInstances);
        _logger.info("after _createAllLogicalDiskInstances");
        _logger.info("managedInstances size %d:", static_cast<int>(newInstances.size()));
        _logger.info("spare disk path size: %d", static_cast<int>(spareDiskPaths.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(nonSpareDiskPaths.size()));
        _insert(newInstances);

        // A data volume and its cache volume; the association owns the two
        // volume objects it is made with.
        for (KelvoArrayLogicalDisk& data : logicals) {
            if (data.getLogicalVolumeType() != KA_VOLUME_TYPE_DATA) continue;
            for (KelvoArrayLogicalDisk& cache : logicals)
                if (cache.getLogicalVolumeType() == KA_VOLUME_TYPE_CACHE &&
                    data.getRelatedLUN() == cache.getLogicalVolumeNumber())
                    createIn<VRK_KACacheVolumeStorageVolume>(
                        _collection, _logger, ns, new VRK_KAStorageVolume(_logger, ns, n, &cache, controller),
                        new VRK_KAStorageVolume(_logger, ns, n, &data, controller));
        }

        _createViewClassInstances(n, controller);
    }

    if (arraySystems.empty()) return;
    auto* collection = createIn<VRK_KAStorageSpecificCollection>(_collection, _logger, ns);
    createIn<VRK_KAStorageGroupHostedCollection>(_collection, _logger, ns, computerSystem, collection);
    for (VRK_KAArraySystem* arraySystem : arraySystems)
        createIn<VRK_KAStorageSpecificCollectionArraySystem>(_collection, _logger, ns, collection,
                                                             arraySystem);
}

}  // namespace VRK
