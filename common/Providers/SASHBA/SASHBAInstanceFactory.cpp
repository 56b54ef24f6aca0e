// The instance factory of the SAS HBA provider: the data library finds and
// reads the adapters once; then, per adapter in list order, its 39 objects,
// its logical drives', boxes' and drives' objects, and at the end the one storage collection
// with a member link per adapter and its hosted-collection link.
#include <type_traits>

#include "PluginGlobals.h"
#include "SASHBAText.h"
#include "SASHbaView.h"
#include "SasHbaMRA.h"
#include "VRKSASHBAProvider.h"
#include "VRKUtil.h"
#include "VRK_SASArrayController.h"
#include "VRK_SASArraySystem.h"
#include "VRK_SASArraySystemArrayController.h"
#include "VRK_SASArraySystemDAPort.h"
#include "VRK_SASArraySystemDiskDrive.h"
#include "VRK_SASArraySystemFirmware.h"
#include "VRK_SASArraySystemLocation.h"
#include "VRK_SASArraySystemPortController.h"
#include "VRK_SASArraySystemPrimordialPool.h"
#include "VRK_SASArraySystemPrimordialPoolNoRaid.h"
#include "VRK_SASArraySystemSCSIProtocolController.h"
#include "VRK_SASArraySystemStorageEnclosureProcessor.h"
#include "VRK_SASArraySystemStorageExtent.h"
#include "VRK_SASArraySystemStoragePool.h"
#include "VRK_SASArraySystemStorageVolume.h"
#include "VRK_SASComputerSystemArraySystem.h"
#include "VRK_SASDAPort.h"
#include "VRK_SASDAPortSCSIProtocolEndpoint.h"
#include "VRK_SASDiskDrive.h"
#include "VRK_SASDiskDriveDiskDriveFirmware.h"
#include "VRK_SASDiskDriveFirmware.h"
#include "VRK_SASDiskDriveLocation.h"
#include "VRK_SASDiskPhysicalPackage.h"
#include "VRK_SASDiskPhysicalPackageDiskDrive.h"
#include "VRK_SASDiskPhysicalPackageDiskDriveLocation.h"
#include "VRK_SASDriveCage.h"
#include "VRK_SASDriveCageDiskPhysicalPackage.h"
#include "VRK_SASElementSoftwareIdentityDriver.h"
#include "VRK_SASEnclosureFirmware.h"
#include "VRK_SASFirmware.h"
#include "VRK_SASFirmwareArraySystem.h"
#include "VRK_SASInstalledSoftwareIdentityDriver.h"
#include "VRK_SASKelvoDriveCarrierAppFirmware.h"
#include "VRK_SASKelvoDriveCarrierBootldrFirmware.h"
#include "VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity.h"
#include "VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity.h"
#include "VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity.h"
#include "VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity.h"
#include "VRK_SASPhysicalPackage.h"
#include "VRK_SASPhysicalPackageArraySystem.h"
#include "VRK_SASPhysicalPackageArraySystemLocation.h"
#include "VRK_SASPortController.h"
#include "VRK_SASPortControllerPCIDevice.h"
#include "VRK_SASPrimordialPool.h"
#include "VRK_SASPrimordialPoolNoRaid.h"
#include "VRK_SASPrimordialPoolNoRaidStorageCapabilities.h"
#include "VRK_SASPrimordialPoolNoRaidStorageExtent.h"
#include "VRK_SASPrimordialPoolStorageCapabilities.h"
#include "VRK_SASPrimordialPoolStorageExtent.h"
#include "VRK_SASPrimordialPoolStoragePool.h"
#include "VRK_SASProduct.h"
#include "VRK_SASProductPhysicalPackage.h"
#include "VRK_SASSCSIProtocolController.h"
#include "VRK_SASSCSIProtocolControllerStorageVolume.h"
#include "VRK_SASSCSIProtocolEndpoint.h"
#include "VRK_SASSCSIProtocolEndpointSCSIProtocolController.h"
#include "VRK_SASSoftwareIdentityDriver.h"
#include "VRK_SASSpareExtentStorageRedundancySet.h"
#include "VRK_SASStorageCapabilities.h"
#include "VRK_SASStorageEnclosure.h"
#include "VRK_SASStorageEnclosureDriveCage.h"
#include "VRK_SASStorageEnclosureEnclosureLocation.h"
#include "VRK_SASStorageEnclosureLocation.h"
#include "VRK_SASStorageEnclosureProcessor.h"
#include "VRK_SASStorageEnclosureProcessorEnclosureFirmware.h"
#include "VRK_SASStorageEnclosureStorageEnclosureProcessor.h"
#include "VRK_SASStorageExtent.h"
#include "VRK_SASStorageExtentStorageVolume.h"
#include "VRK_SASStorageGroupHostedCollection.h"
#include "VRK_SASStoragePool.h"
#include "VRK_SASStoragePoolStorageCapabilities.h"
#include "VRK_SASStoragePoolStorageExtent.h"
#include "VRK_SASStoragePoolStorageVolume.h"
#include "VRK_SASStorageRedundancySet.h"
#include "VRK_SASStorageRedundancySetStorageExtent.h"
#include "VRK_SASStorageSetting.h"
#include "VRK_SASStorageSpecificCollection.h"
#include "VRK_SASStorageSpecificCollectionArraySystem.h"
#include "VRK_SASStorageVolume.h"
#include "VRK_SASStorageVolumeStorageSetting.h"

namespace VRK {

template <class T, class... Args>
T* VRKSASHBAProvider::_add(std::vector<CmpiManagedInstance*>* tracked, Args&&... args) {
    std::unique_ptr<T> made(new T(_logger, plugin::nameSpace, std::forward<Args>(args)...));
    if constexpr (std::is_base_of<SASHbaView, T>::value) made->setAdapters(_root.pHbaList);
    _collection.createInstance(made.get());
    T* object = made.release();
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
        SASHBA* holder = _hbas.emplace_back(std::make_unique<SASHBA>(_logger, hba)).get();
        _createHbaInstances(holder);
        for (SasLogDrv* l = hba->pLogDrvList; l; l = l->pNext) {
            auto& logDrv = holder->logicalDrives.emplace_back(
                std::make_unique<SASLogicalDrives>(_logger, hba, l->uLogDrvNumber));
            _createLogDrvInstances(holder, logDrv.get());
        }
        for (SasBox* b = hba->pBoxList; b; b = b->pNext) {
            auto& box =
                holder->boxes.emplace_back(std::make_unique<SASStorageBox>(_logger, hba, b->bBoxIndex));
            _createEnclosureInstances(holder, box.get());
        }
        for (SasPhyDrv* d = hba->pPhyDrvList; d; d = d->pNext) {
            auto& disk = holder->drives.emplace_back(
                std::make_unique<VRK_SASPhyscialDisk>(_logger, hba, d->uDrvNumber));
            _createPhyDrvInstances(holder, disk.get());
        }
    }
    _markRebuildingDrives();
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

void VRKSASHBAProvider::_createEnclosureInstances(SASHBA* holder, SASStorageBox* boxHolder) {
    SasHba* h = holder->hba;
    SasBox* b = boxHolder->record();
    _logger.info("_createEnclosureInstances: HBA index %d, Storage Box index %d",
                 static_cast<int>(holder->index), static_cast<int>(boxHolder->number));
    if (fieldText(b->szSerialNumber).empty() && !_emptyNameHeld(&SASHBA::boxes))
        boxHolder->noSerialName.clear();
    std::vector<CmpiManagedInstance*>* tracked = &boxHolder->tracked;
    auto* cage = boxHolder->driveCage = _add<VRK_SASDriveCage>(tracked, h, b);
    auto* ef = _add<VRK_SASEnclosureFirmware>(tracked, h, b, boxHolder->noSerialName);
    auto* se = _add<VRK_SASStorageEnclosure>(tracked, h, b);
    auto* sep = boxHolder->processor = _add<VRK_SASStorageEnclosureProcessor>(tracked, h, b);
    auto* sel = _add<VRK_SASStorageEnclosureLocation>(tracked, h, b);
    _add<VRK_SASArraySystemStorageEnclosureProcessor>(tracked, holder->arraySystem, sep);
    _add<VRK_SASStorageEnclosureDriveCage>(tracked, se, cage);
    _add<VRK_SASStorageEnclosureEnclosureLocation>(tracked, se, sel);
    _add<VRK_SASStorageEnclosureProcessorEnclosureFirmware>(tracked, ef, sep);
    _add<VRK_SASStorageEnclosureStorageEnclosureProcessor>(tracked, se, sep);
}

namespace {

bool listed(const SasDriveList& list, uint32_t number) {
    const uint32_t count = list.uCount < SAS_DRIVE_LIST_MAX ? list.uCount : SAS_DRIVE_LIST_MAX;
    for (uint32_t i = 0; i < count; ++i)
        if (list.auDrvNumber[i] == number) return true;
    return false;
}

}  // namespace

// Whether a drive (or a box) of any adapter holds the empty name that a
// serial number of none would give: only one may, so every other one
// without a serial number is named by its adapter and number.
template <class Holder>
bool VRKSASHBAProvider::_emptyNameHeld(std::vector<std::unique_ptr<Holder>> SASHBA::*list) const {
    for (const auto& h : _hbas)
        for (const auto& holder : h.get()->*list)
            if (holder->noSerialName.empty()) return true;
    return false;
}

void VRKSASHBAProvider::_createPhyDrvInstances(SASHBA* holder, VRK_SASPhyscialDisk* disk) {
    SasHba* h = holder->hba;
    SasPhyDrv* d = disk->record();
    const uint32_t parent = d->position.uParent;
    const uint32_t boxIndex = parent - SAS_PARENT_BOX_SLOT;
    _logger.info("_createPhyDrvInstances: HBA index %d, Phy Drv index %d, Box index %d",
                 static_cast<int>(holder->index), static_cast<int>(disk->number), static_cast<int>(boxIndex));
    if (diskDriveDeviceID(*d).empty() && !_emptyNameHeld(&SASHBA::drives)) disk->noSerialName.clear();
    // Every object of the step is recorded, so a drive that goes, whatever
    // its role, takes all of them with it.
    std::vector<CmpiManagedInstance*>* tracked = &disk->tracked;
    auto* dd = disk->diskDrive = _add<VRK_SASDiskDrive>(tracked, h, disk);
    auto* ext = _add<VRK_SASStorageExtent>(tracked, h, disk);
    auto* ddf = _add<VRK_SASDiskDriveFirmware>(tracked, h, disk);
    auto* dpp = _add<VRK_SASDiskPhysicalPackage>(tracked, h, disk);
    auto* ddl = _add<VRK_SASDiskDriveLocation>(tracked, h, disk);
    _add<VRK_SASArraySystemDiskDrive>(tracked, holder->arraySystem, dd);
    _add<VRK_SASArraySystemStorageExtent>(tracked, holder->arraySystem, ext);
    _add<VRK_SASDiskDriveDiskDriveFirmware>(tracked, ddf, dd);
    _add<VRK_SASDiskPhysicalPackageDiskDrive>(tracked, dpp, dd);
    _add<VRK_SASDiskPhysicalPackageDiskDriveLocation>(tracked, dpp, ddl);
    const unsigned role = d->bConfigRole;
    if (role == SAS_ROLE_UNASSIGNED) {
        _add<VRK_SASPrimordialPoolNoRaidStorageExtent>(tracked, holder->primordialPoolNoRaid, ext);
    } else {
        _add<VRK_SASStoragePoolStorageExtent>(tracked, holder->storagePool, ext);
        _add<VRK_SASPrimordialPoolStorageExtent>(tracked, holder->primordialPool, ext);
        for (const auto& logDrv : holder->logicalDrives) {
            const SasLogDrv* l = logDrv->record();
            if (!l) continue;
            if (role == SAS_ROLE_MEMBER && listed(l->members, disk->number)) {
                logDrv->tracked.push_back(
                    _add<VRK_SASStorageExtentStorageVolume>(tracked, ext, logDrv->volume));
                if (logDrv->redundancySet) {
                    logDrv->tracked.push_back(
                        _add<VRK_SASStorageRedundancySetStorageExtent>(tracked, logDrv->redundancySet, ext));
                    _logger.info("log drive %d created an VRK_SASStorageRedundancySetStorageExtent instance",
                                 static_cast<int>(logDrv->number));
                }
                break;
            }
            if (role == SAS_ROLE_SPARE && listed(l->spares, disk->number)) {
                if (logDrv->redundancySet) {
                    logDrv->tracked.push_back(
                        _add<VRK_SASSpareExtentStorageRedundancySet>(tracked, ext, logDrv->redundancySet));
                    _logger.info("log drive %d created an VRK_SASSpareExtentStorageRedundancySet instance",
                                 static_cast<int>(logDrv->number));
                }
                break;
            }
        }
    }
    for (const auto& box : holder->boxes) {
        if (box->number != boxIndex) continue;
        box->tracked.push_back(_add<VRK_SASDriveCageDiskPhysicalPackage>(tracked, box->driveCage, dpp));
        break;
    }
    if (d->bCarrierAuthStatus != SAS_CARRIER_NO_AUTHENTICATION) {
        auto* app = _add<VRK_SASKelvoDriveCarrierAppFirmware>(tracked, h, disk);
        auto* boot = _add<VRK_SASKelvoDriveCarrierBootldrFirmware>(tracked, h, disk);
        _add<VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity>(tracked, dd, app);
        _add<VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity>(tracked, holder->arraySystem, app);
        _add<VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity>(tracked, dd, boot);
        _add<VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity>(tracked, holder->arraySystem, boot);
    }
    disk->removable = role == SAS_ROLE_UNASSIGNED;
}

void VRKSASHBAProvider::_createCollectionInstances() {
    if (_hbas.empty()) return;
    _storageCollection = _add<VRK_SASStorageSpecificCollection>(nullptr, _root.pHbaList);
    for (const auto& holder : _hbas)
        _add<VRK_SASStorageSpecificCollectionArraySystem>(nullptr, holder->arraySystem, _storageCollection);
    _add<VRK_SASStorageGroupHostedCollection>(nullptr, VRKUtil::getComputerSystemPath(), _storageCollection);
}

}  // namespace VRK
