// Pure decoding of an SMBIOS image (entry point and structure table) into
// bounded structure views.  No file, no logging: SmBios::scan feeds it the
// bytes it read, tests and the fuzz target feed it built or random bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DmiElement.h"
#include "DmiStructure.h"

namespace VRK {
namespace smbios {

// The SMBIOS 2.x (32-bit) entry point, as DSP0134 lays it out.
#pragma pack(push, 1)
struct EntryPoint32 {
    // clang-format off
    char anchor[4];                  // "_SM_"
    std::uint8_t checksum;           // all bytes of the entry point add up to 0
    std::uint8_t length;             // 1Fh (1Eh in some 2.1 tables)
    std::uint8_t majorVersion;
    std::uint8_t minorVersion;
    std::uint16_t maxStructureSize;
    std::uint8_t revision;
    std::uint8_t formattedArea[5];
    char intermediateAnchor[5];      // "_DMI_"
    std::uint8_t intermediateChecksum;  // bytes 10h-1Eh add up to 0
    std::uint16_t tableLength;
    std::uint32_t tableAddress;
    std::uint16_t structureCount;
    std::uint8_t bcdRevision;
    // clang-format on
};
#pragma pack(pop)
static_assert(sizeof(EntryPoint32) == 0x1F, "SMBIOS 2.x entry point is 31 bytes");
static_assert(offsetof(EntryPoint32, intermediateAnchor) == 0x10, "intermediate anchor at 10h");
static_assert(offsetof(EntryPoint32, tableLength) == 0x16, "table length at 16h");
static_assert(offsetof(EntryPoint32, tableAddress) == 0x18, "table address at 18h");
static_assert(offsetof(EntryPoint32, structureCount) == 0x1C, "structure count at 1Ch");

struct DecodedTable {
    int major = 0;
    int minor = 0;
    std::vector<DmiStructure> structures;  // up to, not including, type 127
    std::string error;                     // why decoding failed
};

// Result codes as SmBios::scan returns them (0, 1, 3, 4, 5).
int decodeImage(const std::uint8_t* data, std::size_t size, DecodedTable& out);

// The decoded element of a structure (a plain DmiElement for a type without
// a decoder of its own).
std::unique_ptr<DmiElement> makeElement(const DmiStructure& s);

// The 16 UUID bytes at `offset` as text (see DmiSystem::UUID).
std::string uuidText(const DmiStructure& s, std::size_t offset);

}  // namespace smbios
}  // namespace VRK
