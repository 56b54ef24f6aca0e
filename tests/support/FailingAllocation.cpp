#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> failSize{0};

// Out of line, so the compiler does not pair a free() with the operator new
// it came from.
__attribute__((noinline)) void release(void* p) { std::free(p); }

void* allocate(std::size_t size) {
    std::size_t expected = size;
    if (size != 0 && failSize.compare_exchange_strong(expected, 0)) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace vrktest {

void failOneAllocationOf(std::size_t size) { failSize = size; }
bool allocationFailurePending() { return failSize.load() != 0; }

}  // namespace vrktest

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
