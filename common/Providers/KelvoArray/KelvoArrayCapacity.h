// Capacities of a controller's drives and volumes in bytes, as the pools
// and their associations publish them: unsigned 64-bit sums of 64-bit
// block counts times 32-bit block sizes.
#pragma once

#include <cstdint>
#include <vector>

#include "KelvoArrayLogicalDisk.h"
#include "KelvoArrayPhysicalDisk.h"

namespace VRK {
namespace kelvoarray {

uint64_t totalBytes(const std::vector<KelvoArrayPhysicalDisk>& disks);
uint64_t remainingBytes(const std::vector<KelvoArrayPhysicalDisk>& disks);
uint64_t consumedBytes(const std::vector<KelvoArrayLogicalDisk>& volumes);

}  // namespace kelvoarray
}  // namespace VRK
