/*
 * Adds up bytes over lists of drives or volumes; an empty list gives 0.
 */
#include "KelvoArrayCapacity.h"

namespace VRK {
namespace kelvoarray {

uint64_t totalBytes(const std::vector<KelvoArrayPhysicalDisk>& disks) {
    uint64_t sum = 0;
    // The block size is widened to 64 bits before the product, and the braces reject a signed type
    // at compile time: 1000 blocks of 512 bytes add 512000.
    for (const KelvoArrayPhysicalDisk& d : disks) sum += d.getTotalBlocks() * uint64_t{d.getBlockSize()};
    return sum;
}

uint64_t remainingBytes(const std::vector<KelvoArrayPhysicalDisk>& disks) {
    uint64_t sum = 0;
    for (const KelvoArrayPhysicalDisk& d : disks) sum += d.getRemainingBlocks() * uint64_t{d.getBlockSize()};
    return sum;
}

uint64_t consumedBytes(const std::vector<KelvoArrayLogicalDisk>& volumes) {
    uint64_t sum = 0;
    for (const KelvoArrayLogicalDisk& v : volumes) sum += v.getConsumedPhysicalBytes();
    return sum;
}

}  // namespace kelvoarray
}  // namespace VRK
