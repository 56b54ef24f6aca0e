/*
 * Builds the memory instances and the associations between them from MRA records, and puts each
 * into one managed collection. Paths returned by earlier calls are kept as members and become the
 * ends of later associations, so call order matters: sets, the memory collection and the extent go
 * in before the boards. addBoard() requires the memory collection, whereas a missing set or extent
 * only leaves out the associations that need it. Each board then adds its own sockets and modules,
 * and a CmpiStatus thrown on the way is logged there, so the remaining ones still follow.
 */
#include "MemoryInstanceFactory.h"

#include "MemoryBoardNumber.h"
#include "MemoryMRA.h"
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
namespace memory {

InstanceFactory::InstanceFactory(Logger& logger, const std::string& nameSpace,
                                 CmpiManagedInstanceCollection& collection)
    : _logger(logger),
      _nameSpace(nameSpace),
      _collection(collection),
      _partitionable(VRKPhysloc::isKorrowind()),
      _computerSystem(VRKUtil::getComputerSystemPath()),
      _chassis(VRKUtil::getChassisPath()) {}

// The collection receives the raw pointer and nothing here deletes it. The path is read after the
// hand-over, so the collection must keep the instance alive at least that long.
CmpiCpp::CmpiObjectPath InstanceFactory::add(CmpiManagedInstance* instance) {
    _collection.createInstance(instance);
    return instance->getPath();
}

void InstanceFactory::logSkipped(const char* message) {
    // The status is built only for its text and is not thrown; the line gets the same prefix as
    // those from the catch blocks.
    _logger.error("catch memory exception: %s", CmpiCpp::CmpiStatus(100, message).str().c_str());
}

void InstanceFactory::addSet(const MemoryMRARedundancySetObject& record) {
    // Paths stay in order of arrival, and the first one is the set that boards join.
    _sets.push_back(add(new VRK_MemoryRedundancySet(_logger, _nameSpace, 1, record)));
}

void InstanceFactory::addSetHosts() {
    for (const CmpiCpp::CmpiObjectPath& set : _sets)
        add(new VRK_HostedMemoryRedundancySet(_logger, _nameSpace, _computerSystem, set));
}

void InstanceFactory::addCollection() {
    // addBoard() and addSockets() dereference this path without a check, so this must run before
    // any board is added.
    _memoryCollection.reset(
        new CmpiCpp::CmpiObjectPath(add(new VRK_MemoryCollection(_logger, _nameSpace, 1))));
    add(new VRK_HostedMemoryCollection(_logger, _nameSpace, _computerSystem, *_memoryCollection));
}

void InstanceFactory::addExtent(const MemoryMRAOsMemoryObject& record) {
    // The first record wins; a later one leaves the stored path alone, so modules keep pointing at
    // the first extent.
    if (_extent) {
        // Logged and skipped: the boards are still published.
        logSkipped("VRKMemoryProvider: MemoryOsMemoryMRA returned more than 1 OsMem instance!");
        return;
    }
    _extent.reset(new CmpiCpp::CmpiObjectPath(add(new VRK_Memory(_logger, _nameSpace, record))));
    add(new VRK_SystemMemory(_logger, _nameSpace, _computerSystem, *_extent));
}

void InstanceFactory::addBoard(const MemoryMRAMemBoardSlotObject& board) {
    try {
        // Starting from the null location gives the number below defined bytes even if the call
        // writes nothing.
        physloc_t slot = BMC_physloc_NULL;
        board.getSlotPhysLoc(slot);
        // With bytes 3, 4 and 7 at 2, 1 and 0xFF the number is 2 + 10 + 0 = 12, or 2 on the blade
        // pair.
        const int number = boardNumber(slot, gIsObrientBladePair);
        // A board of a number an earlier board has (two groups of devices
        // that begin with one processor's, two boards without a location)
        // would share that board's keys: its own end in its place in the
        // list of boards.
        const int place = ++_boards;
        // insert() tests and records the number in one step. Boards numbered 1, 2, 1 get the ends
        // "", "" and "-Entry3"; the place counts every board, not just the repeats.
        const std::string tagEnd =
            _boardNumbers.insert(number).second ? std::string() : "-Entry" + std::to_string(place);

        const CmpiCpp::CmpiObjectPath boardSlot =
            add(new VRK_MemoryBoardSlot(_logger, _nameSpace, number, board, tagEnd));
        const CmpiCpp::CmpiObjectPath slotLocation =
            add(new VRK_MemoryBoardSlotLocation(_logger, _nameSpace, number, board, tagEnd));
        add(new VRK_MemoryBoardSlotElementLocation(_logger, _nameSpace, boardSlot, slotLocation));
        const CmpiCpp::CmpiObjectPath boardPath =
            add(new VRK_MemoryBoard(_logger, _nameSpace, number, board, tagEnd));
        add(new VRK_MemberOfMemoryCollection(_logger, _nameSpace, *_memoryCollection, boardPath));
        // With several sets, boards become members of the first only.
        if (!_sets.empty())
            add(new VRK_MemberOfMemoryRedundancySet(_logger, _nameSpace, _sets.front(), boardPath));
        // On partitionable systems the cell byte selects the chassis. The member is overwritten,
        // so it keeps the last board's or module's chassis until the next one replaces it.
        if (_partitionable) _chassis = VRKUtil::getChassisPath(slot.byte[4]);
        add(new VRK_SystemMemoryBoard(_logger, _nameSpace, _chassis, boardPath));
        // A slot without a board byte gets no link to the chassis, although its board has just
        // been given one.
        if (slot.byte[3] != 0xFF)
            add(new VRK_SystemMemoryBoardSlot(_logger, _nameSpace, _chassis, boardSlot));
        add(new VRK_MemoryBoardInSlot(_logger, _nameSpace, boardSlot, boardPath));
        // Sockets come last because they need the board's path. The name includes the tag end, for
        // example "1-Entry3", so boards sharing a number still differ.
        addSockets(board, std::to_string(number) + tagEnd, boardPath);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("catch memory exception: %s", status.str().c_str());
    }
}

// The board of a socket or module is named in its Tag's fallback when an
// earlier one of its class has the same position.
std::string InstanceFactory::boardIfTaken(std::set<int>& positions, int position,
                                          const std::string& boardName) {
    // Positions restart at 0 on each board. For boards "1" and "2", socket 0 of the first yields
    // an empty string and socket 0 of the second yields "2".
    return positions.insert(position).second ? std::string() : boardName;
}

void InstanceFactory::addSockets(const MemoryMRAMemBoardSlotObject& board, const std::string& boardName,
                                 const CmpiCpp::CmpiObjectPath& boardPath) {
    for (std::size_t j = 0; j < board.memModuleSlots.size(); ++j) {
        const MemoryMRAMemModuleSlotObject& socket = board.memModuleSlots[j];
        // The position is the index in the board's list, so a skipped socket still uses up its
        // number: if socket 1 fails, the next is still 2.
        const int position = static_cast<int>(j);
        physloc_t where = BMC_physloc_NULL;
        if (socket.getPhysLoc(where) != 0) {
            // Logged and skipped: the board's other sockets and the later
            // boards are still published.
            logSkipped("VRKMemoryProvider: MemoryModuleSlot MRA failed to return physical location!");
            continue;
        }
        // The try is per socket: a throw drops the rest of this socket's instances, those already
        // added stay, and the loop goes on.
        try {
            const CmpiCpp::CmpiObjectPath moduleSlot = add(new VRK_MemoryModuleSlot(
                _logger, _nameSpace, position, socket, boardIfTaken(_slotPositions, position, boardName)));
            const CmpiCpp::CmpiObjectPath location =
                add(new VRK_MemoryModuleSlotLocation(_logger, _nameSpace, position, socket));
            add(new VRK_MemoryModuleSlotElementLocation(_logger, _nameSpace, moduleSlot, location));
            add(new VRK_MemoryModuleSlotOnBoard(_logger, _nameSpace, boardPath, moduleSlot));
            bool populated = false;
            socket.isPopulated(populated);
            // An empty socket keeps its slot, location and board link, but gets no module. The
            // flag starts false, so a call that leaves it untouched counts as empty.
            if (!populated) continue;
            // Modules have their own position set because empty sockets take slot positions only.
            // If socket 0 is empty on board "1" and filled on board "2", the second slot is passed
            // "2" but its module an empty string.
            const CmpiCpp::CmpiObjectPath module = add(new VRK_MemoryModule(
                _logger, _nameSpace, position, socket, boardIfTaken(_modulePositions, position, boardName)));
            add(new VRK_MemoryModuleOnBoard(_logger, _nameSpace, boardPath, module));
            // Without an extent there is nothing the module realizes.
            if (_extent) add(new VRK_RealizesMemoryModule(_logger, _nameSpace, module, *_extent));
            add(new VRK_MemberOfMemoryCollection(_logger, _nameSpace, *_memoryCollection, module));
            // The module's own location selects the chassis here, not its board's.
            if (_partitionable) _chassis = VRKUtil::getChassisPath(where.byte[4]);
            add(new VRK_SystemMemoryModule(_logger, _nameSpace, _chassis, module));
            add(new VRK_MemoryModuleInSlot(_logger, _nameSpace, moduleSlot, module));
        } catch (const CmpiCpp::CmpiStatus& status) {
            _logger.error("catch memory exception: %s", status.str().c_str());
        }
    }
}

}  // namespace memory
}  // namespace VRK
