#include "VRKMemoryProvider.h"

#include <memory>

#include "MemoryBoardSlotMRA.h"
#include "MemoryInstanceFactory.h"
#include "MemoryMRA.h"
#include "MemoryOsMemoryMRA.h"
#include "MemoryRedundancySetMRA.h"
#include "PluginGlobals.h"
#include "VRKUtil.h"
#include "VRK_MemoryBoard.h"
#include "VRK_MemoryCollection.h"
#include "VRK_MemoryIndication.h"
#include "VRK_MemoryModule.h"
#include "VRK_MemoryRedundancySet.h"

namespace VRK {

namespace {
const int degraded = 3;
const int fullyRedundant = 2;
const int degradedRedundancy = 3;

// The first OperationalStatus value of a module's or board's record copy.
template <class Record>
bool firstStatus(const Record& record, unsigned short& value) {
    std::vector<unsigned short> status;
    if (record.getOperationalStatus(status) != 0) return false;
    value = status.front();
    return true;
}

// The record copy of a module or board, null for any other instance.
bool failedElement(CmpiManagedInstance* instance, bool*& eventSent) {
    unsigned short status = 0;
    if (auto* module = dynamic_cast<VRK_MemoryModule*>(instance)) {
        eventSent = &module->eventSent;
        return firstStatus(module->moduleData, status) && status == degraded;
    }
    if (auto* board = dynamic_cast<VRK_MemoryBoard*>(instance)) {
        eventSent = &board->eventSent;
        return firstStatus(board->boardData, status) && status == degraded;
    }
    eventSent = nullptr;
    return false;
}
}  // namespace

VRKMemoryProvider::VRKMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _heartbeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    _memoryInterface.emplace();
    _cmpiManagedInstanceFactory();
    _eventSentAt.assign(_collection.size(), false);
}

VRKMemoryProvider::~VRKMemoryProvider() { _logger.info("dxtor() unloading provider"); }

void VRKMemoryProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {
    if (gResMemMRI) gResMemMRI->StopEventThread();
}

void VRKMemoryProvider::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                              const char* operation, const RequestBody& body) {
    if (isFilterCall(operation)) {
        CollectionProvider::serve(context, path, operation, body);
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _logger.info("%s()", operation);
    CollectionProvider::serve(context, path, operation, body);
}

// ---- the instance factory --------------------------------------------------

void VRKMemoryProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    try {
        MemoryOsMemoryMRA extents(_logger);
        MemoryBoardSlotMRA boards(_logger);
        MemoryRedundancySetMRA sets(_logger);
        memory::InstanceFactory(_logger, plugin::nameSpace, _collection).fill(extents, boards, sets);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("catch memory exception: %s", status.str().c_str());
    } catch (...) {
        _logger.info("catch on ::memoryprovider\n");
    }
    _logger.info("_cmpiManagedInstanceFactory exit");
}

// ---- methods ----------------------------------------------------------------

void VRKMemoryProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                          const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                          CmpiCpp::CmpiMethodResult& result) {
    result.deliver(1u);
}

unsigned int VRKMemoryProvider::performWork(const CmpiCpp::CmpiContext& ctx) {
    return _backgroundWorker(ctx);
}

// ---- the worker --------------------------------------------------------------

unsigned int VRKMemoryProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    // A whole run at a time: a rebuild never deletes what another run's
    // scan or status post is reading.
    std::lock_guard<std::mutex> run(_workerMutex);
    bool rebuilt = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (gIsMemoryUpdated()) {
            const std::set<std::string> sent = _sentPaths();
            _collection.clear();
            _cmpiManagedInstanceFactory();
            _restoreEventSentFlags(sent);
            rebuilt = true;
        }
    }
    // Between rebuilds only this run changes the collection: walking it by
    // position needs no provider mutex.
    if (indicationsEnabled()) {
        if (rebuilt) _checkMemoryEvents(ctx);
        if (_heartbeatEnabled) {
            _logger.info("Creating MemoryIndication object");
            VRK_MemoryIndication sender(_logger, plugin::nameSpace);
            _logger.info("Done creating MemoryIndication object");
            sender.sendIndication(100, "", "", ctx, nullptr);
        }
    }
    for (VRK_MemoryCollection* collection : instancesOf<VRK_MemoryCollection>(_collection))
        VRKUtil::postStatus(_logger, ctx, collection->getInstance());
    return 0;
}

std::set<std::string> VRKMemoryProvider::_sentPaths() {
    std::set<std::string> sent;
    for (CmpiManagedInstance* instance : instancesOf<CmpiManagedInstance>(_collection)) {
        bool* eventSent = nullptr;
        failedElement(instance, eventSent);
        if (eventSent && *eventSent) sent.insert(instance->getPath().str());
    }
    return sent;
}

// The sent state is carried by object path, so an element keeps it when a
// board before it disappears and the positions shift.
void VRKMemoryProvider::_restoreEventSentFlags(const std::set<std::string>& sent) {
    _eventSentAt.assign(_collection.size(), false);
    for (unsigned int i = 0; i < _collection.size(); ++i) {
        CmpiManagedInstance* instance = _collection.getManagedInstance(i);
        bool* eventSent = nullptr;
        if (!failedElement(instance, eventSent) || !eventSent) continue;
        if (sent.count(instance->getPath().str()) != 0) {
            *eventSent = true;
            _eventSentAt[i] = true;
        }
    }
}

int VRKMemoryProvider::_checkMemoryEvents(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("Creating MemoryIndication object");
    VRK_MemoryIndication sender(_logger, plugin::nameSpace);
    _logger.info("Done creating MemoryIndication object");
    if (_eventSentAt.size() < _collection.size()) _eventSentAt.resize(_collection.size(), false);
    for (unsigned int i = 0; i < _collection.size(); ++i) {
        CmpiManagedInstance* instance = _collection.getManagedInstance(i);
        bool* eventSent = nullptr;
        if (failedElement(instance, eventSent) && eventSent && !*eventSent) {
            std::string text;
            if (auto* module = dynamic_cast<VRK_MemoryModule*>(instance)) {
                module->getElementName(text);
                sender.sendIndication(1, module->getPath().str(), text, ctx, module);
            } else if (auto* board = dynamic_cast<VRK_MemoryBoard*>(instance)) {
                board->getElementName(text);
                sender.sendIndication(2, board->getPath().str(), text, ctx, nullptr);
            }
            _eventSentAt[i] = true;
            *eventSent = true;
            continue;
        }
        auto* set = dynamic_cast<VRK_MemoryRedundancySet*>(instance);
        unsigned short status = 0;
        if (!set || set->redundancySetData.getRedundancyStatus(status) != 0 ||
            status == _lastRedundancyStatus)
            continue;
        std::string target, current, detail;
        if (status == fullyRedundant) {
            _lastRedundancyStatus = status;
            set->redundancySetData.getTargetConfiguration(detail);
            sender.sendIndication(4, set->getPath().str(), detail, ctx, nullptr);
        } else if (status == degradedRedundancy) {
            _lastRedundancyStatus = status;
            if (set->redundancySetData.getTargetConfiguration(target) == 0 &&
                set->redundancySetData.getCurrentConfiguration(current) == 0)
                detail = target + "/" + current;
            sender.sendIndication(3, set->getPath().str(), detail, ctx, nullptr);
        }
    }
    return 0;
}

}  // namespace VRK
