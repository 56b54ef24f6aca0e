// The six record operations and the SMBIOS lookups the memory data library
// uses.
#include <cstring>

#include "ResMemory.h"

namespace {

template <class Record>
void zero(Record& r) {
    std::memset(&r, 0, sizeof r);
}

}  // namespace

int ResMemory::MemoryGeneric(_RESMEM_CONFIG& record) {
    zero(record);
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    return MemoryGetConfig(record) == 0 ? 1 : 0;
}

int ResMemory::MemoryGeneric(_RESMEM_STATUS& record) {
    zero(record);
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    return MemoryGetStatus(record) == 0 ? 1 : 0;
}

int ResMemory::MemoryGeneric(_RESMEM_CARTRIDGE_CONFIG& record, int board) {
    zero(record);
    record.board = static_cast<uint32_t>(board);
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    return MemoryGetBoardConfig(record, board) == 0 ? 1 : 0;
}

int ResMemory::MemoryGeneric(_RESMEM_CART_STATUS& record, int board) {
    zero(record);
    record.board = static_cast<uint32_t>(board);
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    return MemoryGetBoardStatus(record, board) == 0 ? 1 : 0;
}

int ResMemory::MemoryGeneric(_RESMEM_DIMM_STATUS& record, int board, int dimm) {
    zero(record);
    record.board = static_cast<uint32_t>(board);
    record.dimm = static_cast<uint32_t>(dimm);
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    return MemoryGetDimmStatus(record, board, dimm) == 0 ? 1 : 0;
}

int ResMemory::MemoryGeneric(_RESMEM_DIMM_CONFIG& record, int board, int dimm) {
    zero(record);
    record.board = static_cast<uint32_t>(board);
    record.dimm = static_cast<uint32_t>(dimm);
    std::lock_guard<std::recursive_mutex> lock(_storeMutex);
    return MemoryGetDimmConfig(record, board, dimm) == 0 ? 1 : 0;
}

int ResMemory::MemoryGetConfig(_RESMEM_CONFIG& r) {
    if (!WaitForMemoryInit()) return 1;
    const resmem::Store& s = *_store;
    if (boardLayout()) {
        r.dimmsPerBoard = s.dimmsPerBoard;
        r.boardCount = s.entryCount;
    } else {
        r.dimmsPerBoard = s.processors[1].dimmCount;
        r.boardCount = s.tableEntries;
    }
    r.raidSupported = s.supported.raid;
    r.onlineSpareSupported = s.onlineSpareSupported;
    r.raidActive = s.active.raid;
    r.advancedEccSupported = s.supported.advancedEcc;
    r.advancedEccActive = s.active.advancedEcc;
    r.lockstepSupported = s.supported.lockstep;
    r.lockstepActive = s.active.lockstep;
    r.spareChannelSupported = s.supported.spareChannel;
    r.spareChannelActive = s.active.spareChannel;
    r.spareRankSupported = s.supported.spareRank;
    r.spareRankActive = s.active.spareRank;
    r.intraSocketMirrorSupported = s.supported.intraSocketMirror;
    r.intraSocketMirrorActive = s.active.intraSocketMirror;
    r.interSocketMirrorSupported = s.supported.interSocketMirror;
    r.interSocketMirrorActive = s.active.interSocketMirror;
    r.advancedEccConfigured = s.configured.advancedEcc;
    r.spareChannelConfigured = s.configured.spareChannel;
    r.spareRankConfigured = s.configured.spareRank;
    r.intraSocketMirrorConfigured = s.configured.intraSocketMirror;
    r.interSocketMirrorConfigured = s.configured.interSocketMirror;
    r.raidConfigured = s.configured.raid;
    r.lockstepConfigured = s.configured.lockstep;
    r.layout = static_cast<uint8_t>(s.layout & 0x03);
    return 0;
}

int ResMemory::MemoryGetStatus(_RESMEM_STATUS& r) {
    if (!WaitForMemoryInit()) return 1;
    const resmem::Store& s = *_store;
    r.condition = s.subsystemCondition;
    r.speed = s.firstSpeed;
    r.availableMB = s.totalAvailableMB;
    r.spareMB = s.totalSpareMB;
    r.installedMB = s.totalInstalledMB;
    r.voltage = s.firstVoltage;
    return 0;
}

int ResMemory::MemoryGetBoardConfig(_RESMEM_CARTRIDGE_CONFIG& r, int board) {
    if (!WaitForMemoryInit()) return 1;
    if (board < 0 || board >= tableSize()) return 1;
    const resmem::Store& s = *_store;
    if (boardLayout()) {
        const resmem::BoardEntry& b = s.boards[board];
        r.dimmSlots = b.dimmSlots;
        r.availableMB = b.availableMB;
        r.spareMB = b.spareMB;
        r.installedMB = b.installedMB;
    } else {
        const resmem::ProcessorEntry& p = s.processors[board];
        r.ownerNumber = p.ownerNumber;
        r.dimmSlots = p.dimmCount;
        r.availableMB = p.availableMB;
        r.spareMB = p.spareMB;
        r.installedMB = p.installedMB;
    }
    return 0;
}

int ResMemory::MemoryGetBoardStatus(_RESMEM_CART_STATUS& r, int board) {
    if (!WaitForMemoryInit()) return 1;
    if (board < 0 || board >= tableSize()) return 1;
    const resmem::Store& s = *_store;
    if (boardLayout()) {
        const resmem::BoardEntry& b = s.boards[board];
        r.presenceState = b.presenceState;
        r.flagA = b.flagA;
        r.health = b.health;
        r.flagB = b.flagB;
    } else {
        const resmem::ProcessorEntry& p = s.processors[board];
        r.presenceState = p.presence;
        r.health = p.health;
    }
    std::memset(r.fillBytes, 0xFF, sizeof r.fillBytes);
    return 0;
}

int ResMemory::MemoryGetDimmStatus(_RESMEM_DIMM_STATUS& r, int board, int dimm) {
    if (!WaitForMemoryInit()) return 1;
    if (board < 0 || board >= tableSize() || dimm < 0 || dimm > resmem::MaxDimm) return 1;
    const int index = _store->layout == resmem::RUNNING_NUMBERS ? dimm : LMGFindDimm(board, dimm);
    const resmem::DimmEntry* d = dimmAt(board, index);
    if (!d) return 1;
    r.deviceSet = d->deviceSet;
    r.health = d->health;
    if (!boardLayout()) {
        r.board = d->processorNumber;
        r.dimm = d->dimmNumber;
    }
    return 0;
}

void ResMemory::fillSpdDetails(_RESMEM_DIMM_CONFIG& r, const resmem::DimmEntry& d) const {
    const uint8_t* spd = d.spd;
    switch (_store->firstMemoryType) {
        case 0x12:
        case 0x13:
            r.spdDetail0 = spd[14] & 0x7F;
            r.spdDetail1 = spd[17];
            r.spdDetail2 = spd[18];
            break;
        case 0x14:
            r.spdDetail0 = spd[7] & 0x07;
            r.spdDetail1 = spd[4] & 0x03;
            r.spdDetail2 = spd[13];
            break;
        case 0x18:
            r.spdDetail0 = 8;
            r.spdDetail1 = 8;
            r.spdDetail2 = spd[16];
            break;
        default:
            break;
    }
}

int ResMemory::MemoryGetDimmConfig(_RESMEM_DIMM_CONFIG& r, int board, int dimm) {
    if (!WaitForMemoryInit()) return 1;
    if (board < 0 || board >= tableSize() || dimm < 0 || dimm > resmem::MaxDimm) return 1;
    const int index = _store->layout == resmem::RUNNING_NUMBERS ? dimm : LMGFindDimm(board, dimm);
    const resmem::DimmEntry* d = dimmAt(board, index);
    if (!d) return 1;
    if (!boardLayout()) {
        r.board = d->processorNumber;
        r.boardNumber = d->boardNumber;
        r.dimm = d->dimmNumber;
    }
    r.present = d->present;
    r.formFactor = d->formFactor;
    r.memoryType = d->memoryType;
    r.sizeMB = d->sizeMB;
    r.speed = d->speed;
    r.configuredClockSpeed = d->configuredClockSpeed;
    r.dataWidth = d->dataWidth;
    r.totalWidth = d->totalWidth;
    std::memcpy(r.partNumber, d->partNumber, sizeof r.partNumber);
    r.spdValid = d->spdValid;
    if (d->spdValid) {
        fillSpdDetails(r, *d);
        std::memcpy(r.spd, d->spd, sizeof r.spd);
    }
    std::memcpy(r.deviceLocator, d->deviceLocator, sizeof r.deviceLocator);
    std::memcpy(r.serialNumber, d->serialNumber, sizeof r.serialNumber);
    std::memcpy(r.manufacturer, d->manufacturer, sizeof r.manufacturer);
    r.interleavePosition = d->interleavePosition;
    r.partitionRowPosition = d->partitionRowPosition;
    r.kelvoMemory = d->kelvoMemory;
    r.minVoltage = d->minVoltage;
    r.rank = d->rank;
    r.memoryTypeDetails = d->memoryTypeDetails;
    r.lrDimm = d->lrDimm;
    return 0;
}

// ---- SMBIOS lookups ------------------------------------------------------------------

namespace {

template <class T>
std::vector<void*> untyped(const SmBios& smbios, void (SmBios::*get)(std::vector<T*>&) const) {
    std::vector<T*> typed;
    (smbios.*get)(typed);
    return {typed.begin(), typed.end()};
}

// The last element whose key matches.
template <class T, class Key>
int lastMatch(const std::vector<T*>& v, unsigned short handle, Key key, void** out) {
    int found = 0;
    for (T* e : v) {
        if (key(*e) == handle) {
            *out = e;
            found = 1;
        }
    }
    return found;
}

}  // namespace

std::vector<void*> ResMemory::elementsOfType(unsigned char type) const {
    switch (type) {
        case 4:
            return untyped(_smbios, &SmBios::getProcessors);
        case 16:
            return untyped(_smbios, &SmBios::getPhysMemoryArrays);
        case 17:
            return untyped(_smbios, &SmBios::getMemoryDevices);
        case 20:
            return untyped(_smbios, &SmBios::getMemoryDeviceMappedAddresses);
        case 202:
            return untyped(_smbios, &SmBios::getQZXDIMMLocations);
        case 232:
            return untyped(_smbios, &SmBios::getQZXDIMMAttributes);
        default:
            return {};
    }
}

int ResMemory::CountSMBIOSRecordsByType(unsigned char type) {
    return static_cast<int>(elementsOfType(type).size());
}

int ResMemory::GetSMBIOSRecordByType(unsigned char type, unsigned short index, void** out) {
    if (!out || type == 4) return 0;
    const std::vector<void*> elements = elementsOfType(type);
    if (index >= elements.size()) return 0;
    *out = elements[index];
    return 1;
}

int ResMemory::GetSMBIOSRecordByHandle(unsigned short handle, void** out, unsigned char type) {
    if (!out) return 0;
    switch (type) {
        case 17: {
            std::vector<DmiMemoryDevice*> v;
            _smbios.getMemoryDevices(v);
            return lastMatch(
                v, handle, [](const DmiMemoryDevice& e) { return e.handle; }, out);
        }
        case 20: {
            std::vector<DmiMemoryDeviceMappedAddress*> v;
            _smbios.getMemoryDeviceMappedAddresses(v);
            return lastMatch(
                v, handle, [](const DmiMemoryDeviceMappedAddress& e) { return e.memDeviceHandle; }, out);
        }
        case 232: {
            std::vector<DmiQZXDIMMAttributes*> v;
            _smbios.getQZXDIMMAttributes(v);
            return lastMatch(
                v, handle, [](const DmiQZXDIMMAttributes& e) { return e.Type17Handle; }, out);
        }
        default:
            return 0;
    }
}
