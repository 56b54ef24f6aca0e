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
        auto add = [this](auto* instance) {
            _collection.createInstance(instance);
            return instance;
        };

        auto* arraySystem = add(new VRK_KAArraySystem(_logger, ns, n, controller));
        arraySystems.push_back(arraySystem);
        add(new VRK_KAComputerSystemArraySystem(_logger, ns, computerSystem, arraySystem));
        KelvoArrayControllerData record = controller->getKAData();
        auto* driver = add(new VRK_KASoftwareIdentityDriver(_logger, ns, n, record));
        add(new VRK_KAInstalledSoftwareIdentityDriver(_logger, ns, arraySystem, driver));
        add(new VRK_KAElementSoftwareIdentityDriver(_logger, ns, driver, arraySystem));
        auto* package = add(new VRK_KAPhysicalPackage(_logger, ns, n, controller));
        add(new VRK_KAPhysicalPackageArraySystem(_logger, ns, package, arraySystem));
        auto* firmware = add(new VRK_KAFirmware(_logger, ns, n, controller));
        add(new VRK_KAFirmwareArraySystem(_logger, ns, firmware, arraySystem));
        add(new VRK_KAArraySystemFirmware(_logger, ns, arraySystem, firmware));
        auto* portController = add(new VRK_KAPortController(_logger, ns, n, controller));
        add(new VRK_KAPortControllerPCIDevice(_logger, ns, controllerPCIDevicePath(record), portController));
        add(new VRK_KAArraySystemPortController(_logger, ns, arraySystem, portController));
        add(new VRK_KAPhysicalPackagePortController(_logger, ns, package, portController));
        add(new VRK_KAComputerSystemPortController(_logger, ns, computerSystem, portController));
        auto* product = add(new VRK_KAProduct(_logger, ns, n, controller));
        add(new VRK_KAProductPhysicalPackage(_logger, ns, product, package));
        auto* systemLocation = add(new VRK_KAArraySystemLocation(_logger, ns, n, controller));
        add(new VRK_KAPhysicalPackageArraySystemLocation(_logger, ns, package, systemLocation));
        auto* arrayController = add(new VRK_KAArrayController(_logger, ns, n, controller));
        add(new VRK_KAArraySystemArrayController(_logger, ns, arraySystem, arrayController));
        auto* controllerPackage = add(new VRK_KAArrayControllerPhysicalPackage(_logger, ns, n, controller));
        add(new VRK_KAArrayControllerPhysicalPackageArrayController(_logger, ns, controllerPackage,
                                                                    arrayController));
        add(new VRK_KAPhysicalPackageArrayControllerPhysicalPackage(_logger, ns, package, controllerPackage));
        auto* controllerLocation =
            add(new VRK_KAArrayControllerLocation(_logger, ns, n, controller, earlierControllers));
        earlierControllers.push_back(controller);
        add(new VRK_KAArrayControllerPhysicalPackageArrayControllerLocation(_logger, ns, controllerPackage,
                                                                            controllerLocation));
        auto* daPort = add(new VRK_KADAPort(_logger, ns, n, controller));
        add(new VRK_KAArraySystemDAPort(_logger, ns, arraySystem, daPort));
        auto* endpoint = add(new VRK_KASCSIProtocolEndpoint(_logger, ns, n, controller));
        add(new VRK_KAArraySystemSCSIProtocolEndpoint(_logger, ns, arraySystem, endpoint));
        add(new VRK_KADAPortSCSIProtocolEndpoint(_logger, ns, daPort, endpoint));
        auto* protocolController = add(new VRK_KASCSIProtocolController(_logger, ns, n, controller));
        add(new VRK_KAArraySystemSCSIProtocolController(_logger, ns, arraySystem, protocolController));
        add(new VRK_KASCSIProtocolEndpointSCSIProtocolController(_logger, ns, endpoint, protocolController));
        auto* primordialPool = add(new VRK_KAPrimordialPool(_logger, ns, n, controller));
        KelvoArrayOXUArray array(_logger);
        array.setArrayID("");
        auto* controllerCapabilities = add(new VRK_KAStorageCapabilities(_logger, ns, n, &array, controller));
        add(new VRK_KAPrimordialPoolStorageCapabilities(_logger, ns, primordialPool, controllerCapabilities));
        add(new VRK_KAArraySystemPrimordialPool(_logger, ns, arraySystem, primordialPool));

        // The pools: one array "1" of every data and spare drive.
        array.setArrayID("1");
        std::vector<KelvoArrayOXUArray> arrays{array};
        std::vector<StoragePoolEntry> storagePools;
        const std::vector<KelvoArrayPhysicalDisk> physicals = controller->getLastAllPhysicalDisks();
        for (KelvoArrayOXUArray& a : arrays) {
            setArrayDrives(a, physicals);
            auto* pool = add(new VRK_KAStoragePool(_logger, ns, n, &a, controller));
            auto* capabilities = add(new VRK_KAStorageCapabilities(_logger, ns, n, &a, controller));
            add(new VRK_KAStoragePoolStorageCapabilities(_logger, ns, pool, capabilities));
            add(new VRK_KAArraySystemStoragePool(_logger, ns, arraySystem, pool));
            add(new VRK_KAPrimordialPoolStoragePool(_logger, ns, primordialPool, pool, controller));
            storagePools.push_back({a.getArrayID(), pool});
        }

        std::vector<VRK_KAISASSCSIProtocolEndpoint*> initiatorEndpoints;
        std::vector<std::string> ports;
        if (record.getKAPorts(ports) == 0)
            for (const std::string& name : ports) {
                auto* port = add(new VRK_KAISASPort(_logger, ns, n, controller, name));
                add(new VRK_KAArraySystemISASPort(_logger, ns, arraySystem, port));
                auto* initiator = add(new VRK_KAISASSCSIProtocolEndpoint(_logger, ns, n, controller, name));
                initiatorEndpoints.push_back(initiator);
                add(new VRK_KAArraySystemISASSCSIProtocolEndpoint(_logger, ns, arraySystem, initiator));
                add(new VRK_KAISASPortISASSCSIProtocolEndpoint(_logger, ns, port, initiator));
                add(new VRK_KAPortControllerISASPort(_logger, ns, portController, port));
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
                    add(new VRK_KACacheVolumeStorageVolume(
                        _logger, ns, new VRK_KAStorageVolume(_logger, ns, n, &cache, controller),
                        new VRK_KAStorageVolume(_logger, ns, n, &data, controller)));
        }

        _createViewClassInstances(n, controller);
    }

    if (arraySystems.empty()) return;
    auto* collection = new VRK_KAStorageSpecificCollection(_logger, ns);
    _collection.createInstance(collection);
    _collection.createInstance(
        new VRK_KAStorageGroupHostedCollection(_logger, ns, computerSystem, collection));
    for (VRK_KAArraySystem* arraySystem : arraySystems)
        _collection.createInstance(
            new VRK_KAStorageSpecificCollectionArraySystem(_logger, ns, collection, arraySystem));
}

}  // namespace VRK
