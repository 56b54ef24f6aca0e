// An adapter that cannot be allocated ends the reader's walk with status 2.
// The program's allocation functions make one allocation of an adapter's
// size fail (vrkfailingallocation).
#include "FailingAllocation.h"
#include "FcHbaFixture.h"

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
    vrktest::failOneAllocationOf(sizeof(FcHbaAdapter));
    EXPECT_EQ(nullptr, reader.getNextData(first.get(), status));
    EXPECT_FALSE(vrktest::allocationFailurePending()) << "the adapter's allocation was the one that failed";
    EXPECT_EQ(FC_HBA_ADAPTER_NO_MEMORY, status);
    EXPECT_TRUE(capture.contains("unable to new FcHbaAdapter object, bad_alloc:std::bad_alloc"));

    vrktest::failOneAllocationOf(sizeof(FcHbaAdapter));
    EXPECT_EQ(nullptr, reader.getFirstData(status));
    EXPECT_EQ(FC_HBA_ADAPTER_NO_MEMORY, status);
    vrktest::failOneAllocationOf(0);
}

}  // namespace
