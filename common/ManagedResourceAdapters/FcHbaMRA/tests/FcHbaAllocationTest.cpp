// An adapter that cannot be allocated ends the reader's walk with status 2.
// This program replaces the global allocation functions, so that one
// allocation of an adapter's size can be made to fail.
#include <atomic>
#include <cstdlib>
#include <new>

#include "FcHbaFixture.h"

namespace {

std::atomic<std::size_t> failSize{0};

void* allocate(std::size_t size) {
    std::size_t expected = size;
    if (size != 0 && failSize.compare_exchange_strong(expected, 0)) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace fctest;

class FcHbaAllocationTest : public FcHbaFixture {};

TEST_F(FcHbaAllocationTest, AnAdapterThatCannotBeAllocatedGivesNullWithStatusTwo) {
    adapters(json::array({adapter("a0", "0000:05:00.0", 1, {port("10:00:00:00:00:00:00:01")}),
                          adapter("a1", "0000:05:00.1", 2, {port("10:00:00:00:00:00:00:02")})}));
    FcHbaMRA reader(logger);
    FcHbaAdapterStatusEnum status = FC_HBA_ADAPTER_OK;
    std::unique_ptr<FcHbaAdapter> first(reader.getFirstData(status));
    ASSERT_TRUE(first);
    failSize = sizeof(FcHbaAdapter);
    EXPECT_EQ(nullptr, reader.getNextData(first.get(), status));
    EXPECT_EQ(0u, failSize.load()) << "the adapter's allocation was the one that failed";
    EXPECT_EQ(FC_HBA_ADAPTER_NO_MEMORY, status);
    EXPECT_TRUE(capture.contains("unable to new FcHbaAdapter object, bad_alloc:std::bad_alloc"));

    failSize = sizeof(FcHbaAdapter);
    EXPECT_EQ(nullptr, reader.getFirstData(status));
    EXPECT_EQ(FC_HBA_ADAPTER_NO_MEMORY, status);
    failSize = 0;
}

}  // namespace
