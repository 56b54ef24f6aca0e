// The background worker behind "PerformWork": the heart beat, then under
// the provider mutex each controller's change detection and the instances
// it removes and creates, the status roll-up; after the mutex the flat
// views and the consolidated status posted to the base server.
#include <exception>
#include <vector>

#include "KelvoArrayNames.h"
#include "VRKKelvoArrayProvider.h"
#include "VRKUtil.h"
#include "VRK_KAArraySystem.h"
#include "VRK_KAStorageRedundancySet.h"
#include "VRK_KAStorageSpecificCollection.h"
#include "VRK_KelvoArrayIndication.h"

namespace VRK {

void VRKKelvoArrayProvider::_rollUpStatus(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("starting array system manage dynamic");
    const bool enabled = indicationsEnabled();
    std::vector<VRK_KAArraySystem*> arraySystems;
    for (unsigned int i = 0; i < _collection.size(); ++i)
        if (auto* system = dynamic_cast<VRK_KAArraySystem*>(_collection.getManagedInstance(i))) {
            system->manageDynamic(enabled, ctx);
            arraySystems.push_back(system);
        }
    for (unsigned int i = 0; i < _collection.size(); ++i)
        if (auto* collection =
                dynamic_cast<VRK_KAStorageSpecificCollection*>(_collection.getManagedInstance(i)))
            collection->manageDynamic(enabled, ctx, arraySystems);
    for (unsigned int i = 0; i < _collection.size(); ++i)
        if (auto* set = dynamic_cast<VRK_KAStorageRedundancySet*>(_collection.getManagedInstance(i)))
            set->manageDynamic(enabled, ctx);
}

unsigned int VRKKelvoArrayProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    if (indicationsEnabled() && _heartBeatEnabled) {
        _logger.info("Send heartbeat indication");
        VRK_KelvoArrayIndication sender(_logger, kelvoarray::NameSpace);
        sender.sendIndication(VRK_KelvoArrayIndication::HeartBeat, 0, 0, "", "", "", "", "", "", 0, "", "",
                              ctx);
    }
    bool locked = false;
    try {
        pthread_mutex_lock(&_mutex);
        locked = true;
        _rollUpStatus(ctx);
        pthread_mutex_unlock(&_mutex);
        locked = false;
        _updateViewClassInstances();
        // The worker is the only writer of the collection.
        for (unsigned int i = 0; i < _collection.size(); ++i)
            if (auto* collection =
                    dynamic_cast<VRK_KAStorageSpecificCollection*>(_collection.getManagedInstance(i)))
                VRKUtil::postStatus(_logger, ctx, collection->getInstance());
    } catch (...) {
        _logger.info("caught exception in manageDynamic");
        if (locked) pthread_mutex_unlock(&_mutex);
        throw;
    }
    return 0;
}

}  // namespace VRK
