#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "SMIFCommands.h"
#include "SMIFMRI.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "TempServer.h"

namespace {

// The caller keeps offset + 4 within the vector; nothing is checked here.
void put(std::vector<unsigned char>& b, std::size_t offset, uint32_t v) {
    std::memcpy(b.data() + offset, &v, 4);
}

// GoogleTest builds a new fixture for each test, so each one has its own TempServer.
class SMIFMRITest : public ::testing::Test {
protected:
    vrksim::TempServer server;
    Logger logger{"test"};
};

}  // namespace

TEST_F(SMIFMRITest, MalformedTrapRequestsAreRecordedNotTrusted) {
    smif::clearRecordedTraps();
    SMIFMRI mp(logger);
    ASSERT_TRUE(mp.openMP());
    smif::Answer a{};
    std::vector<unsigned char> shortRequest(100, 0);
    ASSERT_NE(mp.getResponse(smif::CMD_SNMP_TRAP, shortRequest.data(), 100, &a, sizeof a), 0);
    std::vector<unsigned char> runaway(sizeof(smif::TrapRequest), 0);
    put(runaway, 16, 2);           // two records
    // The first record starts at byte 52, with its OID length at 56 and its value length at 60. 24
    // OID words are still allowed, so it is 0xFFFF, above 48, that stops the decoding before a
    // binding is stored.
    put(runaway, 52 + 4, 24);      // first: 24 OID words
    put(runaway, 52 + 8, 0xFFFF);  // and a value far past the data area
    ASSERT_NE(mp.getResponse(smif::CMD_SNMP_TRAP, runaway.data(), runaway.size(), &a, sizeof a), 0);
    mp.closeMP();
    auto traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 2u);
    EXPECT_FALSE(traps[0].wellFormed);
    EXPECT_FALSE(traps[1].wellFormed);
    EXPECT_TRUE(traps[1].bindings.empty());
}

// The recorded traps are the latest the call limit allows (none in cimhost,
// which takes each from the listener), so a server that sends traps for
// months keeps no more of them than a short run.
TEST_F(SMIFMRITest, TheLatestTrapsAreKeptAndEveryTrapReachesTheListener) {
    smif::clearRecordedTraps();
    std::vector<uint32_t> heard;
    smif::setTrapListener([&](const smif::RecordedTrap& t) { heard.push_back(t.specificTrap); });
    SMIFMRI mp(logger);
    ASSERT_TRUE(mp.openMP());
    std::vector<unsigned char> request(sizeof(smif::TrapRequest), 0);
    auto send = [&](uint32_t specific) {
        put(request, offsetof(smif::TrapRequest, specificTrap), specific);
        smif::Answer a{};
        EXPECT_EQ(mp.getResponse(smif::CMD_SNMP_TRAP, request.data(), request.size(), &a, sizeof a), 1);
    };
    {
        // Five traps under a limit of three leave 3, 4 and 5: the oldest go first.
        vrksim::CallLimitFor three(3);
        for (uint32_t specific = 1; specific <= 5; ++specific) send(specific);
        std::vector<uint32_t> kept;
        for (const smif::RecordedTrap& t : smif::recordedTraps()) kept.push_back(t.specificTrap);
        EXPECT_EQ(kept, (std::vector<uint32_t>{3, 4, 5}));
    }
    {
        vrksim::CallLimitFor none(0);
        send(6);
        // The limit of 0 also removes the three traps kept before.
        EXPECT_TRUE(smif::recordedTraps().empty());
    }
    mp.closeMP();
    // The listener holds a reference to heard, so it must be gone before this function returns.
    smif::setTrapListener({});
    EXPECT_EQ(heard, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(SMIFMRITest, ClosedChannelAndUnknownCommandsFail) {
    SMIFMRI mp(logger);
    unsigned char buffer[16] = {};
    // The channel is not open yet, so this fails whatever the command is.
    EXPECT_EQ(mp.getResponse(32, buffer, sizeof buffer, buffer, sizeof buffer), 0);
    vrksim::set("mp.channel", false);
    EXPECT_FALSE(mp.openMP());
    vrksim::set("mp.channel", true);
    ASSERT_TRUE(mp.openMP());
    EXPECT_EQ(mp.getResponse(999, buffer, sizeof buffer, buffer, sizeof buffer), 0);
}  // the destructor closes the open channel
