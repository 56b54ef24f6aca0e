// The library state: loading, the flags, the shared BMC session.
#include <mutex>

#include "MemoryBmcRecords.h"
#include "MemoryMRA.h"
#include "PartitionablePlatform.h"

Logger gMemoryMRAlog("MemoryMRA");
ResMemory* gResMemMRI = nullptr;
bool gSystemIsLMG = false;
bool gQRVDriverIsLoaded = false;
bool gIsObrientBladePair = false;
unsigned char gUseProcessorNumbers = 0;
std::vector<unsigned int> gMemBoard;

namespace {

constexpr int kBmcClient = 98;

std::string gProductFamily;

struct Session {
    std::mutex mutex;
    BMC_handle record{};
    BMC_handle* handle = nullptr;
    int holds = 0;
    unsigned char groupProperty[kGroupPropertySize] = {};
};

Session& session() {
    static Session s;
    return s;
}

}  // namespace

int memoryMRA_LoadMRI() {
    gResMemMRI = new ResMemory(gMemoryMRAlog);
    if (!gResMemMRI) return 255;
    gSystemIsLMG = gResMemMRI->memoryInterface != 0;
    gQRVDriverIsLoaded = gResMemMRI->romPath != 0;
    gProductFamily = gResMemMRI->productFamily;
    return 0;
}

void memoryMRA_UnloadMRI() {
    if (!gResMemMRI) return;
    delete gResMemMRI;
    gResMemMRI = nullptr;
}

unsigned char gMem_UseProcessorNumbers() { return gUseProcessorNumbers; }

bool gIsMemoryUpdated() { return gResMemMRI ? gResMemMRI->MemoryEventOccured() != 0 : false; }

std::string GetLMGModeStringFromTOS(unsigned short mode) {
    switch (mode) {
        case 1:
            return "Advanced ECC";
        case 2:
            return "RAID";
        case 3:
            return "Mirrored";
        case 4:
            return "Online Spare";
        default:
            return "Unknown";
    }
}

int memoryMRA_holdBMC() {
    Session& s = session();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.holds;
    if (s.handle) return 0;
    if (BMC_open(&s.record, 0, kBmcClient) != 0) return 1;
    s.handle = &s.record;
    if (memmra::isBladePair(s.record)) gIsObrientBladePair = true;
    return 0;
}

int memoryMRA_releaseBMC() {
    Session& s = session();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.holds <= 0) return 0;
    if (--s.holds == 0 && s.handle) {
        BMC_close(s.handle);
        s.handle = nullptr;
    }
    return 0;
}

BMC_handle* memoryMRA_bmcHandle() {
    Session& s = session();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.handle;
}

unsigned char* memoryMRA_groupProperty() { return session().groupProperty; }

int memoryMRA_holds() {
    Session& s = session();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.holds;
}

const std::string& memoryMRA_productFamily() { return gProductFamily; }

bool memoryMRA_isKorrowind() { return VRK::smbios::isPartitionableFamily(gProductFamily); }
