// The memory boards of the server and the DIMM sockets on each, built once
// in the constructor from the best source the machine offers:
// - the resilient-memory records when the ROM path works (RebuildListQRV);
// - else SMBIOS through the resilient-memory object's lookups on x86
//   machines (RebuildListNonQRVx86);
// - else SMBIOS merged with the BMC's FRU and cell data (RebuildListNonQRV,
//   then RebuildListBMC).
// The builds keep indexes into the board and socket lists (a pointer into
// a list is good only until the next element is added).
#pragma once

#include <memory>
#include <vector>

#include "AbstractMRADataObject.h"
#include "Logger.h"
#include "MemoryMRAMemBoardSlotObject.h"

class DmiMemoryDevice;
namespace VRK {
class PhyslocGuard;
}

class MemoryBoardSlotMRA {
public:
    explicit MemoryBoardSlotMRA(Logger& logger);
    ~MemoryBoardSlotMRA();
    MemoryBoardSlotMRA(const MemoryBoardSlotMRA&) = delete;
    MemoryBoardSlotMRA& operator=(const MemoryBoardSlotMRA&) = delete;

    // 0 with the first board (cursor 1), 2 for an empty list.
    int getFirstData(bool, MemoryMRAMemBoardSlotObject& out);
    // 0 with the board at the cursor, 2 past the end.
    int getNextData(bool, MemoryMRAMemBoardSlotObject& out);
    unsigned int GetCount() const { return static_cast<unsigned int>(_memBoardSlots.size()); }
    MemoryMRAMemBoardSlotObject& operator[](unsigned int i) { return _memBoardSlots[i]; }
    int commitSet(AbstractMRADataObject&) { return 0; }

    bool RebuildList();
    bool RebuildListQRV();
    bool RebuildListNonQRVx86();
    bool RebuildListNonQRV();
    bool RebuildListBMC();

    MemoryMRAMemBoardSlotObject* _addMemoryBoard(physloc_t slot, bool hostingBoard,
                                                 unsigned short healthState,
                                                 const std::vector<unsigned short>& operationalStatus,
                                                 const std::vector<std::string>& statusDescriptions);
    bool _getBoardPtr(physloc_t location, MemoryMRAMemBoardSlotObject** out);

private:
    void startList();
    bool finishList();
    // The index of the first board at the location (as kind 0xA), or -1.
    int boardIndex(const physloc_t& location) const;
    // The index of the board added.
    int addBoard(const physloc_t& slot, bool hostingBoard);
    void addBladeOrCabinetToAll(bool isBlade, unsigned char number);
    // The slot location of board 0; BMC_physloc_NULL when it has none.
    physloc_t firstBoardLocation() const;

    // The steps of the BMC merge (RebuildListBMC).  A group is a run of DIMM
    // FRUs of one board: its location (kind 0xA, no socket), its DIMM count
    // and the sum of their sizes.
    struct FruGroup {
        physloc_t location;
        int dimms;
        unsigned long long sizeMB;
    };
    void mergeCells(BMC_handle& handle);
    void mergeCell(const BMC_CellInfo& cell);
    // What the entry adds to its board's memory (0 when nothing).
    int mergeCellDimm(MemoryMRAMemBoardSlotObject& board, const BMC_CellInfo& cell, const BMC_CellDimm& dimm);
    void mergeFrus(BMC_handle& handle, bool smbiosBoards);
    // The board of the riser (the current board), or `current` when its FRU
    // cannot be read.
    int mergeRiser(BMC_handle& handle, const BMC_SDR& record, int current);
    // The board of the group the record starts.
    int startFruGroup(const BMC_handle& handle, const BMC_SDR& record, FruGroup& group);
    void mergeDimmFru(BMC_handle& handle, const BMC_SDR& record, int current, bool smbiosBoards,
                      FruGroup& group);
    // The last group's totals go to the board it completes.
    void applyFruGroup(const FruGroup& group);

    // The location service's BMC reference, held while the list lives.
    std::unique_ptr<VRK::PhyslocGuard> _physloc;
    Logger _logger;
    std::vector<MemoryMRAMemBoardSlotObject> _memBoardSlots;
    unsigned int _cursor = 0;
    bool _built = false;
};

// Places a socket and its board from a device locator text of the formats
// "DIMM %02X", "Board %d, DIMM %02X", "BOARD %d, DIMM %02X", "CPU %d, Riser
// %d, Slot %03X", "Riser %d, CPU %d,Slot %03X", "Blade %d, CPU %d, Slot
// %03X" and "Cell %d Dimm %02X" (this one with the bank locator read as
// "%X"); the board counter is the board when the text names none.  True
// when the socket location is set.
bool parseDimmLocator(unsigned short boardCounter, const DmiMemoryDevice* device, physloc_t* socket,
                      physloc_t* board);

// The x86 build's counting and numbering (by the resilient-memory object's
// SMBIOS lookups).
void _getMemBoardAndDimmCount(unsigned int& boards, unsigned int& dimmsPerBoard);
void _getBoardAndDimmNumber(const DmiMemoryDevice* device, int& board, int& dimm, Logger& logger);
