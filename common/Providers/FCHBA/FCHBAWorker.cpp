// One pass of the Fibre Channel HBA provider's background worker, under the
// provider mutex: the policy-change event, the ports' link-state checks and
// the recomputed consolidated status while indications are enabled, the
// heart beat, and the status posted to the base server.
#include "AutoMutex.h"
#include "PluginGlobals.h"
#include "VRKFCHBAProvider.h"
#include "VRKUtil.h"
#include "VRK_FCHBAFCPort.h"
#include "VRK_FCHBAFCPortIndication.h"
#include "VRK_FCHBAGroupSystemSpecificCollection.h"

namespace VRK {

unsigned int VRKFCHBAProvider::_backgroundWorker(const CmpiCpp::CmpiContext& context) {
    _logger.info("::_backgroundWorker");
    AutoMutex lock(&_mutex);
    VRK_FCHBAFCPortIndication sender(_logger, plugin::nameSpace);

    for (auto* collection : instancesOf<VRK_FCHBAGroupSystemSpecificCollection>(_collection)) {
        if (!indicationsEnabled() || !collection->policyChanged()) continue;
        collection->clearPolicyChanged();
        _logger.info("Creating FCIndication object");
        _logger.info("Done creating FCIndication object");
        FCHBAPortEvent event;
        event.eventId = 9;
        event.collectionElement = collection->getPath().str();
        sender.sendIndication(event, context);
    }

    if (indicationsEnabled()) {
        _logger.info("_readyToSendIndications is true");
        VRK_FCHBAGroupSystemSpecificCollection* collection = nullptr;
        for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection)) {
            if (auto* port = dynamic_cast<VRK_FCHBAFCPort*>(instance)) {
                _logger.info("Calling FCHBAFCPort ManageDynamic");
                port->manageDynamic(true, context);
            }
            if (!collection) collection = dynamic_cast<VRK_FCHBAGroupSystemSpecificCollection*>(instance);
        }
        if (collection) collection->recompute(_collection, false);
        if (_heartBeatEnabled) {
            FCHBAPortEvent event;
            event.eventId = 100;
            sender.sendIndication(event, context);
        }
    }

    for (auto* collection : instancesOf<VRK_FCHBAGroupSystemSpecificCollection>(_collection))
        VRKUtil::postStatus(_logger, context, collection->getInstance());
    return 0;
}

}  // namespace VRK
