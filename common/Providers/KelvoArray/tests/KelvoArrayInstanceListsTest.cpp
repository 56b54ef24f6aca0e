// What becomes of an instance that the list it is made for, or the
// collection it is handed to, cannot take: the list of instances made and
// not yet inserted (a worker run's, a creator's) and the collection delete
// it with the failure, and keep what they held.  This program replaces the
// global allocation functions, so that a list's growth can be made to fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "CountedInstances.h"
#include "KelvoArrayCreation.h"

using kelvoarraytest::CountedInstance;
using kelvoarraytest::RefusingCollection;

namespace {

// The size of the one allocation of this thread that is to fail; 0: none.
thread_local std::size_t failSize = 0;

// Out of line, so the compiler does not pair a free() with the operator new
// it came from.
__attribute__((noinline)) void release(void* p) { std::free(p); }

void* allocate(std::size_t size) {
    if (size != 0 && size == failSize) {
        failSize = 0;
        return nullptr;
    }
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

// A list as full as its storage, whatever its length, cannot grow: the
// instance made for it goes at once, and the list keeps its own.
TEST(KelvoArrayInstanceLists, AnInstanceTheListCannotTakeIsDeleted) {
    for (const std::size_t held : {std::size_t{1}, std::size_t{3}, std::size_t{5}}) {
        SCOPED_TRACE(held);
        int deletions = 0;
        {
            VRK::Instances instances;
            instances.reserve(held);
            for (std::size_t i = 0; i < held; ++i) VRK::append<CountedInstance>(instances, deletions);
            ASSERT_EQ(held, instances.capacity());
            // The list's next storage is the only allocation of its size.
            failSize = 2 * held * sizeof(std::unique_ptr<VRK::CmpiManagedInstance>);
            ASSERT_NE(sizeof(CountedInstance), failSize);
            EXPECT_THROW(VRK::append<CountedInstance>(instances, deletions), std::bad_alloc);
            failSize = 0;
            EXPECT_EQ(1, deletions) << "the instance the list could not take";
            EXPECT_EQ(held, instances.size());
        }
        EXPECT_EQ(static_cast<int>(held) + 1, deletions);
    }
}

// An instance made straight into the collection is the collection's once
// taken; one it cannot take goes at once.
TEST(KelvoArrayInstanceLists, AnInstanceTheCollectionCannotTakeIsDeleted) {
    int deletions = 0;
    {
        RefusingCollection collection{1, {}};
        CountedInstance* taken = VRK::createIn<CountedInstance>(collection, deletions);
        ASSERT_EQ(1u, collection.owned.size());
        EXPECT_EQ(taken, collection.owned.front().get());
        EXPECT_THROW(VRK::createIn<CountedInstance>(collection, deletions), std::bad_alloc);
        EXPECT_EQ(1, deletions) << "the instance the collection could not take";
        EXPECT_EQ(1u, collection.owned.size());
    }
    EXPECT_EQ(2, deletions);
}

}  // namespace
