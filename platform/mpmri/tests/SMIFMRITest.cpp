#include <gtest/gtest.h>

#include <cstring>

#include "SMIFCommands.h"
#include "SMIFMRI.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "TempServer.h"

namespace {

void put(std::vector<unsigned char>& b, std::size_t offset, uint32_t v) { std::memcpy(b.data() + offset, &v, 4); }
uint32_t at(const unsigned char* b, std::size_t offset) {
    uint32_t v;
    std::memcpy(&v, b + offset, 4);
    return v;
}

std::vector<unsigned char> memoryRequest(std::size_t length, uint32_t function, uint32_t proc, uint32_t board,
                                         uint32_t dimm) {
    std::vector<unsigned char> r(length, 0);
    put(r, 8, smif::MEMORY_SIGNATURE);
    put(r, 16, 1);
    put(r, 24, 1);
    put(r, 28, function);
    put(r, 36, 1);
    if (length > 52) {
        for (std::size_t o : {48, 56, 64}) put(r, o, 0xFFFFFFFF);
        put(r, 72, proc);
        put(r, 80, board);
        if (length > 112) put(r, 88, dimm);
    }
    return r;
}

class SMIFMRITest : public ::testing::Test {
protected:
    vrksim::TempServer server;
    Logger logger{"test"};
};

}  // namespace

TEST_F(SMIFMRITest, MemoryRequestsAnswerFromTheModel) {
    vrksim::set("mp.memory", {{"subsystemStatus", 3},
                              {"boards", {{"-1/2", {{"status", 4}, {"flags", {1, 0, 1, 0}}, {"mirrorGroup", 7}}}}},
                              {"modules", {{"0/2/5", {{"present", 1}, {"state", 2}, {"info", {11, 12, 13}}}}}}});
    SMIFMRI mp(logger);
    ASSERT_TRUE(mp.openMP());
    unsigned char answer[128];
    auto subsystem = memoryRequest(52, smif::MEMORY_SUBSYSTEM_STATUS, 0, 0, 0);
    ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, subsystem.data(), 52, answer, 56), 0);
    EXPECT_EQ(at(answer, 52), 3u);
    EXPECT_NE(at(answer, 16) * at(answer, 24) * at(answer, 48), 0u);
    auto board = memoryRequest(112, smif::MEMORY_BOARD_STATUS, 0xFFFFFFFF, 2, 0);
    ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, board.data(), 112, answer, 116), 0);
    EXPECT_EQ(at(answer, 92), 4u);
    EXPECT_EQ(at(answer, 104), 1u);
    EXPECT_EQ(at(answer, 112), 7u);
    auto module = memoryRequest(124, smif::MEMORY_MODULE_DATA, 0, 2, 5);
    std::memset(answer, 0xEE, sizeof answer);
    ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, module.data(), 124, answer, 100), 0);
    EXPECT_EQ(answer[99], 0u);       // within the length given
    EXPECT_EQ(answer[100], 0xEE);    // nothing past it
    vrksim::set("mp.memory.badCheckField", 24);
    ASSERT_NE(mp.getResponse(smif::CMD_MEMORY, subsystem.data(), 52, answer, 56), 0);
    EXPECT_EQ(at(answer, 24), 0u);
    mp.closeMP();
    EXPECT_EQ(vrksim::calls("SMIFMRI::getResponse").back().bytes, subsystem);
}

TEST_F(SMIFMRITest, MalformedTrapRequestsAreRecordedNotTrusted) {
    smif::clearRecordedTraps();
    SMIFMRI mp(logger);
    ASSERT_TRUE(mp.openMP());
    smif::Answer a{};
    std::vector<unsigned char> shortRequest(100, 0);
    ASSERT_NE(mp.getResponse(smif::CMD_SNMP_TRAP, shortRequest.data(), 100, &a, sizeof a), 0);
    std::vector<unsigned char> runaway(sizeof(smif::TrapRequest), 0);
    put(runaway, 16, 2);          // two records
    put(runaway, 52 + 4, 24);     // first: 24 OID words
    put(runaway, 52 + 8, 0xFFFF); // and a value far past the data area
    ASSERT_NE(mp.getResponse(smif::CMD_SNMP_TRAP, runaway.data(), runaway.size(), &a, sizeof a), 0);
    mp.closeMP();
    auto traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 2u);
    EXPECT_FALSE(traps[0].wellFormed);
    EXPECT_FALSE(traps[1].wellFormed);
    EXPECT_TRUE(traps[1].bindings.empty());
}

TEST_F(SMIFMRITest, ClosedChannelAndUnknownCommandsFail) {
    SMIFMRI mp(logger);
    unsigned char buffer[16] = {};
    EXPECT_EQ(mp.getResponse(32, buffer, sizeof buffer, buffer, sizeof buffer), 0);
    vrksim::set("mp.channel", false);
    EXPECT_FALSE(mp.openMP());
    vrksim::set("mp.channel", true);
    ASSERT_TRUE(mp.openMP());
    EXPECT_EQ(mp.getResponse(999, buffer, sizeof buffer, buffer, sizeof buffer), 0);
}  // the destructor closes the open channel
