// The fixed pool that the installer's stream objects are carved from.
//
// One array of 655,350 bytes, taken from the heap on first use and kept for
// the life of the process, is split into ten regions of 65,535 bytes.  Each
// region keeps a free list of blocks in address order; a free block starts
// with a 4-byte header {length, distance to the next free block}, both
// 16-bit, and an allocated block with its 16-bit usable size (length - 2).
// A request searches at most five regions, least fragmented first.  The pool
// takes no lock: one thread at a time.
//
// Classes that derive (virtually) from GlobalStaticAllocator get the
// class-level operators, which throw std::bad_alloc when the pool cannot
// serve the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace Common {

class GlobalStaticAllocator {
public:
    static constexpr std::uint32_t regionCount = 10;
    static constexpr std::uint32_t regionSize = 65535;

    GlobalStaticAllocator() {}
    ~GlobalStaticAllocator() {}

    // Zeroed memory of at least `size` bytes, or null.
    static void* allocate(std::size_t size);
    // Returns a block from allocate; a pointer outside the pool is ignored.
    static void release(void* pointer);

    static void* operator new(std::size_t size);
    static void* operator new[](std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* pointer) noexcept;
    static void operator delete[](void* pointer) noexcept;
    static void operator delete(void* pointer, const std::nothrow_t&) noexcept;
    static void operator delete[](void* pointer, const std::nothrow_t&) noexcept;

    // What a region looks like now (tests and diagnostics).
    struct RegionState {
        std::uint16_t freeBlocks = 0;       // the region's free-block count
        std::uint32_t firstFreeOffset = 0;  // offset of its first free block, regionSize when none
        std::uint16_t firstFreeLength = 0;  // that block's length
    };
    static RegionState regionState(std::uint32_t region);
    // True when `pointer` lies in the pool.
    static bool inPool(const void* pointer);
    // The region `pointer` lies in, or -1 outside the pool.
    static std::int32_t regionOf(const void* pointer);
};

// Hands out the first free slot of a caller's slot array (flags: one byte per
// slot, 0 free, 1 taken).  When every slot is taken, policy 2 gives a block
// of the slot size from the pool and every other policy gives null.
void* allocateSlot(std::uint32_t slotSize, std::uint32_t slotCount, void* slots, std::uint8_t* flags,
                   std::int32_t policy);
// Gives a slot back: filled with 0xDD and marked free.  Under policy 2 the
// pointer goes to the pool instead (a slot of the array is ignored there and
// stays taken).
void releaseSlot(void* pointer, std::uint32_t slotSize, void* slots, std::uint8_t* flags,
                 std::int32_t policy);

}  // namespace Common
