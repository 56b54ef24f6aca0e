/*
 * Checks how a list of varbinds is packed into one fixed-size trap request, and how failures of
 * the exchange turn into result codes and log lines. The fixture holds a server and a logger and
 * empties the recorded traps before each test, so a test finds its own trap at index 0. The trap
 * tests send lists through an MPMRASMIF, then compare the recorded bytes, their decoded form or
 * the captured log. The last test sends nothing: it fills varbinds directly and looks at the
 * lengths and the stored bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "LogCapture.h"
#include "MPMRASMIF.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "TempServer.h"
#include "VarbindFill.h"

namespace {

// Copying instead of casting means the byte buffer needs no alignment. A tail shorter than four
// bytes is dropped.
std::vector<uint32_t> words(const std::vector<unsigned char>& bytes) {
    std::vector<uint32_t> w(bytes.size() / 4);
    std::memcpy(w.data(), bytes.data(), w.size() * 4);
    return w;
}

// Takes the machine's own byte order, as words() does, so the expected text matches the packed
// text on little- and big-endian hosts alike. The argument must have at least four readable bytes.
uint32_t chars(const char* four) {
    uint32_t w;
    std::memcpy(&w, four, 4);
    return w;
}

class TrapTest : public ::testing::Test {
protected:
    void SetUp() override { smif::clearRecordedTraps(); }
    vrksim::TempServer server;
    Logger logger{"test"};
};

}  // namespace

TEST_F(TrapTest, RequestIsPackedWordForWord) {
    std::vector<varbind> bindings(2);
    setVarbindInteger(bindings[0], {1, 3, 6, 1, 4, 1, 32473, 1, 2}, -5);
    setVarbindOctetString(bindings[1], {1, 3, 6, 1, 4, 1, 32473, 3}, "Fan 1 failed", logger);
    MPMRASMIF mp(logger);
    ASSERT_EQ(mp.sentSnmpTrapPassThrough(6012, bindings), 0);

    auto traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 1u);
    // 13 header words and 384 data words of four bytes each: 397 * 4 = 1588.
    ASSERT_EQ(traps[0].request.size(), 1588u);
    // Starting from zeros makes the comparison also cover the unused words behind the last record.
    std::vector<uint32_t> want(397, 0);
    // The 2 counts the bindings; the 7 is the length of the enterprise OID whose seven numbers end
    // the header.
    const uint32_t header[] = {0, 0, 6, 6012, 2, 7, 1, 3, 6, 1, 4, 1, 32473};
    std::copy(std::begin(header), std::end(header), want.begin());
    // clang-format off
    const uint32_t data[] = {
        2, 9, 4, 1, 3, 6, 1, 4, 1, 32473, 1, 2, 0xFFFFFFFBu,
        4, 8, 12, 1, 3, 6, 1, 4, 1, 32473, 3, chars("Fan "), chars("1 fa"), chars("iled")};
    // clang-format on
    std::copy(std::begin(data), std::end(data), want.begin() + 13);
    // A record is type, OID length in words, value length in bytes, then the OID and the value.
    // The integer takes 3 + 9 + 1 = 13 words and the text 3 + 8 + 3 = 14, so 27 data words are in
    // use; -5 appears as 0xFFFFFFFB.
    EXPECT_EQ(words(traps[0].request), want);

    // The stand-in's decoding, as the host and tests show it.
    EXPECT_TRUE(traps[0].wellFormed);
    EXPECT_EQ(smif::oidText(traps[0].enterprise), "1.3.6.1.4.1.32473");
    ASSERT_EQ(traps[0].bindings.size(), 2u);
    EXPECT_EQ(smif::oidText(traps[0].bindings[1].oid), "1.3.6.1.4.1.32473.3");
    EXPECT_EQ(std::string(traps[0].bindings[1].value.begin(), traps[0].bindings[1].value.end()),
              "Fan 1 failed");
}

TEST_F(TrapTest, BindingsThatDoNotFitAreDroppedAndNotCounted) {
    // 39 words each (3 + 24 OID words + 12 value words): nine fit in 384.
    varbind big;
    std::memset(&big, 0, sizeof big);
    big.type = 4;
    big.oidLength = 24;
    big.valueLength = 48;
    for (int i = 0; i < 24; ++i) big.oid[i] = static_cast<uint32_t>(i + 1);
    std::memset(big.value, 'x', 48);
    // Nine of the eleven need 9 * 39 = 351 words; a tenth would need 390, more than the 384 there
    // are.
    std::vector<varbind> bindings(11, big);
    LogCapture logs;
    MPMRASMIF mp(logger);
    EXPECT_EQ(mp.sentSnmpTrapPassThrough(1, bindings), 0);
    EXPECT_TRUE(logs.contains("exceeded Maximum number of varbinds , varbind length is:351"));
    EXPECT_TRUE(logs.contains("travers length is:351"));
    // Index 350 is the last of the 351 filled words, and 'x' is 0x78.
    EXPECT_TRUE(logs.contains("pRequest.variable_bindings data[350] is 78787878"));
    auto t = smif::recordedTraps().at(0);
    EXPECT_EQ(t.recordCount, 9u);
    EXPECT_EQ(t.bindings.size(), 9u);
    EXPECT_TRUE(t.wellFormed);
    auto w = words(t.request);
    // Words 364 to 396 follow the ninth record; they must stay zero, so no part of the tenth was
    // written.
    EXPECT_TRUE(std::all_of(w.begin() + 13 + 351, w.end(), [](uint32_t x) { return x == 0; }));
}

TEST_F(TrapTest, LengthsBeyondTheRecordAreCut) {
    varbind bad;
    std::memset(&bad, 0, sizeof bad);
    bad.type = 4;
    bad.oidLength = 100;
    bad.valueLength = 200;
    MPMRASMIF mp(logger);
    EXPECT_EQ(mp.sentSnmpTrapPassThrough(2, {bad}), 0);
    auto t = smif::recordedTraps().at(0);
    ASSERT_EQ(t.bindings.size(), 1u);
    EXPECT_EQ(t.bindings[0].oid.size(), 24u);
    EXPECT_EQ(t.bindings[0].valueLength, 48u);
}

TEST_F(TrapTest, ResultsOfTheExchange) {
    struct Case {
        const char* fault;
        int rc;
        int result;
    } cases[] = {
        {nullptr, 0, 0},
        {"mp.openMP", 1, 3},
        {"mp.getResponse[14]", 1, 3},
        {"mp.trapErrorCode", 5, 3},
    };
    for (const auto& c : cases) {
        // Faults outlive a pass of the loop, so the previous row's fault has to go before the next
        // is set.
        vrksim::clearFaults();
        if (c.fault) vrksim::setFault(c.fault, vrksim::Fault{vrksim::Fault::Mode::Always, 0, c.rc, 0, {}});
        LogCapture logs;
        MPMRASMIF mp(logger);
        EXPECT_EQ(mp.sentSnmpTrapPassThrough(3, {}), c.result) << (c.fault ? c.fault : "none");
        EXPECT_TRUE(logs.contains("Inside sentSnmpTrapPassThrough function "));
        EXPECT_EQ(logs.contains("MRA_STATUS_FAILED"), c.result != 0);
        // When the channel can't be opened, these two lines are not expected; the other rows get
        // as far as a response.
        if (!c.fault || std::string(c.fault) != "mp.openMP") {
            EXPECT_TRUE(logs.contains("sizeof(pRequest) :1588"));
            EXPECT_TRUE(logs.contains(
                "pResponse.error_code is " +
                std::to_string(c.fault && std::string(c.fault) == "mp.trapErrorCode" ? 5 : 0) + " "));
        }
        // mp is still alive here, so the channel must have been closed without help from its
        // destructor.
        EXPECT_EQ(vrksim::balance("mp.channel"), 0);
    }
}

TEST(VarbindFillTest, OctetStringLengths) {
    Logger logger("test");
    struct Case {
        std::string text;
        uint32_t valueLength;
        std::size_t stored;
    } cases[] = {
        {"", 0, 0},
        {"abc", 4, 3},
        {"abcd", 4, 4},
        {"abcde", 8, 5},
        {std::string(47, 'a'), 48, 47},
        {std::string(60, 'b'), 48, 47},
    };
    LogCapture logs;
    for (const auto& c : cases) {
        varbind vb;
        // The nonzero fill shows whether the end of the text is really written: "abcd" has length
        // 4, yet strnlen finds 4 only if the byte after it was set to zero.
        std::memset(&vb, 0xEE, sizeof vb);
        setVarbindOctetString(vb, {1, 3}, c.text, logger);
        EXPECT_EQ(vb.type, 4u);
        EXPECT_EQ(vb.oidLength, 2u);
        EXPECT_EQ(vb.valueLength, c.valueLength) << c.text.size();
        EXPECT_EQ(strnlen(reinterpret_cast<const char*>(vb.value), 48), c.stored);
    }
    // Only the text of 60 is logged as cut; the one of 47 fits exactly, leaving one of the 48
    // bytes for the terminator.
    EXPECT_EQ(logs.count("SNMP binding text of 60 characters cut to 47"), 1u);
    varbind vb;
    setVarbindInteger(vb, std::vector<uint32_t>(30, 7), 42);
    EXPECT_EQ(vb.oidLength, 24u);
    EXPECT_EQ(vb.valueLength, 4u);
    int32_t v;
    std::memcpy(&v, vb.value, 4);
    EXPECT_EQ(v, 42);
}
