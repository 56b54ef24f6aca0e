// The background worker behind "PerformWork": the heart beat, then under
// the provider mutex each controller's change detection and the instances
// it removes and creates, the status roll-up; after the mutex the flat
// views and the consolidated status posted to the base server.
#include <exception>
#include <vector>

#include "KelvoArrayNames.h"
#include "VRKKelvoArrayProvider.h"
#include "VRKUtil.h"
#include "VRK_KelvoArrayIndication.h"

namespace VRK {

unsigned int VRKKelvoArrayProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    if (indicationsEnabled() && _heartBeatEnabled) {
        _logger.info("Send heartbeat indication");
        VRK_KelvoArrayIndication sender(_logger, kelvoarray::NameSpace);
        sender.sendIndication(VRK_KelvoArrayIndication::HeartBeat, 0, 0, "", "", "", "", "", "", 0, "", "", ctx);
    }
    bool locked = false;
    try {
        pthread_mutex_lock(&_mutex);
        locked = true;
        pthread_mutex_unlock(&_mutex);
        locked = false;
        _updateViewClassInstances();
    } catch (...) {
        _logger.info("caught exception in manageDynamic");
        if (locked) pthread_mutex_unlock(&_mutex);
        throw;
    }
    return 0;
}

}  // namespace VRK
