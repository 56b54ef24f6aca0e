// What the memory builds read of the BMC's records: the sensor data records
// that locate memory FRUs, the platforms the session handle tells apart,
// the cells of the partition and their DIMM entries, and the SPD kinds of a
// DIMM FRU.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vorbmc.h"

namespace memmra {

// A FRU device locator record whose entity is a DIMM or a memory riser.
constexpr uint8_t kFruLocatorRecord = 0x11;
constexpr uint8_t kDimmEntity = 0x20;
constexpr uint8_t kMemoryRiserEntity = 0x08;
inline bool locatesFru(const BMC_SDR& record, uint8_t entity) {
    return record.recordType == kFruLocatorRecord && record.entityId == entity;
}
// BMC_FRU_read's option: the whole record.
constexpr int kWholeFru = 255;
// The SPD image of a DIMM FRU: SDRAM, DDR or DDR2; DDR3.
constexpr uint32_t kSpdSdram = 2;
constexpr uint32_t kSpdDdr3 = 3;
// The riser FRU's product-name length: the low bits of its type/length byte.
constexpr uint8_t kProductNameLengthMask = 0x3F;

// Platforms by the session handle's interface type and product id.
constexpr uint32_t kPartitionInterface = 11;
// A cell-based server: its memory is that of the partition's cells.
inline bool isCellBased(const BMC_handle& h) {
    return h.interfaceType == kPartitionInterface && (h.productId == 0x1000 || h.productId == 0x1001);
}
// The blade pair whose blade bytes number its memory boards.
inline bool isBladePair(const BMC_handle& h) {
    return h.interfaceType == kPartitionInterface && (h.productId == 0x1201 || h.productId == 0x1202);
}
// The server whose DIMM FRUs' board byte numbers no memory board.
inline bool isProduct8202(const BMC_handle& h) {
    return h.interfaceType == kPartitionInterface && h.productId == 0x8202;
}

// The group property buffer: byte 80 + c holds the partition of cell c in
// its low six bits.
constexpr std::size_t kCellPartitionOffset = 80;
constexpr uint8_t kPartitionMask = 0x3F;
inline bool cellInPartition(const unsigned char* group, int cell, uint32_t partition) {
    return (group[kCellPartitionOffset + static_cast<std::size_t>(cell)] & kPartitionMask) == partition;
}

// A cell record's DIMM entries: the presence byte of an unused entry, the
// state of one whose size does not count, and the first size exponent no
// module has (2 to the 31st does not fit the signed size).
constexpr uint8_t kCellDimmUnused = 0xFF;
constexpr uint8_t kCellDimmNotCounted = 3;
constexpr uint8_t kCellDimmExponentLimit = 31;
// A cell DIMM's memory type (CIM) and maker.
constexpr unsigned short kCellDimmMemoryType = 21;
constexpr char kCellDimmManufacturer[] = "QZE";

}  // namespace memmra
