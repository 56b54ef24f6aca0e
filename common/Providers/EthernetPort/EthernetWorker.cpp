// One pass of the Ethernet provider's background worker.  Under the
// provider mutex: the pending policy-change event, the data library's
// refresh (or the rebuild after a NIC was added or removed), the ports'
// status checks, the recomputed consolidated status and the collection's
// instance to post.  After it is released: the queued events are sent and
// the status posted, since a sender's up-call comes back into this
// provider.  Passes run one after the other.
#include "AutoMutex.h"
#include "PluginGlobals.h"
#include "VRKEthernetPortProvider.h"
#include "VRKUtil.h"
#include "VRK_EthernetCollection.h"
#include "VRK_EthernetIndication.h"
#include "VRK_EthernetPort.h"

namespace VRK {

namespace {
const int policyChangeEvent = 201;
const int heartBeatEvent = 100;
}  // namespace

unsigned int VRKEthernetPortProvider::_backgroundWorker(const CmpiCpp::CmpiContext& context) {
    std::lock_guard<std::mutex> pass(_passMutex);
    _logger.info("::_backgroundWorker");
    std::vector<EthernetEvent> events;
    std::vector<CmpiCpp::CmpiInstance> statuses;
    {
        AutoMutex lock(&_mutex);
        const bool ready = indicationsEnabled();
        for (VRK_EthernetCollection* collection : instancesOf<VRK_EthernetCollection>(_collection)) {
            if (!ready || !collection->policyChanged()) continue;
            collection->clearPolicyChanged();
            EthernetEvent e;
            e.logger = _logger;
            e.eventId = policyChangeEvent;
            e.alertingElement = collection->getPath().str();
            events.push_back(e);
        }
        bool event = false;
        if (_ethMRA) {
            if (_ethMRA->forceReload()) {
                _collection.clear();
                _ethMRA.reset();
                _lazyStart(context);
            } else {
                _ethMRA->updateAll();
            }
            event = _ethMRA && _ethMRA->ethEventDetected();
        }
        _logger.info("readyToSendIndications %d,  ethernetEvent %d", ready ? 1 : 0, event ? 1 : 0);
        if (event) _processIndications(events);
        if (ready) {
            _logger.info("::_readyToSendIndications");
            if (_heartBeatEnabled) {
                EthernetEvent e;
                e.logger = _logger;
                e.eventId = heartBeatEvent;
                events.push_back(e);
            }
        }
        for (VRK_EthernetCollection* collection : instancesOf<VRK_EthernetCollection>(_collection))
            statuses.push_back(collection->getInstance());
    }
    for (EthernetEvent& e : events) {
        e.logger.info("Creating EthernetIndication object");
        VRK_EthernetIndication sender(e.logger, plugin::nameSpace);
        e.logger.info("Done creating EthernetIndication object");
        if (!e.sent.empty() && !e.sentAfterSend) e.logger.info("%s", e.sent.c_str());
        sender.sendIndication(e, context);
        if (!e.sent.empty() && e.sentAfterSend) e.logger.info("%s", e.sent.c_str());
    }
    for (const CmpiCpp::CmpiInstance& status : statuses) VRKUtil::postStatus(_logger, context, status);
    return 0;
}

void VRKEthernetPortProvider::_processIndications(std::vector<EthernetEvent>& events) {
    _logger.info("_processIndications");
    const bool ready = indicationsEnabled();
    VRK_EthernetCollection* collection = nullptr;
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection)) {
        if (auto* port = dynamic_cast<VRK_EthernetPort*>(instance)) {
            bool visible = port->visible();
            port->manageDynamic(visible, ready, true, events);
            if (visible != port->visible()) port->setVisible(visible);
        }
        if (!collection) collection = dynamic_cast<VRK_EthernetCollection*>(instance);
    }
    if (collection) _recompute(collection, false);
}

}  // namespace VRK
