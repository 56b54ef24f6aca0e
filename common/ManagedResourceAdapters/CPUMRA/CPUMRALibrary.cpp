#include "CPUMRALibrary.h"

#include <cstring>
#include <mutex>

#include "PartitionablePlatform.h"
#include "RKLtext.h"
#include "vorbmc.h"

namespace cpumra {

namespace {

struct LibraryState {
    std::mutex mutex;
    std::string productFamily;
    bool logRead = false;
    std::vector<SocketSlot> marks;
};

LibraryState& state() {
    static LibraryState s;
    return s;
}

// Processor failures in the management log: class 5 entries with a code
// above 8.  The key is the entry's (socket, slot) when its location names a
// processor (kinds 1 and 2), else (0xFF, 0xFF).
std::vector<SocketSlot> readManagementLog(const Logger& logger) {
    std::vector<SocketSlot> marks;
    BMC_handle handle;
    const int rc = BMC_open(&handle, 0, 97);
    if (rc != 0) {
        logger.info("Couldn't open BMC for the management log: %s", BMC_strerror(rc));
        return marks;
    }
    BMC_RKL_entry entry;
    std::memset(&entry, 0, sizeof entry);
    entry.entryNumber = 0;
    char text[BMC_RKL_TEXT_MAX];
    // Each call returns the entry after the number it is given and leaves
    // that entry's own number in place, so the walk hands the number back.
    while (entry.entryNumber != -1) {
        if (BMC_RKL_get_entry(&handle, &entry, 0) != 0) break;
        if (entry.entryNumber == -1) break;
        RKL_parse_entry(&entry, text, sizeof text);
        if (entry.entryClass == BMC_RKL_CLASS_CPU && entry.code > 8) {
            const bool located = entry.locationKind == 1 || entry.locationKind == 2;
            marks.emplace_back(located ? entry.socket : 0xFF, located ? entry.slot : 0xFF);
        }
    }
    BMC_close(&handle);
    return marks;
}

}  // namespace

std::string productFamily() {
    LibraryState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.productFamily;
}

void setProductFamily(const std::string& family) {
    LibraryState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.productFamily = family;
}

bool isKorrowind() { return VRK::smbios::isPartitionableFamily(productFamily()); }

std::vector<SocketSlot> managementLogMarks(const Logger& logger) {
    LibraryState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.logRead) {
        s.logRead = true;
        s.marks = readManagementLog(logger);
    }
    return s.marks;
}

void resetLibraryState() {
    LibraryState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.productFamily.clear();
    s.logRead = false;
    s.marks.clear();
}

}  // namespace cpumra
