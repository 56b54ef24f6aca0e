// The pool is process-wide: every test starts from, and returns to, ten
// untouched regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "GlobalStaticAllocator.h"
#include "OutputStreams.h"

using Common::GlobalStaticAllocator;

namespace {

using Region = GlobalStaticAllocator::RegionState;

std::uint16_t storedSize(const void* p) {
    std::uint16_t v;
    std::memcpy(&v, static_cast<const unsigned char*>(p) - 2, sizeof v);
    return v;
}

bool pristine() {
    for (std::uint32_t i = 0; i < GlobalStaticAllocator::regionCount; ++i) {
        const Region r = GlobalStaticAllocator::regionState(i);
        if (r.freeBlocks != 1 || r.firstFreeOffset != 0 || r.firstFreeLength != 65535) return false;
    }
    return true;
}

class Pool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pristine()); }
    void TearDown() override {
        for (void* p : taken) GlobalStaticAllocator::release(p);
        EXPECT_TRUE(pristine());
    }
    void* take(std::size_t n) {
        void* p = GlobalStaticAllocator::allocate(n);
        if (p) taken.push_back(p);
        return p;
    }
    std::vector<void*> taken;
};

}  // namespace

TEST_F(Pool, BlockSizesAndLimits) {
    void* zero = take(0);
    void* one = take(1);
    ASSERT_TRUE(zero && one);
    EXPECT_EQ(2u, storedSize(zero));
    EXPECT_EQ(2u, storedSize(one));
    EXPECT_EQ(4, static_cast<unsigned char*>(one) - static_cast<unsigned char*>(zero));  // 4-byte blocks
    EXPECT_EQ(8u, GlobalStaticAllocator::regionState(0).firstFreeOffset);

    unsigned char* p = static_cast<unsigned char*>(take(300));
    ASSERT_TRUE(p);
    EXPECT_EQ(300u, storedSize(p));
    for (int i = 0; i < 300; ++i) ASSERT_EQ(0, p[i]);
    std::memset(p, 0xAB, 300);
    GlobalStaticAllocator::release(p);
    taken.pop_back();
    p = static_cast<unsigned char*>(take(300));  // released memory comes back zeroed
    for (int i = 0; i < 300; ++i) ASSERT_EQ(0, p[i]);

    EXPECT_EQ(nullptr, GlobalStaticAllocator::allocate(65534));
    EXPECT_EQ(nullptr, GlobalStaticAllocator::allocate(1u << 20));
    void* whole = take(65533);
    ASSERT_TRUE(whole);
    EXPECT_EQ(1, GlobalStaticAllocator::regionOf(whole));  // region 0 is in use, region 1 is untouched
    EXPECT_EQ(0u, GlobalStaticAllocator::regionState(1).freeBlocks);

    int outside = 0;
    GlobalStaticAllocator::release(&outside + 1);  // not from the pool: ignored
}

TEST_F(Pool, FitsAreExactOrLeaveRoomForAHeader) {
    ASSERT_TRUE(take(65535 - 100 - 2));  // region 0 keeps a free block of 100 bytes
    ASSERT_EQ(100u, GlobalStaticAllocator::regionState(0).firstFreeLength);
    for (std::size_t tooLong : {1, 2, 3}) {
        void* p = take(100 - tooLong - 2);
        EXPECT_EQ(1, GlobalStaticAllocator::regionOf(p)) << tooLong;
        EXPECT_EQ(100u, GlobalStaticAllocator::regionState(0).firstFreeLength);
    }
    void* exact = take(98);
    EXPECT_EQ(0, GlobalStaticAllocator::regionOf(exact));
    EXPECT_EQ(0u, GlobalStaticAllocator::regionState(0).freeBlocks);
}

TEST_F(Pool, SplitLeavesAtLeastAHeader) {
    ASSERT_TRUE(take(65535 - 100 - 2));
    void* p = take(100 - 4 - 2);  // 96 of the 100 bytes, 4 left over
    EXPECT_EQ(0, GlobalStaticAllocator::regionOf(p));
    EXPECT_EQ(4u, GlobalStaticAllocator::regionState(0).firstFreeLength);
}

TEST_F(Pool, SearchCoversFiveRegions) {
    for (int i = 0; i < 5; ++i) {
        void* p = take(60000);
        ASSERT_TRUE(p);
        EXPECT_EQ(i, GlobalStaticAllocator::regionOf(p));
    }
    // Regions 5 to 9 are untouched, but the search gives up after five.
    EXPECT_EQ(nullptr, GlobalStaticAllocator::allocate(60000));
}

TEST_F(Pool, FreeingEverythingMergesBackToWholeRegions) {
    std::mt19937 random(11);
    std::vector<void*> live;
    for (int round = 0; round < 4000; ++round) {
        if (live.empty() || random() % 3 != 0) {
            void* p = GlobalStaticAllocator::allocate(random() % 700);
            if (p) live.push_back(p);
        } else {
            const std::size_t i = random() % live.size();
            GlobalStaticAllocator::release(live[i]);
            live.erase(live.begin() + static_cast<long>(i));
        }
    }
    ASSERT_GT(live.size(), 100u);
    std::shuffle(live.begin(), live.end(), random);
    for (void* p : live) GlobalStaticAllocator::release(p);
    EXPECT_TRUE(pristine());
}

TEST_F(Pool, StreamsComeFromThePoolAndFailCleanlyWhenItIsExhausted) {
    Common::OutputStream* stream = new Common::OutputStreamToLog;
    EXPECT_NE(-1, GlobalStaticAllocator::regionOf(stream));
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(stream) % alignof(std::max_align_t));
    delete stream;
    Common::OutputStream* none = nullptr;
    delete none;

    while (take(65533)) {
    }
    EXPECT_THROW(new Common::OutputStreamToLog, std::bad_alloc);
    EXPECT_EQ(nullptr, new (std::nothrow) Common::OutputStreamToLog);
}

TEST_F(Pool, Slots) {
    struct Case {
        std::int32_t policy;
        bool poolBlockWhenFull;
    };
    for (const Case c : {Case{0, false}, Case{2, true}, Case{4, false}}) {
        SCOPED_TRACE(c.policy);
        unsigned char slots[3 * 8] = {};
        std::uint8_t flags[3] = {};
        void* got[3];
        for (int i = 0; i < 3; ++i) {
            got[i] = Common::allocateSlot(8, 3, slots, flags, c.policy);
            EXPECT_EQ(slots + 8 * i, got[i]);
        }
        void* overflow = Common::allocateSlot(8, 3, slots, flags, c.policy);
        if (c.poolBlockWhenFull) {
            ASSERT_NE(nullptr, overflow);
            EXPECT_NE(-1, GlobalStaticAllocator::regionOf(overflow));
            Common::releaseSlot(overflow, 8, slots, flags, c.policy);
            // A slot of the array goes to the pool, which ignores it: it stays taken.
            Common::releaseSlot(got[1], 8, slots, flags, c.policy);
            EXPECT_EQ(1, flags[1]);
        } else {
            EXPECT_EQ(nullptr, overflow);
            std::memset(got[1], 0x11, 8);
            Common::releaseSlot(got[1], 8, slots, flags, c.policy);
            EXPECT_EQ(0, flags[1]);
            for (int i = 8; i < 16; ++i) EXPECT_EQ(0xDD, slots[i]);
            EXPECT_EQ(got[1], Common::allocateSlot(8, 3, slots, flags, c.policy));
        }
    }
}
