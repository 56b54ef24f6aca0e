// The board list merged with what the BMC knows: the cells of the
// partition on a cell-based server, else the FRU records of memory risers
// and DIMMs.
#include <cstring>

#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryMRATables.h"
#include "VRKPhysloc.h"

namespace {


constexpr uint8_t kFruLocator = 0x11;
constexpr uint8_t kMemoryDevice = 0x20;
constexpr uint8_t kMemoryRiser = 0x08;

std::string hwLocation(const physloc_t& l) { return VRK::VRKPhysloc::physlocToHWLocation(l); }

// A FRU record read and released on every path.
class FruRecord {
public:
    FruRecord(BMC_handle* handle, const BMC_SDR& record) {
        std::memset(&fru, 0, sizeof fru);
        rc = BMC_FRU_read(handle, &record, 255, &fru);
    }
    ~FruRecord() { BMC_FRU_free(&fru); }
    FruRecord(const FruRecord&) = delete;
    FruRecord& operator=(const FruRecord&) = delete;

    BMC_FRU fru;
    int rc;
};

}  // namespace

bool MemoryBoardSlotMRA::RebuildListBMC() {
    _logger.info("Entering RebuildList (BMC)");
    const bool smbiosBoards = !_memBoardSlots.empty();
    _logger.info(smbiosBoards ? "built from SMBIOS and FRUs" : "built from FRUs");
    if (memoryMRA_holdBMC() != 0) {
        _logger.error("Can't initialize BMC.\tTry /etc/init.d/qzmgmtbase reconfigure");
        return false;
    }
    _cursor = 0;
    BMC_handle* h = memoryMRA_bmcHandle();
    int current = -1;
    auto boardCount = [&] { return static_cast<int>(_memBoardSlots.size()); };

    // ---- cells ------------------------------------------------------------------
    if (h->interfaceType == 11 && (h->productId == 0x1000 || h->productId == 0x1001)) {
        unsigned char* group = memoryMRA_groupProperty();
        const int rc = BMC_property_get(h, h->groupAPropertyId, 0, 0, kGroupPropertySize, group);
        if (rc != 0) _logger.error("Can't get Group A: %s", BMC_strerror(rc));
        for (int c = 0; c < BMC_CELL_MAX; ++c) {
            const BMC_CellInfo* cell = nullptr;
            if ((group[80 + c] & 0x3F) != h->partitionNumber || BMC_CellInfo_get(h, c, &cell) != 0 || !cell) continue;
            int sum = 0;
            physloc_t boardLocation = cell->physloc;
            boardLocation.byte[0] = 0x7A;
            if (!_memBoardSlots.empty() && firstBoardLocation().byte[7] == 0xFF)
                addBladeOrCabinetToAll(false, cell->physloc.byte[7]);
            current = boardIndex(boardLocation);
            if (current < 0) {
                _logger.warn("FRUs reported additional memory board (%s). SMBIOS only reported %d memory board(s)",
                             hwLocation(boardLocation).c_str(), boardCount());
                current = addBoard(boardLocation, true);
            }
            MemoryMRAMemBoardSlotObject& board = _memBoardSlots[static_cast<std::size_t>(current)];
            const uint32_t entries = cell->nDimms < BMC_CELL_DIMM_MAX ? cell->nDimms : BMC_CELL_DIMM_MAX;
            for (uint32_t i = 0; i < entries; ++i) {
                const BMC_CellDimm& d = cell->dimms[i];
                if (d.presence == 0xFF) continue;
                physloc_t socket = cell->physloc;
                socket.byte[0] = 0x79;
                socket.byte[2] = d.socketId;
                char label[32];
                std::snprintf(label, sizeof label, "Cell %d: DIMM %02X", cell->physloc.byte[4], d.socketId);
                MemoryMRAMemModuleSlotObject* s = nullptr;
                if (!board._getDIMMSocketPtr(socket, &s)) {
                    _logger.warn("Found DIMM FRU at %s which did not match any of the %d DIMMs SMBIOS reported.",
                                 memmra::locationText(socket).c_str(), static_cast<int>(board.memModuleSlots.size()));
                    s = board._addMemoryModule(socket, label, 0, 0, 0, 0, 0, "", "", "", 5, memmra::kStatusOk, memmra::kModuleStatusOk);
                }
                if (d.state == 3) continue;
                // 2 to the 31st does not fit the signed size: no module is that large.
                if (d.sizeExponent >= 31) {
                    _logger.warn("Cell %d DIMM %02X reports a size of 2 to the %d; not counted", cell->physloc.byte[4],
                                 d.socketId, d.sizeExponent);
                    continue;
                }
                const int size = 1 << d.sizeExponent;
                sum += size;
                s->setMemoryType(21);
                s->setCapacity(static_cast<unsigned long long>(size));
                s->setManufacturer("QZE");
            }
            board.setAvailableMemory(sum);
            board.setTotalMemory(sum);
        }
        return true;
    }

    // ---- risers and DIMMs ------------------------------------------------------------
    const bool is8202 = h->interfaceType == 11 && h->productId == 0x8202;
    physloc_t groupLocation = BMC_physloc_NULL;
    int groupDimms = 0;
    unsigned long long groupSum = 0;
    for (uint32_t i = 0; i < h->nSDRs && h->sdrs; ++i) {
        const BMC_SDR& r = h->sdrs[i];
        if (r.recordType != kFruLocator) continue;
        if (r.entityId == kMemoryRiser) {
            {
                FruRecord fru(h, r);
                if (fru.rc != 0 && fru.rc != BMC_E_FRU_PARTIAL) continue;
                if ((fru.fru.productNameTypeLength & 0x3F) == 0)
                    _logger.warn("Unable to read (%s) Memory Riser FRU product name to determine number of DIMM sockets.",
                                 r.name);
            }
            const physloc_t boardLocation = memmra::withKind(r.physloc, 0xA);
            current = boardIndex(boardLocation);
            if (current < 0) {
                _logger.warn("FRUs reported additional memory board (%s). SMBIOS only reported %d memory board(s)",
                             hwLocation(r.physloc).c_str(), boardCount());
                current = addBoard(boardLocation, true);
            }
            if (boardLocation.byte[3] != 0xFF && !is8202)
                _memBoardSlots[static_cast<std::size_t>(current)].setHostingBoard(false);
            continue;
        }
        if (r.entityId != kMemoryDevice) continue;

        if (r.physloc.byte[4] != groupLocation.byte[4] || (r.physloc.byte[3] != groupLocation.byte[3] && !is8202)) {
            physloc_t next = r.physloc;
            next.byte[1] = next.byte[2] = 0xFF;
            next = memmra::withKind(next, 0xA);
            if (is8202) next.byte[3] = 0xFF;
            if (h->blade && !is8202 && !_memBoardSlots.empty() && firstBoardLocation().byte[4] == 0xFF)
                addBladeOrCabinetToAll(true, next.byte[4]);
            current = boardIndex(next);
            if (current < 0) {
                _logger.warn("Found new Memory Board FRU at %s which did not match any of the %d SMBIOS reported "
                             "memory board(s)",
                             hwLocation(next).c_str(), boardCount());
                current = addBoard(next, true);
            }
            groupDimms = 0;
            groupSum = 0;
            groupLocation = next;
        }
        ++groupDimms;
        FruRecord fru(h, r);
        if (fru.rc != 0 && fru.rc != BMC_E_FRU_PARTIAL) continue;
        if (fru.rc == BMC_E_FRU_PARTIAL)
            _logger.error("Attempting to parse FRU %s despite error (%s). Memory module info may be incorrect", r.name,
                          BMC_strerror(fru.rc));
        if (current < 0) {
            _logger.warn("DIMM FRU %s has no memory board to be placed on; skipped", r.name);
            continue;
        }
        MemoryMRAMemBoardSlotObject& board = _memBoardSlots[static_cast<std::size_t>(current)];
        MemoryMRAMemModuleSlotObject* s = nullptr;
        if (!board._getDIMMSocketPtr(memmra::withKind(r.physloc, 9), &s)) {
            _logger.warn("Found DIMM FRU at %s which did not match any of the %d DIMMs SMBIOS reported.",
                         hwLocation(r.physloc).c_str(), static_cast<int>(board.memModuleSlots.size()));
            s = board._addMemoryModule(r.physloc, r.name, 0, 0, 8, 0, 0, "", "", "", 5, memmra::kStatusOk, memmra::kModuleStatusOk);
        }
        unsigned char memoryType = 0;
        std::string partNumber, serialNumber;
        int accessTime = 0, frequency = 0;
        unsigned long long sizeMB = 0;
        unsigned short dataWidth = 0;
        if (fru.fru.spdKind == 2) {
            memoryMRA_decodeSPD(fru.fru, memoryType, partNumber, serialNumber, accessTime, frequency, sizeMB, dataWidth);
            s->setSpeed(static_cast<unsigned int>(accessTime));
            s->setMaxMemSpeed(static_cast<unsigned int>(frequency));
        } else if (fru.fru.spdKind == 3) {
            memoryMRA_decodeDDR3SPD(fru.fru, memoryType, partNumber, serialNumber, accessTime, frequency, sizeMB,
                                    dataWidth);
        }
        groupSum += sizeMB;
        if (!partNumber.empty())
            s->setPartNumber(partNumber);
        else
            _logger.info("Not overwriting SMBIOS PartNumber with dodgy FRU data");
        if (memoryType != 0)
            s->setMemoryType(memoryType);
        else
            _logger.info("Not overwriting SMBIOS MemoryType with dodgy FRU data");
        if (!serialNumber.empty())
            s->setSerialNumber(serialNumber);
        else
            _logger.info("Not overwriting SMBIOS SerialNumber with dodgy FRU data");
        if (!smbiosBoards) {
            if (sizeMB != 0)
                s->setCapacity(sizeMB);
            else
                _logger.info("Not overwriting SMBIOS Capacity with dodgy FRU data");
            if (dataWidth != 0)
                s->setTotalWidth(dataWidth);
            else
                _logger.info("Not overwriting SMBIOS TotalWidth with dodgy FRU data");
            s->setBankLabel(r.name);
        }
    }

    // Only the last group's totals reach a board: the first board whose
    // location, completed from the group's, is the group's.
    if (groupDimms >= 1) {
        bool matched = false;
        for (MemoryMRAMemBoardSlotObject& board : _memBoardSlots) {
            physloc_t l;
            if (board.getSlotPhysLoc(l) != 0) continue;
            for (int b : {4, 3})
                if (l.byte[b] == 0xFF && groupLocation.byte[b] != 0xFF) l.byte[b] = groupLocation.byte[b];
            if (!memmra::sameLocation(l, groupLocation)) continue;
            board.setSlotPhysLoc(l);
            if (groupDimms < static_cast<int>(board.memModuleSlots.size()))
                _logger.info("SMBIOS reported %d sockets per board, but FRUs verified %d.",
                             static_cast<int>(board.memModuleSlots.size()), groupDimms);
            board.setAvailableMemory(static_cast<int>(groupSum));
            board.setTotalMemory(static_cast<int>(groupSum));
            board.setHostingBoard(groupLocation.byte[3] == 0xFF);
            matched = true;
            break;
        }
        if (!matched)
            _logger.warn("found FRU or Memory Board at %s\nwhich did not match any of the %d SMBIOS reported memory "
                         "board(s)",
                         hwLocation(groupLocation).c_str(), boardCount());
    }
    return true;
}
