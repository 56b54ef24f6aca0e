/*
 * Carves zeroed blocks out of one lazily allocated array, first fit within a region. Free blocks
 * are chained by relative 16-bit distances kept in the blocks themselves, so only a list head and
 * a block count per region live outside the array. allocate splits or unlinks a free block;
 * release puts it back in address order and joins touching neighbours. The class operators add a
 * layer that aligns objects, so their memory must go back through operator delete, not release.
 * The slot functions work on a caller's array and turn to the pool only under policy 2.
 */
#include "GlobalStaticAllocator.h"

#include <cstring>

namespace Common {
namespace {

constexpr std::uint32_t poolSize = GlobalStaticAllocator::regionCount * GlobalStaticAllocator::regionSize;
constexpr std::uint32_t headerSize = 4;  // free block: length, next
constexpr std::uint32_t sizeField = 2;   // allocated block: usable size
constexpr std::uint32_t searchPasses = 5;

// findFreeBlock ranks regions by freeBlocks, so whatever links, unlinks or joins blocks must keep
// the count in step with the list.
struct Region {
    unsigned char* firstFree = nullptr;
    std::uint16_t freeBlocks = 0;
};

struct Pool {
    bool initialised = false;
    unsigned char* bytes = nullptr;
    Region regions[GlobalStaticAllocator::regionCount];
};

// Process-wide; the pool array is taken once and kept until the process ends.
Pool pool;

// Blocks start at any byte, so their 16-bit fields are read and written
// byte-wise.
std::uint16_t load16(const unsigned char* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void store16(unsigned char* p, std::uint16_t v) { std::memcpy(p, &v, sizeof v); }

std::uint16_t blockLength(const unsigned char* b) { return load16(b); }
std::uint16_t blockNext(const unsigned char* b) { return load16(b + 2); }
void setBlockLength(unsigned char* b, std::uint32_t v) { store16(b, static_cast<std::uint16_t>(v)); }
void setBlockNext(unsigned char* b, std::uint32_t v) { store16(b + 2, static_cast<std::uint16_t>(v)); }
// A distance counts from the block that stores it; 0 ends the list, since no block can follow
// itself.
unsigned char* successor(unsigned char* b) { return blockNext(b) ? b + blockNext(b) : nullptr; }

// allocate, release and regionState call this first. The flag is set last, so when operator new
// throws, the next call tries again.
void initialise() {
    if (pool.initialised) return;
    pool.bytes = static_cast<unsigned char*>(::operator new(poolSize));
    for (std::uint32_t i = 0; i < GlobalStaticAllocator::regionCount; ++i) {
        unsigned char* region = pool.bytes + i * GlobalStaticAllocator::regionSize;
        std::memset(region, 0, GlobalStaticAllocator::regionSize);
        setBlockLength(region, GlobalStaticAllocator::regionSize);
        setBlockNext(region, 0);
        pool.regions[i].firstFree = region;
        pool.regions[i].freeBlocks = 1;
    }
    pool.initialised = true;
}

struct Found {
    Region* region = nullptr;
    unsigned char* block = nullptr;
    unsigned char* predecessor = nullptr;
};

// Picks the untried region with the fewest free blocks, the lowest index on a tie, and takes the
// first block there that fits. The predecessor is returned too, because the list is singly linked
// and the caller must patch the link leading to the block.
Found findFreeBlock(std::uint32_t length) {
    bool tried[GlobalStaticAllocator::regionCount] = {};
    for (std::uint32_t pass = 0; pass < searchPasses; ++pass) {
        std::uint32_t pick = GlobalStaticAllocator::regionCount;
        for (std::uint32_t i = 0; i < GlobalStaticAllocator::regionCount; ++i)
            if (!tried[i] && (pick == GlobalStaticAllocator::regionCount ||
                              pool.regions[i].freeBlocks < pool.regions[pick].freeBlocks))
                pick = i;
        tried[pick] = true;
        unsigned char* predecessor = nullptr;
        for (unsigned char* b = pool.regions[pick].firstFree; b; predecessor = b, b = successor(b)) {
            // A remainder of 1 to 3 bytes could not hold a free header.
            const std::uint32_t have = blockLength(b);
            // For a length of 100, a block of 100 fits exactly and one of 104 leaves a 4-byte
            // remainder; blocks of 101 to 103 are passed over.
            if (have == length || have >= length + headerSize)
                return Found{&pool.regions[pick], b, predecessor};
        }
    }
    return Found{};
}

std::uint32_t regionIndex(const unsigned char* b) {
    return static_cast<std::uint32_t>(b - pool.bytes) / GlobalStaticAllocator::regionSize;
}

// Objects are placed on a boundary fit for any type; the byte before the
// object says how far it lies from the pool block.
constexpr std::size_t objectAlignment = alignof(std::max_align_t);

void* allocateObject(std::size_t size) noexcept {
    // Checked before the addition below, so that a huge size cannot wrap round; allocate refuses
    // what is still too large.
    if (size > GlobalStaticAllocator::regionSize) return nullptr;
    auto* block = static_cast<unsigned char*>(GlobalStaticAllocator::allocate(size + objectAlignment));
    if (!block) return nullptr;
    // Adding 1 before rounding up keeps a byte free for the shift. With 16-byte alignment, a block
    // at 16n + 2 puts the object 14 bytes in and one at 16n puts it 16 in, so the shift runs from
    // 1 to the alignment and the extra bytes cover it.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block) + 1;
    const std::uintptr_t aligned = (address + objectAlignment - 1) & ~(objectAlignment - 1);
    unsigned char* object = block + (aligned - reinterpret_cast<std::uintptr_t>(block));
    object[-1] = static_cast<unsigned char>(object - block);
    return object;
}

// Takes only pointers made by allocateObject, as the shift byte is read before release makes its
// pool check.
void releaseObject(void* pointer) noexcept {
    if (!pointer) return;
    auto* object = static_cast<unsigned char*>(pointer);
    GlobalStaticAllocator::release(object - object[-1]);
}

}  // namespace

// allocate(10) on a fresh region takes 12 bytes: the size 10 is stored at offset 0, the caller
// gets offset 2, and a free block of 65,523 bytes starts at offset 12.
void* GlobalStaticAllocator::allocate(std::size_t size) {
    initialise();
    std::size_t length = size + sizeField;
    // Each block must have room for a free header once it is released, so sizes 0 and 1 also take
    // 4 bytes.
    if (length < headerSize) length = headerSize;
    if (length > regionSize) return nullptr;
    const auto L = static_cast<std::uint32_t>(length);

    Found f = findFreeBlock(L);
    if (!f.block) return nullptr;
    unsigned char* b = f.block;
    const std::uint32_t have = blockLength(b);
    const std::uint32_t next = blockNext(b);
    // The front is handed out and the rest keeps the block's place in the list, so the count stays
    // the same. The rest starts L bytes later: its own link shrinks by L and the predecessor's
    // grows by L.
    if (have > L) {
        unsigned char* rest = b + L;
        setBlockLength(rest, have - L);
        setBlockNext(rest, next ? next - L : 0);
        if (f.predecessor)
            setBlockNext(f.predecessor, blockNext(f.predecessor) + L);
        else
            f.region->firstFree = rest;
    } else {
        // An exact fit leaves the list. The predecessor's link then spans both hops, say 40 + 60 =
        // 100, or becomes 0 when this block was the last.
        if (f.predecessor)
            setBlockNext(f.predecessor, next ? blockNext(f.predecessor) + next : 0);
        else
            f.region->firstFree = next ? b + next : nullptr;
        --f.region->freeBlocks;
    }
    // This wipes the old free header as well, so its fields had to be read before, and the size
    // can be stored only afterwards.
    std::memset(b, 0, L);
    store16(b, static_cast<std::uint16_t>(L - sizeField));
    return b + sizeField;
}

void GlobalStaticAllocator::release(void* pointer) {
    initialise();
    if (!inPool(pointer)) return;
    unsigned char* b = static_cast<unsigned char*>(pointer) - sizeField;
    if (b < pool.bytes) return;
    // The block's length is known only from these two bytes in front of the pointer, so callers
    // must leave them intact.
    const std::uint32_t L = load16(b) + sizeField;
    Region& region = pool.regions[regionIndex(b)];
    std::memset(b, 0, L);

    unsigned char* predecessor = nullptr;
    // Finds the last free block below this one. Address order is what lets the joining step look
    // at list neighbours only.
    for (unsigned char* f = region.firstFree; f && f < b; f = successor(f)) predecessor = f;
    if (predecessor) {
        unsigned char* after = successor(predecessor);
        setBlockNext(b, after ? after - b : 0);
        setBlockNext(predecessor, b - predecessor);
    } else {
        setBlockNext(b, region.firstFree ? region.firstFree - b : 0);
        region.firstFree = b;
    }
    setBlockLength(b, L);
    ++region.freeBlocks;

    // Two steps join the block with both free neighbours that touch it.
    unsigned char* current = predecessor ? predecessor : b;
    // A distance equal to the block's length means the two blocks touch. With free blocks at 0
    // (length 12) and 32 around a released one at 12 (length 20), the first step gives length 32
    // and link 32, and the second joins the block at 32. When the predecessor does not touch, the
    // first step just moves on to the released block.
    for (int step = 0; step < 2 && current; ++step) {
        const std::uint32_t next = blockNext(current);
        if (next != 0 && next == blockLength(current)) {
            unsigned char* s = current + next;
            const std::uint32_t sNext = blockNext(s);
            setBlockLength(current, blockLength(current) + blockLength(s));
            setBlockNext(current, sNext ? next + sNext : 0);
            --region.freeBlocks;
        } else {
            current = successor(current);
        }
    }
}

bool GlobalStaticAllocator::inPool(const void* pointer) {
    const auto* p = static_cast<const unsigned char*>(pointer);
    // Before the first use there is no array, and the answer is false.
    return pool.bytes && p >= pool.bytes && p < pool.bytes + poolSize;
}

std::int32_t GlobalStaticAllocator::regionOf(const void* pointer) {
    if (!inPool(pointer)) return -1;
    return static_cast<std::int32_t>(regionIndex(static_cast<const unsigned char*>(pointer)));
}

GlobalStaticAllocator::RegionState GlobalStaticAllocator::regionState(std::uint32_t region) {
    initialise();
    RegionState s;
    const Region& r = pool.regions[region];
    s.freeBlocks = r.freeBlocks;
    s.firstFreeOffset = r.firstFree
                            ? static_cast<std::uint32_t>(r.firstFree - (pool.bytes + region * regionSize))
                            : regionSize;
    s.firstFreeLength = r.firstFree ? blockLength(r.firstFree) : 0;
    return s;
}

void* GlobalStaticAllocator::operator new(std::size_t size) {
    void* p = allocateObject(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* GlobalStaticAllocator::operator new[](std::size_t size) { return operator new(size); }

void* GlobalStaticAllocator::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateObject(size);
}

void* GlobalStaticAllocator::operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateObject(size);
}

void GlobalStaticAllocator::operator delete(void* pointer) noexcept { releaseObject(pointer); }
void GlobalStaticAllocator::operator delete[](void* pointer) noexcept { releaseObject(pointer); }
void GlobalStaticAllocator::operator delete(void* pointer, const std::nothrow_t&) noexcept {
    releaseObject(pointer);
}
void GlobalStaticAllocator::operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    releaseObject(pointer);
}

// A slot is handed out with its old content, while a pool block comes zeroed. With 32-byte slots
// and flags 1, 1, 0 the result is slots + 64.
void* allocateSlot(std::uint32_t slotSize, std::uint32_t slotCount, void* slots, std::uint8_t* flags,
                   std::int32_t policy) {
    for (std::uint32_t i = 0; i < slotCount; ++i) {
        if (flags[i] == 0) {
            flags[i] = 1;
            return static_cast<unsigned char*>(slots) + static_cast<std::size_t>(i) * slotSize;
        }
    }
    return policy == 2 ? GlobalStaticAllocator::allocate(slotSize) : nullptr;
}

void releaseSlot(void* pointer, std::uint32_t slotSize, void* slots, std::uint8_t* flags,
                 std::int32_t policy) {
    if (policy == 2) {
        GlobalStaticAllocator::release(pointer);
        return;
    }
    auto* p = static_cast<unsigned char*>(pointer);
    auto* base = static_cast<unsigned char*>(slots);
    if (!p || p < base || slotSize == 0) return;
    // Rounds down, so a pointer into the middle of a slot gives back that whole slot: offset 70
    // with 32-byte slots is slot 2, bytes 64 to 95.
    const std::size_t index = static_cast<std::size_t>(p - base) / slotSize;
    std::memset(base + index * slotSize, 0xDD, slotSize);
    flags[index] = 0;
}

}  // namespace Common
