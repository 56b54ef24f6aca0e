/*
 * Produces the memory extent of the operating system and hands it out through getFirstData and
 * getNextData. The constructor runs RebuildList, which picks the resilient-memory build or the
 * SMBIOS build; the latter goes on to the BMC on machines other than x86. Each build adds up or
 * reads a size, passes it to systemMemoryExtent for the common fields and completes the object
 * with setStatus. Builds and readers share the list and the cursor, so a rebuild also restarts the
 * iteration.
 */
#include "MemoryOsMemoryMRA.h"

#include <cstring>

#include "MemoryBmcRecords.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryMRATables.h"
#include "SmBios.h"
#include "SystemInfo.h"

namespace memmra {

// Sets ten of the object's fields, and setStatus the other three. Together they cover them all, so
// merging a finished extent into a used object leaves nothing old behind.
MemoryMRAOsMemoryObject systemMemoryExtent(unsigned long long bytes) {
    MemoryMRAOsMemoryObject e;
    e.setPurpose("System Memory");
    e.setAccess(3);
    e.setBlockSize(1);
    e.setNumberOfBlocks(bytes);
    e.setConsumableBlocks(bytes);
    e.setPrimordial(true);
    e.setSequentialAccess(false);
    e.setStartingAddress(0);
    // The zero test keeps bytes - 1 from wrapping to the largest unsigned value. 4096 bytes give
    // 4095 >> 10 = 3.
    e.setEndingAddress(bytes ? (bytes - 1) >> 10 : 0);
    e.setVolatile(true);
    return e;
}

// Order matters: {0, 3} ends as 3, but {5, 3} as 0. A lone 5 comes back as 5, and an empty list as
// 2.
unsigned short foldModuleStatus(const std::vector<unsigned short>& values) {
    unsigned short fold = 2;
    for (unsigned short v : values) {
        if (fold == 2)
            fold = v;
        else if (fold == 3)
            fold = 3;
        else if (fold == 0)
            fold = v == 3 ? 3 : 0;
        else
            fold = 0;
    }
    return fold;
}

unsigned long long deviceBytes(unsigned short size, unsigned int extendedSize) {
    // 0xFFFF also has bit 15 set, and 0x7FFF would pass as plain megabytes, so both markers are
    // tested first. 0x8200 gives 512 KB and 0x0400 gives 1 GiB. The casts widen before the shift,
    // since 4096 MB in bytes no longer fits 32 bits.
    if (size == 0xFFFF) return 0;
    if (size == 0x7FFF) return static_cast<unsigned long long>(extendedSize) << 20;
    if (size & 0x8000) return static_cast<unsigned long long>(size & 0x7FFF) << 10;
    return static_cast<unsigned long long>(size) << 20;
}

}  // namespace memmra

namespace {

void setStatus(MemoryMRAOsMemoryObject& e, unsigned short status) {
    switch (status) {
        case 2:
            e.setOperationalStatus({2});
            e.setStatusDescriptions({"System memory status: OK"});
            e.setHealthState(5);
            break;
        case 3:
            e.setOperationalStatus({3});
            e.setStatusDescriptions({"System memory status: Degraded"});
            e.setHealthState(10);
            break;
        // Also takes the other values a fold can return, such as a lone 5 or 6.
        default:
            e.setOperationalStatus({0});
            e.setStatusDescriptions({"System memory status: Unknown"});
            e.setHealthState(0);
            break;
    }
}

}  // namespace

MemoryOsMemoryMRA::MemoryOsMemoryMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":MemoryOsMemoryMRA");
    _logger.info("cxtor()");
    RebuildList();
}

MemoryOsMemoryMRA::~MemoryOsMemoryMRA() { memoryMRA_releaseBMC(); }

bool MemoryOsMemoryMRA::RebuildList() { return gQRVDriverIsLoaded ? RebuildListQRV() : RebuildListNonQRV(); }

bool MemoryOsMemoryMRA::RebuildListQRV() {
    _logger.info("Entering RebuildList (LMG)");
    _built = false;
    _cursor = 0;
    _list.clear();
    _RESMEM_STATUS s{};
    // On failure the list stays empty, the build returns false and getFirstData returns 2.
    if (!gResMemMRI || !gResMemMRI->MemoryGeneric(s)) {
        _logger.info("Error in IOCTL call DT_GET_RESILIENT_MEMORY_STATUS");
    } else {
        MemoryMRAOsMemoryObject e =
            memmra::systemMemoryExtent(static_cast<unsigned long long>(s.installedMB) << 20);
        // The status of the modules folds into the extent's: 2 takes the
        // next module's, 3 (degraded) stays, anything else becomes unknown
        // except a degraded module after an unknown one.
        std::vector<unsigned short> firstValues;
        MemoryBoardSlotMRA boards(_logger);
        for (unsigned int b = 0; b < boards.GetCount(); ++b) {
            for (const MemoryMRAMemModuleSlotObject& slot : boards[b].memModuleSlots) {
                std::vector<unsigned short> status;
                // Slots without a status are left out of the fold, not counted as unknown. A
                // return of 0 means the list has a first entry to take.
                if (slot.getOperationalStatus(status) == 0) firstValues.push_back(status.front());
            }
        }
        const unsigned short fold = memmra::foldModuleStatus(firstValues);
        setStatus(e, fold);
        _list.push_back(e);
    }
    _built = !_list.empty();
    return _built;
}

bool MemoryOsMemoryMRA::RebuildListNonQRV() {
    _logger.info("Entering RebuildList (Non-QRV)");
    _built = false;
    _cursor = 0;
    _list.clear();
    SmBios smbios(_logger);
    if (smbios.scan() != 0) {
        _logger.info("Error in reading SMBIOS info");
    } else {
        std::vector<DmiPhysMemoryArray*> arrays;
        std::vector<DmiMemoryDevice*> devices;
        smbios.getPhysMemoryArrays(arrays);
        smbios.getMemoryDevices(devices);
        unsigned long long bytes = 0;
        for (const DmiPhysMemoryArray* a : arrays) {
            if (a->use != 3) continue;
            // A device counts only under the array whose handle it names, so devices of the arrays
            // skipped above stay out of the sum.
            for (const DmiMemoryDevice* d : devices)
                if (d->physMemoryArrayHandle == a->handle) bytes += memmra::deviceBytes(d->size, d->extSize);
        }
        MemoryMRAOsMemoryObject e = memmra::systemMemoryExtent(bytes);
        setStatus(e, 2);
        _list.push_back(e);
    }
    const VRK::sys::UnameInfo name = VRK::sys::getUname();
    _logger.info("machine is %s", name.machine.c_str());
    // Once the BMC is held, this build replaces the SMBIOS extent; if it cannot be held, that
    // extent stays. The result is therefore taken from _list and not from this call.
    if (!memmra::isX86Machine(name.machine)) RebuildListBMC();
    _built = !_list.empty();
    return _built;
}

bool MemoryOsMemoryMRA::RebuildListBMC() {
    _logger.info("Entering RebuildList (BMC)");
    if (memoryMRA_holdBMC() == 1) {
        _logger.error("Can't initialize BMC.\tTry /etc/init.d/qzmgmtbase reconfigure");
        return false;
    }
    _logger.info("built from FRUs");
    _cursor = 0;
    _list.clear();
    BMC_handle* h = memoryMRA_bmcHandle();
    unsigned long long megabytes = 0;
    const bool cellular = memmra::isCellBased(*h);
    if (cellular) {
        unsigned char* group = memoryMRA_groupProperty();
        int rc = BMC_property_get(h, h->groupAPropertyId, 0, 0, kGroupPropertySize, group);
        if (rc != 0) _logger.error("Can't get Group A: %s", BMC_strerror(rc));
        for (int c = 0; c < BMC_CELL_MAX; ++c) {
            if (!memmra::cellInPartition(group, c, h->partitionNumber)) continue;
            const BMC_CellInfo* cell = nullptr;
            if (BMC_CellInfo_get(h, c, &cell) != 0 || !cell) continue;
            const uint32_t count = cell->nDimms < BMC_CELL_DIMM_MAX ? cell->nDimms : BMC_CELL_DIMM_MAX;
            for (uint32_t i = 0; i < count; ++i) {
                const BMC_CellDimm& d = cell->dimms[i];
                // The exponent is checked before the shift below, where a count of 64 or more
                // would be undefined. An exponent of 10 adds 1024 MB.
                if (d.presence == memmra::kCellDimmUnused || d.state == memmra::kCellDimmNotCounted ||
                    d.sizeExponent >= memmra::kCellDimmExponentLimit)
                    continue;
                megabytes += 1ULL << d.sizeExponent;
            }
        }
    }
    for (uint32_t i = 0; i < h->nSDRs && h->sdrs; ++i) {
        const BMC_SDR& r = h->sdrs[i];
        if (!memmra::locatesFru(r, memmra::kDimmEntity)) continue;
        // The cell loop has already summed the cells' DIMMs, and the size of this FRU is still
        // added on top, hence the warning.
        if (cellular)
            _logger.warn("DIMM FRU[%s] found on cellular platform OSMemoryMRA may be incorrect", r.name);
        BMC_FRU fru;
        // BMC_FRU_free also runs when the read fails, so the structure needs defined contents from
        // the start.
        std::memset(&fru, 0, sizeof fru);
        if (BMC_FRU_read(h, &r, memmra::kWholeFru, &fru) != 0) {
            BMC_FRU_free(&fru);
            continue;
        }
        if (fru.spdKind == memmra::kSpdSdram || fru.spdKind == memmra::kSpdDdr3)
            megabytes += fru.moduleSize >> 20;
        else
            _logger.error("FRU [%s]: unexpected memory FRU type %u. Total Memory size may be incorrect.",
                          r.name, fru.spdKind);
        BMC_FRU_free(&fru);
    }
    MemoryMRAOsMemoryObject e = memmra::systemMemoryExtent(megabytes << 20);
    setStatus(e, 2);
    _list.push_back(e);
    return true;
}

int MemoryOsMemoryMRA::getFirstData(bool, MemoryMRAOsMemoryObject& out) {
    _logger.info("getFirstData()");
    if (_list.empty()) return 2;
    out = _list[0];
    // Entry 0 is now used up, so with a one-entry list the following getNextData returns 2.
    _cursor = 1;
    return 0;
}

// Also works without getFirstData: a build leaves the cursor at 0, so the first call returns entry
// 0.
int MemoryOsMemoryMRA::getNextData(bool, MemoryMRAOsMemoryObject& out) {
    _logger.info("getNextData()");
    if (_cursor >= _list.size()) return 2;
    out = _list[_cursor++];
    return 0;
}
