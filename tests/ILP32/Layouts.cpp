// The 32-bit layout program.  Every layout header (LayoutHeaders.h, made from
// the list in CMakeLists.txt) is compiled here with -m32, so the static_asserts
// on their sizes and offsets hold for the 32-bit ABI as well.  Run, it checks
// that it executes as 32-bit code and reads a record written by firmware
// through its structure.
#include <cstdio>
#include <cstring>
#include <fstream>

#include "LayoutHeaders.h"

static_assert(sizeof(void*) == 4 && sizeof(long) == 4, "built for the 32-bit target");

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "ILP32 layouts: %s\n", what);
    ++failures;
}

// EI_CLASS of the running program's ELF header: 1 for 32-bit code.
int elfClass() {
    std::ifstream exe("/proc/self/exe", std::ios::binary);
    char header[5] = {};
    // clang-format off
    if (!exe.read(header, sizeof header) || std::memcmp(header, "\x7f" "ELF", 4) != 0) return -1;
    // clang-format on
    return header[4];
}

// A 2.7 entry point as firmware lays it out: table of 0x0456 bytes at
// 0x000F0000 holding 42 structures.
void readSmbiosEntryPoint() {
    // clang-format off
    const unsigned char image[0x1F] = {'_', 'S', 'M', '_', 0x00, 0x1F, 2, 7, 0x10, 0x01, 0, 0, 0, 0, 0, 0,
                                       '_', 'D', 'M', 'I', '_', 0x00, 0x56, 0x04, 0x00, 0x00, 0x0F, 0x00,
                                       42, 0, 0x27};
    // clang-format on
    VRK::smbios::EntryPoint32 entry;
    static_assert(sizeof entry == sizeof image, "entry point image");
    std::memcpy(&entry, image, sizeof entry);
    check(std::memcmp(entry.intermediateAnchor, "_DMI_", 5) == 0, "SMBIOS intermediate anchor");
    check(entry.maxStructureSize == 0x0110, "SMBIOS largest structure size");
    check(entry.tableLength == 0x0456, "SMBIOS table length");
    check(entry.tableAddress == 0x000F0000u, "SMBIOS table address");
    check(entry.structureCount == 42 && entry.bcdRevision == 0x27, "SMBIOS structure count and revision");
}

}  // namespace

int main() {
    check(elfClass() == 1, "the program does not run as 32-bit code");
    readSmbiosEntryPoint();
    for (const char* header : kLayoutHeaders) std::printf("checked for ILP32: %s\n", header);
    return failures == 0 ? 0 : 1;
}
