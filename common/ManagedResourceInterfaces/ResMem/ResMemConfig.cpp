// Start-up gathering: modes, capabilities, the DIMM layout, boards or
// processors and every DIMM from SMBIOS and the ROM.
#include <algorithm>
#include <cstring>

#include "ResMemory.h"

namespace {

constexpr unsigned char kUnnumbered = 0xFF;

// The one mode-set flag a ROM mode number stands for (null for others).
uint32_t* modeFlag(resmem::ModeSet& set, unsigned mode) {
    // clang-format off
    switch (mode) {
        case 1: return &set.advancedEcc;
        case 5: return &set.spareRank;
        case 8: return &set.spareChannel;
        case 23: return &set.interSocketMirror;
        case 7: return &set.intraSocketMirror;
        case 6: return &set.raid;
        case 9: return &set.lockstep;
        default: return nullptr;
    }
    // clang-format on
}

// ZKHIQRV feature bits 0-6, in bit order, and the mode each stands for.
const unsigned kFeatureModes[] = {1, 5, 8, 23, 7, 6, 9};

void fromFeatureByte(resmem::ModeSet& set, uint8_t byte) {
    for (unsigned bit = 0; bit < 7; ++bit)
        if (byte & (1u << bit)) *modeFlag(set, kFeatureModes[bit]) = 1;
}

// Copies a text into a fixed field, zero-filled and cut to the field's width
// (a text as long as the field leaves no terminator).
template <std::size_t N>
void putText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(N, text.size()));
}

}  // namespace

int ResMemory::GetMemoryConfig() {
    int ok = 1;
    if (!GetMemoryCapabilities()) ok = 0;
    if (!GetMemoryModeConfig()) ok = 0;
    _store->layout = static_cast<uint8_t>(LMGUseCPUNumbers());
    if (boardLayout()) {
        if (!GetBoardConfig() || !GetDimmConfig()) ok = 0;
    } else {
        if (!LMGGetCPUConfig() || !GetDimmConfig()) ok = 0;
    }
    return ok;
}

int ResMemory::GetMemoryCapabilities() {
    resmem::Store& s = *_store;
    if (!managementProcessor) {
        unsigned caps = 0;
        if (!MemoryQRVGetCapabilities(&caps)) return 0;
        s.supported.advancedEcc = 1;
        s.onlineSpareSupported = caps & 0x01;
        s.supported.raid = (caps >> 5) & 1;
        s.supported.intraSocketMirror = (caps >> 6) & 1;
        s.supported.lockstep = (caps >> 7) & 1;
        return 1;
    }
    fromFeatureByte(s.supported, s.features[4]);
    return 1;
}

int ResMemory::GetMemoryModeConfig() {
    resmem::Store& s = *_store;
    if (!managementProcessor) {
        int ok = 1;
        unsigned mode = 0;
        if (MemoryQRVQosuConfigMode(&mode)) {
            if (mode != 23)
                if (uint32_t* flag = modeFlag(s.configured, mode)) *flag = 1;
        } else {
            ok = 0;
        }
        if (MemoryQRVQuery(&mode)) {
            s.activeMode = mode;
            if (mode != 23)
                if (uint32_t* flag = modeFlag(s.active, mode)) *flag = 1;
        } else {
            ok = 0;
        }
        return ok;
    }
    fromFeatureByte(s.configured, s.features[6]);
    fromFeatureByte(s.active, s.features[2]);
    // The first active kind in this order names the active mode.
    const struct {
        uint32_t flag;
        unsigned mode;
    } order[] = {{s.active.advancedEcc, 1},       {s.active.spareChannel, 8},       {s.active.spareRank, 5},
                 {s.active.intraSocketMirror, 7}, {s.active.interSocketMirror, 23}, {s.active.raid, 6},
                 {s.active.lockstep, 9}};
    for (const auto& o : order) {
        if (o.flag) {
            s.activeMode = o.mode;
            break;
        }
    }
    return 1;
}

int ResMemory::LMGUseCPUNumbers() {
    if (!smbiosRead) return resmem::DIMMS_ON_BOARDS;
    std::vector<DmiQZXDIMMLocation*> locations;
    _smbios.getQZXDIMMLocations(locations);
    if (locations.empty() || locations[0]->processorNumber == 0) return resmem::DIMMS_ON_BOARDS;
    const DmiQZXDIMMLocation& first = *locations[0];
    if (first.boardNumber == kUnnumbered || first.boardNumber == 0) {
        _logger.info("Detected Mk6/Mk7 mem layout - Dimms on Processors.");
        return resmem::DIMMS_ON_PROCESSORS;
    }
    if (first.processorNumber == kUnnumbered) {
        _logger.info("Detected Dimms on Boards.");
        return resmem::BOARDS_NO_PROCESSOR;
    }
    _logger.info("Detected Mk7 Quorvel mem layout - Mk7 Dimms on Boards on Processors.");
    return resmem::BOARDS_ON_PROCESSORS;
}

int ResMemory::getMemBoardAndDimmCount(unsigned& first, unsigned& second, unsigned& third) {
    std::vector<DmiQZXDIMMLocation*> locations;
    _smbios.getQZXDIMMLocations(locations);
    const uint8_t layout = _store->layout;
    bool unnumbered = false;
    for (const DmiQZXDIMMLocation* l : locations) {
        third = std::max<unsigned>(third, l->dimmNumber);
        if (layout == resmem::DIMMS_ON_PROCESSORS || layout == resmem::RUNNING_NUMBERS) {
            first = std::max<unsigned>(first, l->processorNumber);
        } else if (l->boardNumber == kUnnumbered) {
            unnumbered = true;
        } else {
            first = std::max<unsigned>(first, l->boardNumber);
            if (l->processorNumber != kUnnumbered) second = std::max<unsigned>(second, l->processorNumber);
        }
    }
    if (unnumbered) ++first;
    _logger.info(
        "getMemBoardAndDimmCount: Processing done numDimms = %d, numBoardsOrProcs = %d, dimmCountPerBoard = %d",
        static_cast<int>(locations.size()), static_cast<int>(first), static_cast<int>(third));
    return 1;
}

int ResMemory::GetBoardConfig() {
    if (!smbiosRead) return 0;
    resmem::Store& s = *_store;
    unsigned first = 0, second = 0, third = 0;
    getMemBoardAndDimmCount(first, second, third);
    s.entryCount = first;
    s.dimmsPerBoard = third;
    _logger.info("GetBoardConfig: NumberOfMemoryBoards is %d, NumberOfDimmsPerBoard is %d",
                 static_cast<int>(s.entryCount), static_cast<int>(s.dimmsPerBoard));
    std::vector<DmiPhysMemoryArray*> arrays;
    _smbios.getPhysMemoryArrays(arrays);
    for (unsigned i = 0; i < s.entryCount; ++i) {
        const DmiPhysMemoryArray* a = nullptr;
        if (i < arrays.size())
            a = arrays[i];
        else if (i > 0 && arrays.size() == 1)
            a = arrays[0];
        if (!a) return 0;
        if (a->location == 3)
            s.systemBoardArray = 1;
        else
            s.otherArray = 1;
        unsigned board = s.systemBoardArray ? i : i + 1;
        if (board > resmem::MaxBoard) {
            noteSkipped("a memory array", static_cast<int>(board), 0);
            break;
        }
        s.boards[board].dimmSlots = a->numberOfMemoryDevices;
    }
    return 1;
}

int ResMemory::LMGGetCPUConfig() {
    resmem::Store& s = *_store;
    if (reportingStyle() == 0) s.layout = resmem::RUNNING_NUMBERS;
    unsigned first = 0, second = 0, third = 0;
    getMemBoardAndDimmCount(first, second, third);
    s.tableEntries = first;
    s.entryCount = second;
    s.dimmsPerEntry = third;
    _logger.info("After getMemBoardAndDimmCount(): numProcsOrBrds %d, numProcs %d, dimmsPerProc %d",
                 static_cast<int>(first), static_cast<int>(second), static_cast<int>(third));
    unsigned perCpu = 1;
    if (second == 0) {
        _logger.info("NumOfProcs %d, DimmsPerProc %d", static_cast<int>(first), static_cast<int>(third));
    } else {
        // At least one entry per processor, also when there are fewer
        // entries than processors.
        perCpu = std::max(1u, first / second);
        _logger.info("NumOfProcs %d, NumOfBrds %d, DimmsPerBrd %d, BrdsPerCPU %d", static_cast<int>(second),
                     static_cast<int>(first), static_cast<int>(third), static_cast<int>(perCpu));
    }
    // With running DIMM numbers each processor holds its share of them.
    unsigned dimmCount = third;
    if (s.layout == resmem::RUNNING_NUMBERS && first > 0) dimmCount = std::max(1u, third / first);
    const bool owned = s.layout == resmem::BOARDS_ON_PROCESSORS || s.layout == resmem::BOARDS_NO_PROCESSOR;
    unsigned processor = 0, handedOut = 0;
    const unsigned last = std::min<unsigned>(s.tableEntries, resmem::MaxProcessor);
    if (s.tableEntries > last) noteSkipped("a DIMM location record", static_cast<int>(s.tableEntries), 0);
    for (unsigned e = 1; e <= last; ++e) {
        resmem::ProcessorEntry& p = s.processors[e];
        p.ownerNumber = 0;
        if (owned) {
            if (second != 0) p.ownerNumber = static_cast<uint8_t>(processor + 1);
            if (++handedOut == perCpu) {
                handedOut = 0;
                ++processor;
            }
        }
        p.dimmCount = dimmCount;
    }
    return 1;
}

int ResMemory::GetDimmConfig() {
    if (!smbiosRead) return 0;
    resmem::Store& s = *_store;
    std::vector<DmiQZXDIMMLocation*> locations;
    _smbios.getQZXDIMMLocations(locations);
    int ok = 1;
    for (const DmiQZXDIMMLocation* l : locations) {
        // 1. Place the DIMM.
        int entry = 0, index = l->dimmNumber;
        uint8_t processorNumber = 0xFF, boardNumber = 0;
        switch (s.layout) {
            case resmem::DIMMS_ON_BOARDS:
                entry = l->boardNumber == kUnnumbered ? 0 : l->boardNumber;
                break;
            case resmem::RUNNING_NUMBERS:
                entry = l->processorNumber;
                if (entry > 1 && entry <= resmem::MaxProcessor)
                    index = l->dimmNumber - static_cast<int>(s.processors[entry].dimmCount) * (entry - 1);
                processorNumber = l->processorNumber;
                break;
            case resmem::BOARDS_ON_PROCESSORS:
            case resmem::BOARDS_NO_PROCESSOR:
                entry = l->boardNumber;
                processorNumber = l->boardNumber;
                boardNumber = l->processorNumber;
                break;
            default:  // DIMMs on processors
                entry = l->processorNumber;
                processorNumber = l->processorNumber;
                break;
        }
        resmem::DimmEntry* d = dimmAt(entry, index);
        if (!d) {
            noteSkipped("a DIMM location record", entry, index);
            continue;
        }
        d->dimmNumber = l->dimmNumber;
        d->processorNumber = processorNumber;
        d->boardNumber = boardNumber;

        // 2. The memory device.
        void* found = nullptr;
        if (!GetSMBIOSRecordByHandle(l->type17Handle, &found, 17)) {
            ok = 0;
            continue;
        }
        const DmiMemoryDevice* m = static_cast<const DmiMemoryDevice*>(found);
        d->sizeMB = m->size == 0x7FFF ? m->extSize : m->size;
        d->speed = m->speed;
        d->configuredClockSpeed = m->cfgdMemClockSpeed;
        d->dataWidth = m->dataWidth;
        d->totalWidth = m->totalWidth;
        d->deviceSet = m->deviceSet;
        d->formFactor = m->formFactor;
        d->memoryType = m->memoryType;
        d->rank = m->rank;
        d->memoryTypeDetails = m->memoryTypeDetails;
        putText(d->deviceLocator, m->deviceLocator);
        putText(d->serialNumber, m->serialNumber);
        putText(d->manufacturer, m->manufacturer);
        putText(d->partNumber, m->partNumber);
        if (!s.firstSpeed && m->speed) s.firstSpeed = m->speed;
        if (!s.firstMemoryType && m->memoryType) s.firstMemoryType = m->memoryType;

        // 3. Mapped address (optional).
        if (GetSMBIOSRecordByHandle(l->type17Handle, &found, 20)) {
            const auto* a = static_cast<const DmiMemoryDeviceMappedAddress*>(found);
            d->interleavePosition = a->interleavePosition;
            d->partitionRowPosition = a->partitionRowPosition;
        }
        // 4. DIMM attributes (optional).
        if (GetSMBIOSRecordByHandle(l->type17Handle, &found, 232)) {
            const auto* a = static_cast<const DmiQZXDIMMAttributes*>(found);
            d->kelvoMemory = a->KelvoMemory;
            d->minVoltage = a->DIMMminVoltage;
            d->lrDimm = a->lrDimm == 1 ? 1 : 0;
            if (!s.firstVoltage && a->DIMMconfiguredVoltage) s.firstVoltage = a->DIMMconfiguredVoltage;
        }

        // 5. Module data.
        const unsigned char moduleEntry =
            s.layout == resmem::RUNNING_NUMBERS ? 0 : static_cast<unsigned char>(entry);
        _MODULEDATA module{};
        if (!moduleData(&module, moduleEntry, d->dimmNumber)) {
            ok = 0;
            continue;
        }
        d->present = module.present;
        if (!d->present) continue;

        // 6. The SPD image.
        if (s.layout == resmem::DIMMS_ON_BOARDS)
            d->spdValid = static_cast<uint32_t>(
                GetDimmSPDData(d->spd, static_cast<unsigned char>(entry), d->dimmNumber));
        else if (s.layout == resmem::RUNNING_NUMBERS)
            d->spdValid = static_cast<uint32_t>(GetDimmSPDData(d->spd, 0, d->dimmNumber));
        else
            d->spdValid = static_cast<uint32_t>(
                LMGGetDimmSPDData(d->spd, static_cast<unsigned char>(entry), d->dimmNumber));
    }
    return ok;
}

int ResMemory::GetDimmSPDData(unsigned char* buffer, unsigned char board, unsigned char dimm) {
    int result = 1;
    for (int offset = 0; offset < 256; ++offset) {
        _SPDREADDATA byte{};
        bool good =
            MemoryQRVReadSPDByte(&byte, board, dimm, static_cast<unsigned char>(offset)) && byte.status == 0;
        if (good) buffer[offset] = byte.value;
        VRK::sys::sleepFor(std::chrono::milliseconds(10));
        if (!good) {
            result = 0;
            break;
        }
    }
    return result;
}
