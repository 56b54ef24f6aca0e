// What becomes of an instance that the list it is made for, or the
// collection it is handed to, cannot take: the list of instances made and
// not yet inserted (a worker run's, a creator's) and the collection delete
// it with the failure, and keep what they held.  The program's allocation
// functions make a list's growth fail (vrkfailingallocation).
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "CountedInstances.h"
#include "FailingAllocation.h"
#include "KelvoArrayCreation.h"

using kelvoarraytest::CountedInstance;
using kelvoarraytest::RefusingCollection;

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
            const std::size_t storage = 2 * held * sizeof(std::unique_ptr<VRK::CmpiManagedInstance>);
            ASSERT_NE(sizeof(CountedInstance), storage);
            vrktest::failOneAllocationOf(storage);
            EXPECT_THROW(VRK::append<CountedInstance>(instances, deletions), std::bad_alloc);
            EXPECT_FALSE(vrktest::allocationFailurePending()) << "the list's growth was the one that failed";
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
