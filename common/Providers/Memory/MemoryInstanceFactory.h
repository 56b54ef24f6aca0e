// The memory plug-in's instance factory: every instance and association of
// the plug-in made from the records of the three data adapters, added to the
// provider's collection in this order: the redundancy sets and their hosting
// associations, the memory collection and its hosting association, the
// memory extent, then per board its slot, slot location, board and their
// associations, and per socket of the board its slot, location, module and
// theirs.
//
// An adapter is anything with getFirstData and getNextData (bool, record&)
// answering 0 while it delivers a record: the provider passes the memory
// data library's adapters.  An item that cannot be published is logged
// ("catch memory exception: ...") and skipped, and the rest is still made: a
// second memory extent, a socket without a location, a board whose
// instances fail.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"
#include "MemoryMRAMemBoardSlotObject.h"
#include "MemoryMRAOsMemoryObject.h"
#include "MemoryMRARedundancySetObject.h"

namespace VRK {
namespace memory {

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

class InstanceFactory {
public:
    InstanceFactory(Logger& logger, const std::string& nameSpace, CmpiManagedInstanceCollection& collection);

    template <class Extents, class Boards, class Sets>
    void fill(Extents& extents, Boards& boards, Sets& sets) {
        walk<MemoryMRARedundancySetObject>(
            sets, _logger, [&](const MemoryMRARedundancySetObject& record) { addSet(record); });
        addSetHosts();
        addCollection();
        walk<MemoryMRAOsMemoryObject>(extents, _logger,
                                      [&](const MemoryMRAOsMemoryObject& record) { addExtent(record); });
        walk<MemoryMRAMemBoardSlotObject>(boards, _logger,
                                          [&](const MemoryMRAMemBoardSlotObject& board) { addBoard(board); });
    }

private:
    CmpiCpp::CmpiObjectPath add(CmpiManagedInstance* instance);
    // The error line of an item that is skipped.
    void logSkipped(const char* message);
    void addSet(const MemoryMRARedundancySetObject& record);
    void addSetHosts();
    void addCollection();
    void addExtent(const MemoryMRAOsMemoryObject& record);
    void addBoard(const MemoryMRAMemBoardSlotObject& board);
    void addSockets(const MemoryMRAMemBoardSlotObject& board, const std::string& boardName,
                    const CmpiCpp::CmpiObjectPath& boardPath);
    static std::string boardIfTaken(std::set<int>& positions, int position, const std::string& boardName);

    Logger& _logger;
    const std::string _nameSpace;
    CmpiManagedInstanceCollection& _collection;
    const bool _partitionable;
    const CmpiCpp::CmpiObjectPath _computerSystem;
    // The chassis of the boards and modules; on the partitionable platform
    // it follows the cell of the last board or module made.
    CmpiCpp::CmpiObjectPath _chassis;
    std::vector<CmpiCpp::CmpiObjectPath> _sets;
    std::unique_ptr<CmpiCpp::CmpiObjectPath> _memoryCollection;
    std::unique_ptr<CmpiCpp::CmpiObjectPath> _extent;
    // The socket positions of the module slots and of the modules made so far.
    std::set<int> _slotPositions, _modulePositions;
    // The numbers of the boards walked so far, and how many they are.
    std::set<int> _boardNumbers;
    int _boards = 0;
};

}  // namespace memory
}  // namespace VRK
