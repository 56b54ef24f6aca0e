// The board list merged with what the BMC knows: the cells of the
// partition on a cell-based server, else the FRU records of memory risers
// and DIMMs.
#include <cstring>

#include "MemoryBmcRecords.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryMRATables.h"
#include "VRKPhysloc.h"

using namespace memmra;

namespace {

std::string hwLocation(const physloc_t& l) { return VRK::VRKPhysloc::physlocToHWLocation(l); }

// A FRU record read and released on every path.
class FruRecord {
public:
    // The record is cleared first because the destructor frees it even after a failed read, and
    // must then find null members instead of stack garbage.
    FruRecord(BMC_handle* handle, const BMC_SDR& record) {
        std::memset(&fru, 0, sizeof fru);
        rc = BMC_FRU_read(handle, &record, kWholeFru, &fru);
    }
    ~FruRecord() { BMC_FRU_free(&fru); }
    // A copy would hold the same pointers, and both destructors would free them.
    FruRecord(const FruRecord&) = delete;
    FruRecord& operator=(const FruRecord&) = delete;

    // Filled, possibly with an error (read anyway).
    bool filled() const { return rc == 0 || rc == BMC_E_FRU_PARTIAL; }

    BMC_FRU fru;
    // Kept so that mergeDimmFru can tell a partial read from a complete one.
    int rc;
};

// A DIMM FRU's SPD image decoded; all empty or 0 for an SPD kind neither
// decoder reads.
struct DecodedSpd {
    unsigned char memoryType = 0;
    std::string partNumber, serialNumber;
    int accessTime = 0, frequency = 0;
    unsigned long long sizeMB = 0;
    unsigned short dataWidth = 0;
};

DecodedSpd decode(const BMC_FRU& fru) {
    DecodedSpd d;
    if (fru.spdKind == kSpdSdram)
        memoryMRA_decodeSPD(fru, d.memoryType, d.partNumber, d.serialNumber, d.accessTime, d.frequency,
                            d.sizeMB, d.dataWidth);
    else if (fru.spdKind == kSpdDdr3)
        memoryMRA_decodeDDR3SPD(fru, d.memoryType, d.partNumber, d.serialNumber, d.accessTime, d.frequency,
                                d.sizeMB, d.dataWidth);
    return d;
}

// Sets a socket field from the FRU when it decoded to something; else the
// field keeps what SMBIOS gave, and that is logged.
template <class Set>
void overwrite(Logger& logger, bool decoded, const char* field, Set set) {
    if (decoded)
        set();
    else
        logger.info("Not overwriting SMBIOS %s with dodgy FRU data", field);
}

// What the FRU gives a socket: only what decoded to a text or a number;
// the size, width and label only where SMBIOS made no boards.
void fillFromFru(Logger& logger, MemoryMRAMemModuleSlotObject& socket, const DecodedSpd& d, const char* name,
                 bool smbiosBoards) {
    overwrite(logger, !d.partNumber.empty(), "PartNumber", [&] { socket.setPartNumber(d.partNumber); });
    overwrite(logger, d.memoryType != 0, "MemoryType", [&] { socket.setMemoryType(d.memoryType); });
    overwrite(logger, !d.serialNumber.empty(), "SerialNumber",
              [&] { socket.setSerialNumber(d.serialNumber); });
    // With boards from SMBIOS, their capacity, width and label stand. The decoded size still
    // counts, since mergeDimmFru adds it to the group's total before this call.
    if (smbiosBoards) return;
    overwrite(logger, d.sizeMB != 0, "Capacity", [&] { socket.setCapacity(d.sizeMB); });
    overwrite(logger, d.dataWidth != 0, "TotalWidth", [&] { socket.setTotalWidth(d.dataWidth); });
    socket.setBankLabel(name);
}

}  // namespace

bool MemoryBoardSlotMRA::RebuildListBMC() {
    _logger.info("Entering RebuildList (BMC)");
    // Must be read before the merge, which can itself add boards to an empty list.
    const bool smbiosBoards = !_memBoardSlots.empty();
    _logger.info(smbiosBoards ? "built from SMBIOS and FRUs" : "built from FRUs");
    if (memoryMRA_holdBMC() != 0) {
        _logger.error("Can't initialize BMC.\tTry /etc/init.d/qzmgmtbase reconfigure");
        return false;
    }
    // The merge can change the list, so reading restarts at the first board.
    _cursor = 0;
    BMC_handle& handle = *memoryMRA_bmcHandle();
    if (isCellBased(handle))
        mergeCells(handle);
    else
        mergeFrus(handle, smbiosBoards);
    return true;
}

// ---- cells ------------------------------------------------------------------

void MemoryBoardSlotMRA::mergeCells(BMC_handle& handle) {
    unsigned char* group = memoryMRA_groupProperty();
    const int rc = BMC_property_get(&handle, handle.groupAPropertyId, 0, 0, kGroupPropertySize, group);
    if (rc != 0) _logger.error("Can't get Group A: %s", BMC_strerror(rc));
    for (int c = 0; c < BMC_CELL_MAX; ++c) {
        const BMC_CellInfo* cell = nullptr;
        // The partition test comes first, so cells of other partitions are never asked for. With
        // partition 2, a group byte of 0x42 matches, as 0x42 & 0x3F is 2.
        if (!cellInPartition(group, c, handle.partitionNumber) || BMC_CellInfo_get(&handle, c, &cell) != 0 ||
            !cell)
            continue;
        mergeCell(*cell);
    }
}

void MemoryBoardSlotMRA::mergeCell(const BMC_CellInfo& cell) {
    // A copy, because mergeCellDimm later derives the socket locations from the cell's own
    // unchanged location.
    physloc_t boardLocation = cell.physloc;
    boardLocation.byte[kKindByte] = kBoardSlotLocation;
    // Boards from SMBIOS may carry no cabinet number. The first board stands for all of them, and
    // the number is filled in before the lookup, which could otherwise miss the board and add it a
    // second time.
    if (!_memBoardSlots.empty() && firstBoardLocation().byte[kCabinetByte] == kUnused)
        addBladeOrCabinetToAll(false, cell.physloc.byte[kCabinetByte]);
    int current = boardIndex(boardLocation);
    if (current < 0) {
        _logger.warn("FRUs reported additional memory board (%s). SMBIOS only reported %d memory board(s)",
                     hwLocation(boardLocation).c_str(), static_cast<int>(_memBoardSlots.size()));
        current = addBoard(boardLocation, true);
    }
    // Only sockets are added from here on: the reference stays good.
    MemoryMRAMemBoardSlotObject& board = _memBoardSlots[static_cast<std::size_t>(current)];
    int sum = 0;
    // The count comes from the BMC; capping it keeps the index inside the dimms array.
    const uint32_t entries = cell.nDimms < BMC_CELL_DIMM_MAX ? cell.nDimms : BMC_CELL_DIMM_MAX;
    for (uint32_t i = 0; i < entries; ++i) sum += mergeCellDimm(board, cell, cell.dimms[i]);
    // The sum replaces what SMBIOS gave. Unused entries, entries in the uncounted state and those
    // with an impossible size add 0 to it.
    board.setAvailableMemory(sum);
    board.setTotalMemory(sum);
}

int MemoryBoardSlotMRA::mergeCellDimm(MemoryMRAMemBoardSlotObject& board, const BMC_CellInfo& cell,
                                      const BMC_CellDimm& dimm) {
    if (dimm.presence == kCellDimmUnused) return 0;
    const int cellNumber = cell.physloc.byte[kBladeOrCellByte];
    physloc_t socket = cell.physloc;
    socket.byte[kKindByte] = kSocketLocation;
    socket.byte[kSocketByte] = dimm.socketId;
    char label[32];
    std::snprintf(label, sizeof label, "Cell %d: DIMM %02X", cellNumber, dimm.socketId);
    MemoryMRAMemModuleSlotObject* s = nullptr;
    // The socket is looked up or added before the state and size are checked, so a DIMM that does
    // not count still shows up as a socket, with the values it already had or with size 0.
    if (!board._getDIMMSocketPtr(socket, &s)) {
        _logger.warn("Found DIMM FRU at %s which did not match any of the %d DIMMs SMBIOS reported.",
                     locationText(socket).c_str(), static_cast<int>(board.memModuleSlots.size()));
        s = board._addMemoryModule(socket, label, 0, 0, 0, 0, 0, "", "", "", kHealthOk, kStatusOk,
                                   kModuleStatusOk);
    }
    if (dimm.state == kCellDimmNotCounted) return 0;
    if (dimm.sizeExponent >= kCellDimmExponentLimit) {
        _logger.warn("Cell %d DIMM %02X reports a size of 2 to the %d; not counted", cellNumber,
                     dimm.socketId, dimm.sizeExponent);
        return 0;
    }
    // The size is stored as a power of two: exponent 11 gives 2048. The check above keeps the
    // shift within a signed int.
    const int size = 1 << dimm.sizeExponent;
    s->setMemoryType(kCellDimmMemoryType);
    s->setCapacity(static_cast<unsigned long long>(size));
    s->setManufacturer(kCellDimmManufacturer);
    return size;
}

// ---- risers and DIMMs ------------------------------------------------------------

void MemoryBoardSlotMRA::mergeFrus(BMC_handle& handle, bool smbiosBoards) {
    // Walks the records in their given order, which matters: a riser sets the current board, and
    // the DIMM records after it go there until one with another blade or board byte starts a new
    // group.
    const bool is8202 = isProduct8202(handle);
    FruGroup group{BMC_physloc_NULL, 0, 0};
    int current = -1;
    for (uint32_t i = 0; i < handle.nSDRs && handle.sdrs; ++i) {
        const BMC_SDR& r = handle.sdrs[i];
        // A riser changes only the current board, not the group, so the running DIMM count and
        // size go on.
        if (locatesFru(r, kMemoryRiserEntity)) {
            current = mergeRiser(handle, r, current);
            continue;
        }
        if (!locatesFru(r, kDimmEntity)) continue;
        // On the 8202 startFruGroup stores kUnused as the group's board byte. Comparing it there
        // would make DIMMs with a board byte of their own start a new group each time and reset
        // the totals.
        const bool otherBoard = r.physloc.byte[kBoardByte] != group.location.byte[kBoardByte] && !is8202;
        if (r.physloc.byte[kBladeOrCellByte] != group.location.byte[kBladeOrCellByte] || otherBoard)
            current = startFruGroup(handle, r, group);
        mergeDimmFru(handle, r, current, smbiosBoards, group);
    }
    applyFruGroup(group);
}

// Returns the index of the board that the following DIMM records belong to. A riser that can't be
// read leaves the current board as it was.
int MemoryBoardSlotMRA::mergeRiser(BMC_handle& handle, const BMC_SDR& record, int current) {
    {
        FruRecord fru(&handle, record);
        if (!fru.filled()) return current;
        // An empty product name is only logged; the board is still found or added from the
        // record's location. A type/length byte of 0xC0, for example, has length 0.
        if ((fru.fru.productNameTypeLength & kProductNameLengthMask) == 0)
            _logger.warn(
                "Unable to read (%s) Memory Riser FRU product name to determine number of DIMM sockets.",
                record.name);
    }
    const physloc_t boardLocation = withKind(record.physloc, kBoardSlotKind);
    int board = boardIndex(boardLocation);
    if (board < 0) {
        _logger.warn("FRUs reported additional memory board (%s). SMBIOS only reported %d memory board(s)",
                     hwLocation(record.physloc).c_str(), static_cast<int>(_memBoardSlots.size()));
        board = addBoard(boardLocation, true);
    }
    // A board byte in use means the memory sits on a board of its own, so the board is not the
    // hosting one, even if addBoard has just marked it so.
    if (boardLocation.byte[kBoardByte] != kUnused && !isProduct8202(handle))
        _memBoardSlots[static_cast<std::size_t>(board)].setHostingBoard(false);
    return board;
}

int MemoryBoardSlotMRA::startFruGroup(const BMC_handle& handle, const BMC_SDR& record, FruGroup& group) {
    const bool is8202 = isProduct8202(handle);
    physloc_t next = record.physloc;
    // Without its socket bytes the DIMM's location becomes that of its board, which boardIndex can
    // compare.
    next.byte[kSocketLowByte] = next.byte[kSocketByte] = kUnused;
    next = withKind(next, kBoardSlotKind);
    if (is8202) next.byte[kBoardByte] = kUnused;
    // As with the cabinet in mergeCell, a blade number missing from the SMBIOS boards is filled in
    // before the lookup so that they can match.
    if (handle.blade && !is8202 && !_memBoardSlots.empty() &&
        firstBoardLocation().byte[kBladeOrCellByte] == kUnused)
        addBladeOrCabinetToAll(true, next.byte[kBladeOrCellByte]);
    int board = boardIndex(next);
    if (board < 0) {
        _logger.warn(
            "Found new Memory Board FRU at %s which did not match any of the %d SMBIOS reported memory board(s)",
            hwLocation(next).c_str(), static_cast<int>(_memBoardSlots.size()));
        board = addBoard(next, true);
    }
    // Count and size restart at zero; the caller's mergeDimmFru then adds the DIMM that opened the
    // group.
    group = FruGroup{next, 0, 0};
    return board;
}

void MemoryBoardSlotMRA::mergeDimmFru(BMC_handle& handle, const BMC_SDR& record, int current,
                                      bool smbiosBoards, FruGroup& group) {
    // Counted before the read, so a DIMM whose FRU can't be read still counts as a found one in
    // applyFruGroup.
    ++group.dimms;
    FruRecord fru(&handle, record);
    if (!fru.filled()) return;
    if (fru.rc == BMC_E_FRU_PARTIAL)
        _logger.error("Attempting to parse FRU %s despite error (%s). Memory module info may be incorrect",
                      record.name, BMC_strerror(fru.rc));
    // A first DIMM whose blade and board bytes equal those of the empty starting group opens no
    // group, so without a riser there is still no board. Cast to size_t, -1 would index far
    // outside the list.
    if (current < 0) {
        _logger.warn("DIMM FRU %s has no memory board to be placed on; skipped", record.name);
        return;
    }
    MemoryMRAMemBoardSlotObject& board = _memBoardSlots[static_cast<std::size_t>(current)];
    MemoryMRAMemModuleSlotObject* s = nullptr;
    if (!board._getDIMMSocketPtr(withKind(record.physloc, kSocketKind), &s)) {
        _logger.warn("Found DIMM FRU at %s which did not match any of the %d DIMMs SMBIOS reported.",
                     hwLocation(record.physloc).c_str(), static_cast<int>(board.memModuleSlots.size()));
        s = board._addMemoryModule(record.physloc, record.name, 0, 0, kFormFactorDimm, 0, 0, "", "", "",
                                   kHealthOk, kStatusOk, kModuleStatusOk);
    }
    const DecodedSpd d = decode(fru.fru);
    // Speeds are written for this SPD kind alone; with any other the socket keeps the ones it has.
    if (fru.fru.spdKind == kSpdSdram) {
        s->setSpeed(static_cast<unsigned int>(d.accessTime));
        s->setMaxMemSpeed(static_cast<unsigned int>(d.frequency));
    }
    // An SPD kind that decode() does not read adds 0.
    group.sizeMB += d.sizeMB;
    fillFromFru(_logger, *s, d, record.name, smbiosBoards);
}

void MemoryBoardSlotMRA::applyFruGroup(const FruGroup& group) {
    if (group.dimms < 1) return;
    // Only the last group's totals reach a board: the first board whose
    // location, completed from the group's, is the group's.
    for (MemoryMRAMemBoardSlotObject& board : _memBoardSlots) {
        physloc_t l;
        if (board.getSlotPhysLoc(l) != 0) continue;
        // Works on a copy, so boards that don't match keep their location. A board with blade
        // unused and board byte 1, against a group at blade 3, board 1, is completed to blade 3,
        // matches, and is stored that way below.
        for (std::size_t b : {kBladeOrCellByte, kBoardByte})
            if (l.byte[b] == kUnused && group.location.byte[b] != kUnused) l.byte[b] = group.location.byte[b];
        if (!sameLocation(l, group.location)) continue;
        board.setSlotPhysLoc(l);
        // Fewer DIMMs than sockets is normal, as sockets can be empty, so this is only
        // information.
        if (group.dimms < static_cast<int>(board.memModuleSlots.size()))
            _logger.info("SMBIOS reported %d sockets per board, but FRUs verified %d.",
                         static_cast<int>(board.memModuleSlots.size()), group.dimms);
        board.setAvailableMemory(static_cast<int>(group.sizeMB));
        board.setTotalMemory(static_cast<int>(group.sizeMB));
        // Settles the flag from the group, over whatever addBoard or mergeRiser set: a location
        // without a board number means the memory is on the hosting board.
        board.setHostingBoard(group.location.byte[kBoardByte] == kUnused);
        return;
    }
    _logger.warn(
        "found FRU or Memory Board at %s\nwhich did not match any of the %d SMBIOS reported memory board(s)",
        hwLocation(group.location).c_str(), static_cast<int>(_memBoardSlots.size()));
}
