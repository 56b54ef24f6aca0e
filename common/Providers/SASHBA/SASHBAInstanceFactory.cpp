// The instance factory of the SAS HBA provider: the data library finds and
// reads the adapters once; then, per adapter in list order, its 39 objects,
// its logical drives' objects, and at the end the one storage collection
// with a member link per adapter and its hosted-collection link.
#include "PluginGlobals.h"
#include "SASHBAText.h"
#include "SasHbaMRA.h"
#include "VRKSASHBAProvider.h"
#include "VRKUtil.h"
#include "VRK_SASArrayController.h"
#include "VRK_SASArraySystem.h"
#include "VRK_SASArraySystemArrayController.h"
#include "VRK_SASArraySystemDAPort.h"
#include "VRK_SASArraySystemFirmware.h"
#include "VRK_SASArraySystemLocation.h"
#include "VRK_SASArraySystemPortController.h"
#include "VRK_SASArraySystemPrimordialPool.h"
#include "VRK_SASArraySystemPrimordialPoolNoRaid.h"
#include "VRK_SASArraySystemSCSIProtocolController.h"
#include "VRK_SASArraySystemStoragePool.h"
#include "VRK_SASArraySystemStorageVolume.h"
#include "VRK_SASComputerSystemArraySystem.h"
#include "VRK_SASDAPort.h"
#include "VRK_SASDAPortSCSIProtocolEndpoint.h"
#include "VRK_SASElementSoftwareIdentityDriver.h"
#include "VRK_SASFirmware.h"
#include "VRK_SASFirmwareArraySystem.h"
#include "VRK_SASInstalledSoftwareIdentityDriver.h"
#include "VRK_SASPhysicalPackage.h"
#include "VRK_SASPhysicalPackageArraySystem.h"
#include "VRK_SASPhysicalPackageArraySystemLocation.h"
#include "VRK_SASPortController.h"
#include "VRK_SASPortControllerPCIDevice.h"
#include "VRK_SASPrimordialPool.h"
#include "VRK_SASPrimordialPoolNoRaid.h"
#include "VRK_SASPrimordialPoolNoRaidStorageCapabilities.h"
#include "VRK_SASPrimordialPoolStorageCapabilities.h"
#include "VRK_SASPrimordialPoolStoragePool.h"
#include "VRK_SASProduct.h"
#include "VRK_SASProductPhysicalPackage.h"
#include "VRK_SASSCSIProtocolController.h"
#include "VRK_SASSCSIProtocolControllerStorageVolume.h"
#include "VRK_SASSCSIProtocolEndpoint.h"
#include "VRK_SASSCSIProtocolEndpointSCSIProtocolController.h"
#include "VRK_SASSoftwareIdentityDriver.h"
#include "VRK_SASStorageCapabilities.h"
#include "VRK_SASStorageGroupHostedCollection.h"
#include "VRK_SASStoragePool.h"
#include "VRK_SASStoragePoolStorageCapabilities.h"
#include "VRK_SASStoragePoolStorageVolume.h"
#include "VRK_SASStorageRedundancySet.h"
#include "VRK_SASStorageSetting.h"
#include "VRK_SASStorageSpecificCollection.h"
#include "VRK_SASStorageSpecificCollectionArraySystem.h"
#include "VRK_SASStorageVolume.h"
#include "VRK_SASStorageVolumeStorageSetting.h"

namespace VRK {

template <class T, class... Args>
T* VRKSASHBAProvider::_add(std::vector<CmpiManagedInstance*>* tracked, Args&&... args) {
    T* object = new T(_logger, plugin::nameSpace, std::forward<Args>(args)...);
    _collection.createInstance(object);
    if (tracked) tracked->push_back(object);
    return object;
}

void VRKSASHBAProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    _root = SasData{};
    CreateSasLists(&_root);
    if (!_root.pHbaList) return;
    _root.bUsePhysloc = 1;
    UpdateSasData(&_root);
    _root.bUsePhysloc = 0;
    for (SasHba* hba = _root.pHbaList; hba; hba = hba->pNext) {
        SASHBA* holder = new SASHBA(_logger, hba);
        _hbas.push_back(holder);
        _createHbaInstances(holder);
        for (SasLogDrv* l = hba->pLogDrvList; l; l = l->pNext) {
            SASLogicalDrives* logDrv = new SASLogicalDrives(_logger, hba, l->uLogDrvNumber);
            holder->logicalDrives.push_back(logDrv);
            _createLogDrvInstances(holder, logDrv);
        }
    }
    _createCollectionInstances();
}

void VRKSASHBAProvider::_createHbaInstances(SASHBA* holder) {
    SasHba* h = holder->hba;
    _logger.info("_createHbaInstances: HBA index %d, model %d", static_cast<int>(holder->index),
                 static_cast<int>(h->bModel));
    auto* as = holder->arraySystem = _add<VRK_SASArraySystem>(nullptr, h);
    holder->arrayController = _add<VRK_SASArrayController>(nullptr, h);
    auto* sid = _add<VRK_SASSoftwareIdentityDriver>(nullptr, h);
    _add<VRK_SASInstalledSoftwareIdentityDriver>(nullptr, as, sid);
    _add<VRK_SASElementSoftwareIdentityDriver>(nullptr, sid, as);
    auto* pkg = _add<VRK_SASPhysicalPackage>(nullptr, h);
    auto* pc = _add<VRK_SASPortController>(nullptr, h);
    _add<VRK_SASPortControllerPCIDevice>(nullptr, hbaPCIDevicePath(*h), pc);
    auto* dap = _add<VRK_SASDAPort>(nullptr, h);
    auto* fw = _add<VRK_SASFirmware>(nullptr, h);
    auto* pp = holder->primordialPool = _add<VRK_SASPrimordialPool>(nullptr, h);
    auto* cap0 = _add<VRK_SASStorageCapabilities>(nullptr, h, 0);
    auto* ppnr = holder->primordialPoolNoRaid = _add<VRK_SASPrimordialPoolNoRaid>(nullptr, h);
    auto* cap1 = _add<VRK_SASStorageCapabilities>(nullptr, h, 1);
    auto* sp = holder->storagePool = _add<VRK_SASStoragePool>(nullptr, h);
    auto* cap2 = _add<VRK_SASStorageCapabilities>(nullptr, h, 2);
    auto* spe = _add<VRK_SASSCSIProtocolEndpoint>(nullptr, h);
    auto* spc = holder->protocolController = _add<VRK_SASSCSIProtocolController>(nullptr, h);
    auto* asl = _add<VRK_SASArraySystemLocation>(nullptr, h);
    auto* prd = _add<VRK_SASProduct>(nullptr, h);
    _add<VRK_SASArraySystemSCSIProtocolController>(nullptr, as, spc);
    _add<VRK_SASArraySystemPortController>(nullptr, as, pc);
    _add<VRK_SASArraySystemDAPort>(nullptr, as, dap);
    _add<VRK_SASArraySystemPrimordialPool>(nullptr, as, pp);
    _add<VRK_SASArraySystemPrimordialPoolNoRaid>(nullptr, as, ppnr);
    _add<VRK_SASArraySystemStoragePool>(nullptr, as, sp);
    _add<VRK_SASPrimordialPoolStoragePool>(nullptr, pp, sp);
    _add<VRK_SASComputerSystemArraySystem>(nullptr, VRKUtil::getComputerSystemPath(), as);
    _add<VRK_SASArraySystemArrayController>(nullptr, as, holder->arrayController);
    _add<VRK_SASProductPhysicalPackage>(nullptr, prd, pkg);
    _add<VRK_SASArraySystemFirmware>(nullptr, as, fw);
    _add<VRK_SASFirmwareArraySystem>(nullptr, fw, as);
    _add<VRK_SASDAPortSCSIProtocolEndpoint>(nullptr, dap, spe);
    _add<VRK_SASPhysicalPackageArraySystem>(nullptr, pkg, as);
    _add<VRK_SASPhysicalPackageArraySystemLocation>(nullptr, pkg, asl);
    _add<VRK_SASSCSIProtocolEndpointSCSIProtocolController>(nullptr, spe, spc);
    _add<VRK_SASPrimordialPoolStorageCapabilities>(nullptr, cap0, pp);
    _add<VRK_SASPrimordialPoolNoRaidStorageCapabilities>(nullptr, cap1, ppnr);
    _add<VRK_SASStoragePoolStorageCapabilities>(nullptr, cap2, sp);
}

void VRKSASHBAProvider::_createLogDrvInstances(SASHBA* holder, SASLogicalDrives* logDrv) {
    SasHba* h = holder->hba;
    SasLogDrv* l = logDrv->record();
    _logger.info("_createLogDrvInstances: HBA index %d, Log Drv index %d", static_cast<int>(holder->index),
                 static_cast<int>(logDrv->number));
    std::vector<CmpiManagedInstance*>* tracked = &logDrv->tracked;
    auto* vol = logDrv->volume = _add<VRK_SASStorageVolume>(tracked, h, l);
    auto* set = _add<VRK_SASStorageSetting>(tracked, h, l);
    if (l->spares.uCount != 0) {
        logDrv->redundancySet = _add<VRK_SASStorageRedundancySet>(tracked, h, l);
        _logger.info("log drive %d created a redundancy set instance...", static_cast<int>(logDrv->number));
    } else {
        logDrv->redundancySet = nullptr;
        _logger.info("log drive %d doesn't have spare, NO redundancy set instance...",
                     static_cast<int>(logDrv->number));
    }
    _add<VRK_SASStorageVolumeStorageSetting>(tracked, vol, set);
    _add<VRK_SASArraySystemStorageVolume>(tracked, holder->arraySystem, vol);
    _add<VRK_SASSCSIProtocolControllerStorageVolume>(tracked, holder->protocolController, vol);
    _add<VRK_SASStoragePoolStorageVolume>(tracked, holder->storagePool, vol);
}

void VRKSASHBAProvider::_createCollectionInstances() {
    if (_hbas.empty()) return;
    _storageCollection = _add<VRK_SASStorageSpecificCollection>(nullptr, _root.pHbaList);
    for (SASHBA* holder : _hbas)
        _add<VRK_SASStorageSpecificCollectionArraySystem>(nullptr, holder->arraySystem, _storageCollection);
    _add<VRK_SASStorageGroupHostedCollection>(nullptr, VRKUtil::getComputerSystemPath(), _storageCollection);
}

}  // namespace VRK
