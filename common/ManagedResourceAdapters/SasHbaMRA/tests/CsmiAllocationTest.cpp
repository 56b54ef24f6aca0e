// Allocation failures of the access layer leave no half-built handle.  This
// program replaces the global allocation functions, so that the allocation
// of one block size can be made to fail.
#include <atomic>
#include <cstdlib>
#include <new>

#include "CsmiFixture.h"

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

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

using namespace csmitest;

class CsmiAllocation : public CsmiFixture {
protected:
    void SetUp() override { server(1, {"ioc0"}, json::array({adapter(0, 0, "0000:10:00.0")})); }
};

TEST_F(CsmiAllocation, AHandleOrScratchBufferThatCannotBeAllocatedGivesMinusOne) {
    for (std::size_t size : {sizeof(SasHandle), std::size_t{16384}}) {
        SCOPED_TRACE(size);
        iocNum.uControllerNumber = 0;
        const long opensBefore = csmisim::opens(), closesBefore = csmisim::closes();
        SasHandle* h = reinterpret_cast<SasHandle*>(1);
        failSize = size;
        EXPECT_EQ(-1, OpenSasHandle(0, &h));
        EXPECT_EQ(0u, failSize.load()) << "that allocation was the one that failed";
        EXPECT_EQ(nullptr, h);
        EXPECT_EQ(csmisim::opens() - opensBefore, csmisim::closes() - closesBefore) << "no node left open";
    }
    SasHandle* h = nullptr;
    ASSERT_EQ(0, OpenSasHandle(0, &h));
    CloseSasHandle(h);
}

TEST_F(CsmiAllocation, GetMemoryWithoutMemory) {
    void* p = reinterpret_cast<void*>(1);
    failSize = 427;
    EXPECT_EQ(-1, SasGetMemory(427, &p));
    EXPECT_EQ(nullptr, p);
}

}  // namespace
