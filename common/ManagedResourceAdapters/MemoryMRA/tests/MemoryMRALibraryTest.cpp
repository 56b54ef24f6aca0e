// The library state: loading, the shared BMC session, the event question,
// the numbering mode and the mode texts.
#include "MemoryMRAFixtures.h"

using namespace memtest;

namespace {

// Each test works on a copy of the standard reference server. The base class resets the numbering
// mode and the blade flag beforehand, and afterwards unloads the library and releases holds left
// over, so no state passes from one test to the next.
class Library : public MemTest {
protected:
    Library() : MemTest(restest::referenceServer("standard")) {}
};

}  // namespace

TEST_F(Library, LoadCopiesTheFlagsAndUnloadStopsTheThread) {
    EXPECT_FALSE(gIsMemoryUpdated());  // nothing loaded
    load();
    ASSERT_NE(gResMemMRI, nullptr);
    EXPECT_TRUE(gSystemIsLMG);
    EXPECT_TRUE(gQRVDriverIsLoaded);
    EXPECT_EQ(memoryMRA_productFamily(), "RackServer");
    EXPECT_FALSE(memoryMRA_isKorrowind());
    EXPECT_TRUE(log.contains("ResMemory MRI: cxtor()", "MemoryMRA"));
    EXPECT_FALSE(gIsMemoryUpdated());
    // The changed reading is noticed only when the event thread polls, so the clock has to be
    // moved on before the question is asked.
    vrksim::set("bmc.sensorReadings.0", json::array({0, 2}));
    ASSERT_TRUE(clock.poll());
    EXPECT_TRUE(gIsMemoryUpdated());  // the event counter moved
    // Asking uses up the change: the same question right afterwards is answered with false.
    EXPECT_FALSE(gIsMemoryUpdated());
    memoryMRA_UnloadMRI();
    EXPECT_EQ(gResMemMRI, nullptr);
    EXPECT_TRUE(log.contains("Memory Event thread has stopped"));
    EXPECT_TRUE(gQRVDriverIsLoaded);  // the copies keep their values
    EXPECT_FALSE(gIsMemoryUpdated());
    memoryMRA_UnloadMRI();  // a second unload does nothing
}

TEST_F(Library, NumberingFollowsTheLastBuild) {
    EXPECT_EQ(gMem_UseProcessorNumbers(), 0);
    load();
    { MemoryBoardSlotMRA boards(logger); }
    // The list is already gone here. The mode outlives it in the global gUseProcessorNumbers,
    // which is why writing that global by hand changes the answer below.
    EXPECT_EQ(gMem_UseProcessorNumbers(), 1);  // the standard server: DIMMs on processors
    gUseProcessorNumbers = 0;
    EXPECT_EQ(gMem_UseProcessorNumbers(), 0);
}

// The session is counted: the first hold opens the BMC, further holds only add to the count, and
// the last release closes it.
TEST_F(Library, SharedSessionHolds) {
    vrksim::clearCalls();
    EXPECT_EQ(memoryMRA_holdBMC(), 0);
    EXPECT_EQ(memoryMRA_holdBMC(), 0);
    EXPECT_EQ(vrksim::callCount("BMC_open"), 1u);
    EXPECT_EQ(memoryMRA_holds(), 2);
    memoryMRA_releaseBMC();
    EXPECT_EQ(vrksim::callCount("BMC_close"), 0u);
    memoryMRA_releaseBMC();
    EXPECT_EQ(vrksim::callCount("BMC_close"), 1u);
    // A release too many must not take the count below zero, or the next hold would not open the
    // session.
    EXPECT_EQ(memoryMRA_releaseBMC(), 0);  // no hold left: nothing
    EXPECT_EQ(vrksim::callCount("BMC_close"), 1u);
    EXPECT_EQ(memoryMRA_holds(), 0);
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);

    vrksim::set("bmc.reachable", false);
    EXPECT_EQ(memoryMRA_holdBMC(), 1);
    // A caller must therefore release after a failed hold as well. That release brings the count
    // back to 0 but closes nothing, as no session was opened.
    EXPECT_EQ(memoryMRA_holds(), 1);  // counted all the same
    memoryMRA_releaseBMC();
    EXPECT_EQ(memoryMRA_holds(), 0);
    EXPECT_EQ(vrksim::callCount("BMC_close"), 1u);
}

TEST_F(Library, BladePairFlag) {
    // The flag needs interface type 11 together with product 0x1201 or 0x1202; either one alone
    // leaves it false.
    const struct {
        unsigned interfaceType, product;
        bool obrient;
    } cases[] = {{11, 0x1202, true}, {11, 0x1201, true}, {11, 0x1000, false}, {1, 0x1202, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // Holding the BMC sets this flag but does not clear it, so without the reset the first
        // case would decide the later ones.
        gIsObrientBladePair = false;
        vrksim::set("bmc.interfaceType", c.interfaceType);
        vrksim::set("bmc.productId", c.product);
        ASSERT_EQ(memoryMRA_holdBMC(), 0);
        EXPECT_EQ(gIsObrientBladePair, c.obrient);
        // Brings the count back to zero, so the next case opens the BMC anew and its settings are
        // read.
        memoryMRA_releaseBMC();
    }
    // once set, it stays
    gIsObrientBladePair = false;
    vrksim::set("bmc.interfaceType", 11);
    vrksim::set("bmc.productId", 0x1202);
    memoryMRA_holdBMC();
    memoryMRA_releaseBMC();
    vrksim::set("bmc.productId", 0x1000);
    memoryMRA_holdBMC();
    memoryMRA_releaseBMC();
    EXPECT_TRUE(gIsObrientBladePair);
}

// 0 and 5 lie just outside the named modes 1 to 4, and both give "Unknown".
TEST(ModeTexts, ByMode) {
    const struct {
        unsigned short mode;
        const char* text;
    } cases[] = {{0, "Unknown"},  {1, "Advanced ECC"}, {2, "RAID"},
                 {3, "Mirrored"}, {4, "Online Spare"}, {5, "Unknown"}};
    for (const auto& c : cases) EXPECT_EQ(GetLMGModeStringFromTOS(c.mode), c.text) << c.mode;
}
