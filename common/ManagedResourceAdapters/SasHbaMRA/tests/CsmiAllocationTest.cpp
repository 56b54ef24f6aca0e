// Allocation failures of the access layer leave no half-built handle.  The
// program's allocation functions make the allocation of one block size fail
// (vrkfailingallocation).
#include "CsmiFixture.h"
#include "FailingAllocation.h"

namespace {

using namespace csmitest;

// Lets one allocation of a chosen size fail and checks that the access layer reports -1 and leaves
// the caller a null pointer.
class CsmiAllocation : public CsmiFixture {
protected:
    void SetUp() override { server(1, {"ioc0"}, json::array({adapter(0, 0, "0000:10:00.0")})); }
};

TEST_F(CsmiAllocation, AHandleOrScratchBufferThatCannotBeAllocatedGivesMinusOne) {
    // Opening a handle allocates the handle and a 16384-byte buffer; each fails in turn. Opens and
    // closes are compared as differences because the simulator's counters run on, and they must
    // match so that the node is closed on both failure paths.
    for (std::size_t size : {sizeof(SasHandle), std::size_t{16384}}) {
        SCOPED_TRACE(size);
        iocNum.uControllerNumber = 0;
        const long opensBefore = csmisim::opens(), closesBefore = csmisim::closes();
        SasHandle* h = reinterpret_cast<SasHandle*>(1);
        vrktest::failOneAllocationOf(size);
        EXPECT_EQ(-1, OpenSasHandle(0, &h));
        EXPECT_FALSE(vrktest::allocationFailurePending()) << "that allocation was the one that failed";
        EXPECT_EQ(nullptr, h);
        EXPECT_EQ(csmisim::opens() - opensBefore, csmisim::closes() - closesBefore) << "no node left open";
    }
    SasHandle* h = nullptr;
    ASSERT_EQ(0, OpenSasHandle(0, &h));
    CloseSasHandle(h);
}

TEST_F(CsmiAllocation, GetMemoryWithoutMemory) {
    void* p = reinterpret_cast<void*>(1);
    vrktest::failOneAllocationOf(427);
    EXPECT_EQ(-1, SasGetMemory(427, &p));
    EXPECT_EQ(nullptr, p);
}

}  // namespace
