// Health, status codes and capacities: the status pass that runs at
// start-up and after every processed memory event.
#include <algorithm>

#include "ResMemory.h"

namespace {

constexpr unsigned char kNone = 0xFF;

bool mirroring(const resmem::ModeSet& set) { return set.interSocketMirror || set.intraSocketMirror; }

}  // namespace

// ---- table helpers ---------------------------------------------------------------

resmem::DimmEntry* ResMemory::dimmAt(int entry, int index) {
    if (entry < 0 || index < 0 || index > resmem::MaxDimm) return nullptr;
    if (boardLayout()) return entry <= resmem::MaxBoard ? &_store->boards[entry].dimms[index] : nullptr;
    return entry <= resmem::MaxProcessor ? &_store->processors[entry].dimms[index] : nullptr;
}

std::uint32_t* ResMemory::entryHealth(int entry) {
    if (entry < 0) return nullptr;
    if (boardLayout()) return entry <= resmem::MaxBoard ? &_store->boards[entry].health : nullptr;
    return entry <= resmem::MaxProcessor ? &_store->processors[entry].health : nullptr;
}

unsigned ResMemory::slotCount(int entry) const {
    if (entry < 0) return 0;
    if (boardLayout()) return entry <= resmem::MaxBoard ? _store->boards[entry].dimmSlots : 0;
    return entry <= resmem::MaxProcessor ? _store->processors[entry].dimmCount : 0;
}

int ResMemory::LMGFindDimm(int board, int dimmNumber) const {
    const unsigned slots = slotCount(board);
    const unsigned last = std::min<unsigned>(slots, resmem::MaxDimm);
    for (unsigned i = 1; i <= last; ++i) {
        const resmem::DimmEntry& d =
            boardLayout() ? _store->boards[board].dimms[i] : _store->processors[board].dimms[i];
        if (d.dimmNumber == dimmNumber) return static_cast<int>(i);
    }
    return static_cast<int>(slots) + 1;
}

ResMemory::Range ResMemory::rangeA() const {
    const resmem::Store& s = *_store;
    const int count = static_cast<int>(std::min<uint32_t>(s.entryCount, resmem::BoardTableSize));
    Range r{1, count};
    if (s.entryCount == 1)
        r = s.systemBoardArray ? Range{0, 0} : Range{1, 1};
    else if (s.systemBoardArray && s.otherArray)
        r = Range{0, count - 1};
    r.last = std::min(r.last, resmem::MaxBoard);
    return r;
}

ResMemory::Range ResMemory::rangeB() const {
    const resmem::Store& s = *_store;
    const int count = static_cast<int>(std::min<uint32_t>(s.entryCount, resmem::BoardTableSize));
    Range r = s.systemBoardArray ? Range{0, count - 1} : Range{1, count};
    r.last = std::min(r.last, resmem::MaxBoard);
    return r;
}

ResMemory::Range ResMemory::rangeC() const {
    const resmem::Store& s = *_store;
    const int count = static_cast<int>(std::min<uint32_t>(s.entryCount, resmem::BoardTableSize));
    Range r{1, count};
    if (s.systemBoardArray && s.otherArray)
        r = Range{0, count - 1};
    else if (s.systemBoardArray)
        r = Range{0, 0};
    r.last = std::min(r.last, resmem::MaxBoard);
    return r;
}

int ResMemory::moduleData(_MODULEDATA* out, unsigned char entry, unsigned char dimm) {
    if (managementProcessor) return MemoryiQRVGetModuleData(out, entry, dimm, _store->layout);
    return MemoryQRVGetModuleData(out, entry, dimm);
}

void ResMemory::markOtherBoards(int except, std::uint32_t health) {
    const Range a = rangeA();
    for (int b = a.first; b <= a.last; ++b)
        if (b != except) _store->boards[b].health = health;
}

// ---- initial health -------------------------------------------------------------

void ResMemory::InitializeBoardStatus() {
    uint32_t health;
    switch (_store->activeMode) {
        case 1:
            health = 6;
            break;
        case 5:
        case 8:
            health = 7;
            break;
        case 6:
            health = 10;
            break;
        case 7:
        case 23:
            health = 8;
            break;
        case 9:
            health = 12;
            break;
        default:
            return;
    }
    const Range b = rangeB();
    for (int i = b.first; i <= b.last; ++i) _store->boards[i].health = health;
}

void ResMemory::LMGInitializeCPUStatus() {
    const resmem::ModeSet& a = _store->active;
    const uint32_t health = a.spareChannel || a.spareRank ? 7 : mirroring(a) ? 8 : a.lockstep ? 12 : 6;
    const unsigned last = std::min<unsigned>(_store->tableEntries, resmem::MaxProcessor);
    for (unsigned e = 1; e <= last; ++e) _store->processors[e].health = health;
}

// ---- the status pass --------------------------------------------------------------

void ResMemory::GetMemoryStatus() {
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    GetMemorySubsystemStatus();
    if (boardLayout()) {
        GetAllBoardStatus();
        GetAllDimmStatus();
        GetMemoryCapacities();
    } else {
        LMGGetAllProcessorStatus();
        LMGGetAllCPUDimmStatus();
        LMGGetProcessorCapacities();
    }
}

int ResMemory::GetMemorySubsystemStatus() {
    resmem::Store& s = *_store;
    unsigned raw = 0;
    int ok = managementProcessor ? MemoryiQRVGetSubsystemStatus(&raw) : MemoryQRVGetSubsystemStatus(&raw);
    if (!ok) return 0;
    s.rawSubsystemStatus = raw;
    const unsigned mode = s.activeMode;
    const bool spare = mode == 5 || mode == 8, mirror = mode == 7 || mode == 23;
    switch (raw) {
        case 0:
            if (mode == 1)
                s.subsystemCondition = 11;
            else if (mode == 9)
                s.subsystemCondition = 13;
            break;
        case 1:
            if (spare)
                s.subsystemCondition = 7;
            else if (mirror)
                s.subsystemCondition = 5;
            break;
        case 2:
        case 3:
            if (mode == 1)
                s.subsystemCondition = 12;
            else if (spare)
                s.subsystemCondition = 8;
            else if (mode == 6)
                s.subsystemCondition = 10;
            else if (mode == 9)
                s.subsystemCondition = 14;
            else if (mirror) {
                _logger.info("MirrorMemEngaged is %d", static_cast<int>(s.mirrorEngaged));
                if (s.mirrorEngaged) {
                    s.subsystemCondition = 6;
                    _logger.info("MemSubsystemstat is RESMEM_MIRROR_PARTIAL");
                } else {
                    s.subsystemCondition = 5;
                    _logger.info("MemSubsystemstat is RESMEM_MIRROR_FULL");
                }
            }
            break;
        default:
            break;
    }
    return 1;
}

int ResMemory::GetAllBoardStatus() {
    resmem::Store& s = *_store;
    const Range a = rangeA();
    if (s.entryCount == 1) {
        resmem::BoardEntry& b = s.boards[a.first];
        b.present = 1;
        b.presenceState = 2;
        b.flagA = 0;
        b.flagB = 0xFFFFFFFFu;
        return 1;
    }
    int ok = 1;
    for (int b = a.first; b <= a.last; ++b)
        if (!GetSingleBoardStatus(static_cast<unsigned char>(b))) ok = 0;
    return ok;
}

int ResMemory::GetSingleBoardStatus(unsigned char board) {
    if (board > resmem::MaxBoard) return 0;
    _BOARDSTATUS reply{};
    int ok = managementProcessor ? MemoryiQRVGetBoardStatus(&reply, board)
                                 : MemoryQRVGetBoardStatus(&reply, board);
    if (!ok) return 0;
    resmem::BoardEntry& b = _store->boards[board];
    switch (reply.status) {
        case 0:
        case 4:
        case 5:
            b.presenceState = 2;
            b.present = 1;
            break;
        case 2:
            b.presenceState = 0;
            break;
        default:
            b.presenceState = 3;
            break;
    }
    b.flagA = reply.flag2 == 0 && reply.flag3 == 0 ? 1 : 0;
    b.flagB = reply.flag1 || reply.status == 2 ? 1 : 0;
    if (managementProcessor) b.mirrorGroup = reply.mirrorGroup;
    return 1;
}

int ResMemory::GetAllDimmStatus() {
    const Range a = rangeA();
    unsigned char count = 0;
    for (int b = a.first; b <= a.last; ++b) {
        const unsigned last = std::min<unsigned>(_store->boards[b].dimmSlots, resmem::MaxDimm);
        for (unsigned i = 1; i <= last; ++i)
            GetSingleDimmStatus(static_cast<unsigned char>(b), static_cast<unsigned char>(i), &count);
    }
    return 1;
}

int ResMemory::LMGGetAllProcessorStatus() {
    const unsigned last = std::min<unsigned>(_store->tableEntries, resmem::MaxProcessor);
    for (unsigned e = 1; e <= last; ++e) _store->processors[e].presence = LMGCPUHasDimm(e) ? 2 : 1;
    return 1;
}

int ResMemory::LMGCPUHasDimm(unsigned entry) {
    if (entry > resmem::MaxProcessor) return 0;
    const resmem::ProcessorEntry& p = _store->processors[entry];
    const unsigned last = std::min<unsigned>(p.dimmCount, resmem::MaxDimm);
    for (unsigned i = 1; i <= last; ++i)
        if (p.dimms[i].present) return 1;
    return 0;
}

int ResMemory::LMGGetAllCPUDimmStatus() {
    resmem::Store& s = *_store;
    const unsigned last = std::min<unsigned>(s.tableEntries, resmem::MaxProcessor);
    for (unsigned e = 1; e <= last; ++e) {
        unsigned char count = 0;
        const unsigned dimms = std::min<unsigned>(s.processors[e].dimmCount, resmem::MaxDimm);
        for (unsigned i = 1; i <= dimms; ++i)
            GetSingleDimmStatus(static_cast<unsigned char>(e), static_cast<unsigned char>(i), &count);
        if (_sensorPolling && count != 0) {
            _logger.info("ucErrorCnt %d detected on ucCpuIndex %d", count, static_cast<int>(e));
            if (count == 0xFF && s.rawSubsystemStatus == 2 && mirroring(s.active)) s.subsystemCondition = 6;
            LMGMarkBoardError(static_cast<unsigned char>(e), LMGGetError());
        }
    }
    return 1;
}

int ResMemory::GetSingleDimmStatus(unsigned char entry, unsigned char dimmIndex, unsigned char* errorCount) {
    resmem::DimmEntry* d = dimmAt(entry, dimmIndex);
    if (!d) return 1;
    const unsigned char requestEntry = _store->layout == resmem::RUNNING_NUMBERS ? 0 : entry;
    _MODULEDATA m{};
    if (!moduleData(&m, requestEntry, d->dimmNumber)) return 1;
    d->present = m.present;
    d->state = m.state;
    d->usage = m.usage;
    d->spare = m.spare;
    if (m.present == 0) {
        d->health = 0;
        return 1;
    }
    if (m.state == 1) {
        d->health = 9;
        _logger.info("QRV ModuleData indicates MEMORY_MODULE_DATA_DEGRADED");
    } else if (m.state == 2) {
        d->health = 9;
        _logger.info("QRV ModuleData indicates MEMORY_MODULE_DATA_FAILED");
        *errorCount = 0xFF;
    } else if (m.state == 0) {
        if (m.usage == 1 && m.spare == 1)
            d->health = _store->activeMode == 5 ? 12 : 2;
        else if (m.usage == 1 && m.spare == 0)
            d->health = 2;
        else if (m.usage == 1 && m.spare == 2)
            d->health = 12;
        else if (m.usage == 0)
            d->health = 1;
        else if (m.usage == 2)
            d->health = 12;
        return 1;
    } else {
        return 1;
    }
    if (*errorCount != 0xFF) ++*errorCount;
    if (_runtimeError) {
        _logger.info("Memory Error Detected during runtime.");
        if (!boardLayout()) {
            _logger.info("mk6+ memory config.  Updating DIMM SPD Data...");
            d->spdValid = 0;
            int rc = LMGGetDimmSPDData(d->spd, entry, d->dimmNumber);
            d->spdValid = static_cast<uint32_t>(rc);
            _logger.info("AMGetDimmSPDData() returns %d.", rc);
        }
    }
    return 1;
}

unsigned ResMemory::LMGGetError() {
    switch (_store->activeMode) {
        case 1:
        case 5:
        case 6:
        case 8:
            return 1;
        case 7:
        case 23:
            return 9;
        case 9:
            return 13;
        default:
            return 1;
    }
}

void ResMemory::LMGMarkBoardError(unsigned char entry, unsigned code) {
    if (entry == kNone) return;
    _logger.info("LMGMarkBoardError start: BrdProcNum %d,  ulErr is 0x%x", entry, code);
    std::uint32_t* health = entryHealth(entry);
    if (!health) return;
    *health = code;
    if (code == 9) _store->mirrorEngaged = 1;
    if (!boardLayout() || code != 9) return;
    const unsigned char partner = FindBoardMirror(entry);
    if (partner == kNone)
        markOtherBoards(entry, 6);
    else if (partner <= resmem::MaxBoard && _store->boards[partner].health == 8)
        _store->boards[partner].health = 6;
}

unsigned char ResMemory::FindBoardMirror(unsigned char board) {
    resmem::Store& s = *_store;
    unsigned char partner = kNone;
    if (managementProcessor) {
        partner = 0;
        const Range b = rangeB();
        for (int i = b.first; i <= b.last; ++i) {
            if (i != board && board <= resmem::MaxBoard &&
                s.boards[i].mirrorGroup == s.boards[board].mirrorGroup) {
                partner = static_cast<unsigned char>(i);
                break;
            }
        }
    } else {
        const uint32_t bit = board == kNone ? 0 : 1u << ((static_cast<unsigned>(board) + 31u) % 32u);
        bool noPartner = false;
        uint32_t partnerMask = 0;
        _SRESILIENCYGROUPS groups{};
        if (MemoryQRVGetBoardResiliencyGroups(&groups)) {
            _logger.info("QRV Call 214 on Non-Quorvel server Success!");
            const uint8_t low = static_cast<uint8_t>(bit & 0xFF);
            if (groups.groupMask[0] == 0xFF) {
                noPartner = true;
            } else {
                for (uint8_t mask : groups.groupMask) {
                    if (mask & low) {
                        partnerMask = static_cast<uint32_t>(mask & ~low);
                        break;
                    }
                }
            }
        } else {
            _logger.info("Quorvel server:");
            unsigned highest = 1;
            bool haveReply = false;
            _SRESILIENCYGROUPS32 reply{};
            for (unsigned g = 1; g <= highest && g <= 0xFF; ++g) {
                _logger.info("ucGroup %d, ucMaxGroup %d:  issuing QRV call 218...", static_cast<int>(g),
                             static_cast<int>(highest));
                _SRESILIENCYGROUPS32 r{};
                if (!MemoryQRVGetBoardResiliencyGroups(&r, static_cast<unsigned char>(g))) break;
                if (r.group == g) {
                    reply = r;
                    haveReply = true;
                    break;
                }
                highest = std::max<unsigned>(highest, r.maxGroup);
            }
            if (haveReply) {
                if (reply.groupMask == 0xFFFFFFFFu)
                    noPartner = true;
                else if (reply.groupMask & bit)
                    partnerMask = reply.groupMask & ~bit;
            }
        }
        if (!noPartner) {
            partner = 0;
            for (int i = 31; i >= 0; --i) {
                if (partnerMask & (1u << i)) {
                    partner = static_cast<unsigned char>(i + 1);
                    break;
                }
            }
        }
    }
    _logger.info("ucBoardNumber %d, ucBoardMirror %d", board, partner);
    return partner;
}

// ---- capacities ----------------------------------------------------------------------

namespace {

// Adds one present DIMM's capacity by the active mode; the module's stored
// usage (U) and spare (S) decide.
void countDimm(resmem::DimmEntry& d, unsigned mode, uint32_t& available, uint32_t& spare) {
    const uint32_t size = d.sizeMB, u = d.usage, s = d.spare;
    switch (mode) {
        case 1:
        case 9:
            if (u == 1) {
                d.counted = 1;
                available += size;
            }
            break;
        case 8:
            if (u == 1) {
                d.counted = 1;
                available += size;
            }
            if (s == 1) {
                d.counted = 0;
                spare += size;
            }
            break;
        case 5: {
            const uint32_t perRank = d.rank ? size / d.rank : size;
            if (s == 1 || s == 2) {
                spare += perRank;
                d.counted = 1;
                available += size - perRank;
            } else if (s == 0) {
                if (u == 1) {
                    d.counted = 1;
                    available += size;
                } else if (u == 0) {
                    d.counted = 0;
                } else if (u == 2) {
                    d.counted = 1;
                    spare += perRank;
                    available += size - perRank;
                }
            }
            break;
        }
        case 7:
        case 23:
            if (u == 1 && s == 1) {
                d.counted = 1;
                available += size / 2;
                spare += size / 2;
            } else if (u == 1) {
                d.counted = 1;
                available += size;
            } else if (s == 1) {
                d.counted = 0;
                spare += size;
            }
            break;
        default:
            break;
    }
}

}  // namespace

int ResMemory::addCapacities(resmem::DimmEntry* dimms, unsigned slots, unsigned char requestEntry,
                             std::uint32_t& installed, std::uint32_t& available, std::uint32_t& spare) {
    int ok = 1;
    const unsigned last = std::min<unsigned>(slots, resmem::MaxDimm);
    for (unsigned i = 1; i <= last; ++i) {
        resmem::DimmEntry& d = dimms[i];
        if (!d.present) {
            d.counted = 0;
            continue;
        }
        _MODULEDATA m{};
        if (!moduleData(&m, requestEntry, d.dimmNumber)) {
            ok = 0;
            continue;
        }
        installed += d.sizeMB;
        countDimm(d, _store->activeMode, available, spare);
    }
    return ok;
}

int ResMemory::GetMemoryCapacities() {
    resmem::Store& s = *_store;
    s.totalInstalledMB = s.totalSpareMB = s.totalAvailableMB = 0;
    const Range c = rangeC();
    int ok = 1;
    for (int b = c.first; b <= c.last; ++b) {
        resmem::BoardEntry& board = s.boards[b];
        board.installedMB = board.spareMB = board.availableMB = 0;
        if (board.present && !addCapacities(board.dimms, board.dimmSlots, static_cast<unsigned char>(b),
                                            board.installedMB, board.availableMB, board.spareMB))
            ok = 0;
        s.totalInstalledMB += board.installedMB;
        s.totalSpareMB += board.spareMB;
        s.totalAvailableMB += board.availableMB;
    }
    return ok;
}

int ResMemory::LMGGetProcessorCapacities() {
    resmem::Store& s = *_store;
    s.totalInstalledMB = s.totalSpareMB = s.totalAvailableMB = 0;
    const unsigned entries = std::min<unsigned>(s.tableEntries, resmem::MaxProcessor);
    int ok = 1;
    for (unsigned e = 1; e <= entries; ++e) {
        resmem::ProcessorEntry& p = s.processors[e];
        p.installedMB = p.spareMB = p.availableMB = 0;
        const unsigned char requestEntry =
            s.layout == resmem::RUNNING_NUMBERS ? 0 : static_cast<unsigned char>(e);
        if (!addCapacities(p.dimms, p.dimmCount, requestEntry, p.installedMB, p.availableMB, p.spareMB))
            ok = 0;
        s.totalInstalledMB += p.installedMB;
        s.totalSpareMB += p.spareMB;
        s.totalAvailableMB += p.availableMB;
    }
    return ok;
}
