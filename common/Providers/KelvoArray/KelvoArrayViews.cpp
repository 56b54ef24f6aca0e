// The flat views in root/cimv2: made per controller with the other
// instances, and the extent views of a controller made afresh after the
// worker's run when its drives may have changed significantly.
#include <vector>

#include "KelvoArrayController.h"
#include "KelvoArrayNames.h"
#include "QZVC_KABattery.h"
#include "QZVC_KAController.h"
#include "QZVC_KAControllerFirmware.h"
#include "QZVC_KAStorageExtent.h"
#include "QZVC_KAStorageVolume.h"
#include "VRKKelvoArrayProvider.h"

namespace VRK {

void VRKKelvoArrayProvider::_createViewClassInstances(int n, KelvoArrayController* controller) {
    _logger.info("_createViewClassInstances");
    if (!controller) return;
    const std::string ns = kelvoarray::ViewNameSpace;
    const KelvoArrayControllerData record = controller->getKAData();
    createIn<QZVC_KAController>(_collection, _logger, ns, n, controller);
    createIn<QZVC_KAControllerFirmware>(_collection, _logger, ns, n, controller);
    cacheHasBatteryEnum battery = KA_CACHE_BATTERY_UNKNOWN;
    if (record.getCacheHasBattery(battery) == 0 && battery == KA_CACHE_BATTERY_YES)
        createIn<QZVC_KABattery>(_collection, _logger, ns, n, controller);
    std::vector<KelvoArrayLogicalDisk> volumes;
    controller->getLastLogicalDisks(volumes);
    for (unsigned int i = 0; i < volumes.size(); ++i)
        createIn<QZVC_KAStorageVolume>(_collection, _logger, ns, n, i, controller);
    const std::size_t drives = controller->getAllPhysicalDisks().size();
    for (unsigned int j = 0; j < drives; ++j)
        createIn<QZVC_KAStorageExtent>(_collection, _logger, ns, n, j, controller);
}

void VRKKelvoArrayProvider::_updateViewClassInstances() {
    _logger.info("::_updateViewClassInstances");
    // The worker is the only writer of the collection, so the walk by index
    // meets no other change; requests see the extent views before or after.
    std::vector<QZVC_KAController*> rescan;
    for (QZVC_KAController* view : instancesOf<QZVC_KAController>(_collection))
        if (view->needsRescan()) rescan.push_back(view);
    if (rescan.empty()) return;
    for (QZVC_KAStorageExtent* extent : instancesOf<QZVC_KAStorageExtent>(_collection)) {
        if (!extent->visible()) continue;
        for (QZVC_KAController* view : rescan)
            if (extent->isOnController(view->getControllerNumber())) extent->setVisible(false);
    }
    for (QZVC_KAController* view : rescan) {
        const std::size_t drives = view->getController()->getAllPhysicalDisks().size();
        for (unsigned int j = 0; j < drives; ++j)
            createIn<QZVC_KAStorageExtent>(_collection, _logger, kelvoarray::ViewNameSpace,
                                           view->getControllerNumber(), j, view->getController());
    }
    _collection.cleanup();
}

}  // namespace VRK
