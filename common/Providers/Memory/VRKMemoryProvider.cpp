#include "VRKMemoryProvider.h"

#include <memory>

#include "MemoryBoardNumber.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryOsMemoryMRA.h"
#include "MemoryRedundancySetMRA.h"
#include "PluginGlobals.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"
#include "VRK_HostedMemoryCollection.h"
#include "VRK_HostedMemoryRedundancySet.h"
#include "VRK_MemberOfMemoryCollection.h"
#include "VRK_MemberOfMemoryRedundancySet.h"
#include "VRK_Memory.h"
#include "VRK_MemoryBoard.h"
#include "VRK_MemoryBoardInSlot.h"
#include "VRK_MemoryBoardSlot.h"
#include "VRK_MemoryBoardSlotElementLocation.h"
#include "VRK_MemoryBoardSlotLocation.h"
#include "VRK_MemoryCollection.h"
#include "VRK_MemoryIndication.h"
#include "VRK_MemoryModule.h"
#include "VRK_MemoryModuleInSlot.h"
#include "VRK_MemoryModuleOnBoard.h"
#include "VRK_MemoryModuleSlot.h"
#include "VRK_MemoryModuleSlotElementLocation.h"
#include "VRK_MemoryModuleSlotLocation.h"
#include "VRK_MemoryModuleSlotOnBoard.h"
#include "VRK_MemoryRedundancySet.h"
#include "VRK_RealizesMemoryModule.h"
#include "VRK_SystemMemory.h"
#include "VRK_SystemMemoryBoard.h"
#include "VRK_SystemMemoryBoardSlot.h"
#include "VRK_SystemMemoryModule.h"

namespace VRK {

namespace {
const int degraded = 3;
const int fullyRedundant = 2;
const int degradedRedundancy = 3;

// Walks a data adapter, each record read into a fresh object: assignment
// keeps the fields the source leaves unset, so reusing one object would
// carry one record's values into the next.
template <class Record, class Adapter, class Body>
void walk(Adapter& adapter, Logger& logger, Body body) {
    for (bool first = true;; first = false) {
        Record record(logger);
        if ((first ? adapter.getFirstData(false, record) : adapter.getNextData(false, record)) != 0) return;
        body(record);
    }
}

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
    VRKPhysloc::init(VRKPhysloc::PHYSLOC_BMC);
    memoryMRA_LoadMRI();
    _cmpiManagedInstanceFactory();
    _eventSentAt.assign(_collection.size(), false);
}

VRKMemoryProvider::~VRKMemoryProvider() {
    _logger.info("dxtor() unloading provider");
    // The instances (the collection's own data adapters among them) go
    // before the library they were built from.
    _collection.clear();
    memoryMRA_UnloadMRI();
    VRKPhysloc::close(VRKPhysloc::PHYSLOC_BMC);
}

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

void VRKMemoryProvider::logFactoryError(const char* message) {
    _logger.error("catch memory exception: %s", CmpiCpp::CmpiStatus(100, message).str().c_str());
}

void VRKMemoryProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string& ns = plugin::nameSpace;
    auto add = [&](CmpiManagedInstance* instance) {
        _collection.createInstance(instance);
        return instance->getPath();
    };
    try {
        MemoryOsMemoryMRA extents(_logger);
        MemoryBoardSlotMRA boards(_logger);
        MemoryRedundancySetMRA sets(_logger);
        CmpiCpp::CmpiObjectPath chassis = VRKUtil::getChassisPath();
        const CmpiCpp::CmpiObjectPath computerSystem = VRKUtil::getComputerSystemPath();

        std::vector<CmpiCpp::CmpiObjectPath> setPaths;
        walk<MemoryMRARedundancySetObject>(sets, _logger, [&](const MemoryMRARedundancySetObject& record) {
            setPaths.push_back(add(new VRK_MemoryRedundancySet(_logger, ns, 1, record)));
        });
        for (const CmpiCpp::CmpiObjectPath& set : setPaths)
            add(new VRK_HostedMemoryRedundancySet(_logger, ns, computerSystem, set));

        const CmpiCpp::CmpiObjectPath collection = add(new VRK_MemoryCollection(_logger, ns, 1));
        add(new VRK_HostedMemoryCollection(_logger, ns, computerSystem, collection));

        std::unique_ptr<CmpiCpp::CmpiObjectPath> memory;
        walk<MemoryMRAOsMemoryObject>(extents, _logger, [&](const MemoryMRAOsMemoryObject& record) {
            if (memory) {
                // Logged and skipped: the boards are still published.
                logFactoryError("VRKMemoryProvider: MemoryOsMemoryMRA returned more than 1 OsMem instance!");
                return;
            }
            memory.reset(new CmpiCpp::CmpiObjectPath(add(new VRK_Memory(_logger, ns, record))));
            add(new VRK_SystemMemory(_logger, ns, computerSystem, *memory));
        });

        walk<MemoryMRAMemBoardSlotObject>(boards, _logger, [&](const MemoryMRAMemBoardSlotObject& board) {
            try {
                _boardFactory(board, collection, setPaths, memory.get(), chassis);
            } catch (const CmpiCpp::CmpiStatus& status) {
                _logger.error("catch memory exception: %s", status.str().c_str());
            }
        });
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("catch memory exception: %s", status.str().c_str());
    } catch (...) {
        _logger.info("catch on ::memoryprovider\n");
    }
    _logger.info("_cmpiManagedInstanceFactory exit");
}

void VRKMemoryProvider::_boardFactory(const MemoryMRAMemBoardSlotObject& board,
                                      const CmpiCpp::CmpiObjectPath& collection,
                                      const std::vector<CmpiCpp::CmpiObjectPath>& sets,
                                      const CmpiCpp::CmpiObjectPath* memory,
                                      CmpiCpp::CmpiObjectPath& chassis) {
    const std::string& ns = plugin::nameSpace;
    auto add = [&](CmpiManagedInstance* instance) {
        _collection.createInstance(instance);
        return instance->getPath();
    };
    const bool partitionable = VRKPhysloc::isKorrowind();
    physloc_t slot = BMC_physloc_NULL;
    board.getSlotPhysLoc(slot);
    const int number = memory::boardNumber(slot, gIsObrientBladePair);

    const CmpiCpp::CmpiObjectPath boardSlot = add(new VRK_MemoryBoardSlot(_logger, ns, number, board));
    const CmpiCpp::CmpiObjectPath slotLocation =
        add(new VRK_MemoryBoardSlotLocation(_logger, ns, number, board));
    add(new VRK_MemoryBoardSlotElementLocation(_logger, ns, boardSlot, slotLocation));
    const CmpiCpp::CmpiObjectPath boardPath = add(new VRK_MemoryBoard(_logger, ns, number, board));
    add(new VRK_MemberOfMemoryCollection(_logger, ns, collection, boardPath));
    if (!sets.empty()) add(new VRK_MemberOfMemoryRedundancySet(_logger, ns, sets.front(), boardPath));
    if (partitionable) chassis = VRKUtil::getChassisPath(slot.byte[4]);
    add(new VRK_SystemMemoryBoard(_logger, ns, chassis, boardPath));
    if (slot.byte[3] != 0xFF) add(new VRK_SystemMemoryBoardSlot(_logger, ns, chassis, boardSlot));
    add(new VRK_MemoryBoardInSlot(_logger, ns, boardSlot, boardPath));

    for (std::size_t j = 0; j < board.memModuleSlots.size(); ++j) {
        const MemoryMRAMemModuleSlotObject& socket = board.memModuleSlots[j];
        const int position = static_cast<int>(j);
        physloc_t where = BMC_physloc_NULL;
        if (socket.getPhysLoc(where) != 0) {
            // Logged and skipped: the board's other sockets and the later
            // boards are still published.
            logFactoryError("VRKMemoryProvider: MemoryModuleSlot MRA failed to return physical location!");
            continue;
        }
        try {
            const CmpiCpp::CmpiObjectPath moduleSlot =
                add(new VRK_MemoryModuleSlot(_logger, ns, position, socket));
            const CmpiCpp::CmpiObjectPath location =
                add(new VRK_MemoryModuleSlotLocation(_logger, ns, position, socket));
            add(new VRK_MemoryModuleSlotElementLocation(_logger, ns, moduleSlot, location));
            add(new VRK_MemoryModuleSlotOnBoard(_logger, ns, boardPath, moduleSlot));
            bool populated = false;
            socket.isPopulated(populated);
            if (!populated) continue;
            const CmpiCpp::CmpiObjectPath module = add(new VRK_MemoryModule(_logger, ns, position, socket));
            add(new VRK_MemoryModuleOnBoard(_logger, ns, boardPath, module));
            // Without an extent there is nothing the module realizes.
            if (memory) add(new VRK_RealizesMemoryModule(_logger, ns, module, *memory));
            add(new VRK_MemberOfMemoryCollection(_logger, ns, collection, module));
            if (partitionable) chassis = VRKUtil::getChassisPath(where.byte[4]);
            add(new VRK_SystemMemoryModule(_logger, ns, chassis, module));
            add(new VRK_MemoryModuleInSlot(_logger, ns, moduleSlot, module));
        } catch (const CmpiCpp::CmpiStatus& status) {
            _logger.error("catch memory exception: %s", status.str().c_str());
        }
    }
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
    for (unsigned int i = 0; i < _collection.size(); ++i) {
        if (auto* collection = dynamic_cast<VRK_MemoryCollection*>(_collection.getManagedInstance(i)))
            VRKUtil::postStatus(_logger, ctx, collection->getInstance());
    }
    return 0;
}

std::set<std::string> VRKMemoryProvider::_sentPaths() {
    std::set<std::string> sent;
    for (unsigned int i = 0; i < _collection.size(); ++i) {
        bool* eventSent = nullptr;
        failedElement(_collection.getManagedInstance(i), eventSent);
        if (eventSent && *eventSent) sent.insert(_collection.getManagedInstance(i)->getPath().str());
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
