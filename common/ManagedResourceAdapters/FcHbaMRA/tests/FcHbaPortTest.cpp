// The text cleaner and the port's data, codes and texts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "FcHbaPort.h"
#include "FcHbaText.h"
#include "LogCapture.h"

namespace {

// Checks the text cleaner and a single port directly, with no simulated server or reader involved.
// cleanStr is tried on terminated text and on fields that fill their whole size, where fieldText
// reads the result back. The port tests load attributes, statistics or emulated values into an
// FcHbaPort and read them through its getters. A port keeps what was loaded before, so several
// tests load the same object repeatedly to see what a later load replaces and what it leaves.
TEST(CleanStr, TrailingCutAndBlankFolding) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"  Fibre  Channel HBA \r\n", " Fibre Channel HBA"},
        {"ABC~", "ABC"},
        {"ABC}", "ABC}"},
        {"A\tB  ", "A\tB"},
        {"   ", " "},
        {"", ""},
        {"\x01", "\x01"},
        {"X\x7f\x80\xff", "X"},
        {"\x01\x02", "\x01"},  // the first character is never cut
        {"CVS16M2A0471  ", "CVS16M2A0471"},
        {"a  b   c", "a b c"},
    };
    for (const auto& c : cases) {
        // Zero-filled and longer than any of the inputs, so the copied bytes are followed by a
        // terminator.
        char text[64] = {};
        std::memcpy(text, c.in.data(), c.in.size());
        cleanStr(text);
        EXPECT_EQ(c.out, std::string(text)) << "in: \"" << c.in << "\"";
    }
}

TEST(CleanStr, AFieldWithoutTerminatorIsCleanedWithinItsSize) {
    // Heap copies of exactly the field's size, so ASan sees any read past it.
    struct Case {
        // Each field is 8 bytes long. In the last case folding and cutting shorten "A  B  C~" to 5
        // characters, so the cleaner has to mark the new end inside the field; in the first there
        // is no room for a terminator and none may be written.
        std::string field, out;
    } cases[] = {
        {"ABCDEFGH", "ABCDEFGH"},  // nothing to cut: the field stays full
        {"ABCDEF  ", "ABCDEF"},
        {"A  B  C~", "A B C"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<char[]> field(new char[c.field.size()]);
        std::memcpy(field.get(), c.field.data(), c.field.size());
        cleanStr(field.get(), c.field.size());
        // fieldText takes the size because a full field has no terminator; building a string from
        // the bare pointer would read past the allocation.
        EXPECT_EQ(c.out, fchba::fieldText(field.get(), c.field.size()));
    }
}

// A port needs only a logger, so this fixture does without the simulated server.
class FcHbaPortTest : public ::testing::Test {
protected:
    static HBA_PORTATTRIBUTES attributes(HBA_PORTTYPE type, HBA_PORTSTATE state, HBA_PORTSPEED speed) {
        HBA_PORTATTRIBUTES a;
        // Zeroing the structure leaves empty texts and zero names, so that nothing but the three
        // arguments differs between cases.
        std::memset(&a, 0, sizeof a);
        a.PortType = type;
        a.PortState = state;
        a.PortSpeed = speed;
        return a;
    }
    LogCapture capture;
    Logger logger{std::string("Test")};
};

TEST_F(FcHbaPortTest, AFreshPort) {
    FcHbaPort p(logger);
    EXPECT_EQ("Unknown", p.getPortTypeStr());
    EXPECT_EQ("Unknown", p.getPortStateStr());
    EXPECT_EQ("Undefined", p.getSymbolicName());
    EXPECT_EQ("Undefined", p.getOSDeviceName());
    EXPECT_EQ("00:00:00:00:00:00:00:00", p.portWWNtoString());
    EXPECT_EQ("00:00:00:00:00:00:00:00", p.fabricNametoString());
    EXPECT_EQ(0, p.getPortNumber());
    EXPECT_EQ(0, p.getSecondsSinceLastReset());
    EXPECT_EQ(0, p.getInvalidCRCCount());
    EXPECT_TRUE(capture.contains("cxtor()", "Test:FcHbaPort"));
}

TEST_F(FcHbaPortTest, TypeAndStateTexts) {
    // The codes have gaps: 4, 0 and 22 have no text of their own and fall back to Unknown, the
    // same text as code 1.
    const struct {
        HBA_PORTTYPE code;
        const char* text;
    } types[] = {{1, "Unknown"},
                 {2, "Other"},
                 {3, "Not Present"},
                 {5, "Fabric"},
                 {6, "Public Loop"},
                 {7, "FL Port"},
                 {8, "Fabric Port"},
                 {9, "Fabric expansion port"},
                 {10, "Generic Fabric Port"},
                 {20, "Private Loop"},
                 {21, "Point to Point"},
                 {4, "Unknown"},
                 {0, "Unknown"},
                 {22, "Unknown"}};
    const struct {
        HBA_PORTSTATE code;
        const char* text;
    } states[] = {{1, "Unknown"},   {2, "Online"}, {3, "Offline"},  {4, "Bypassed"}, {5, "Diagnostics Mode"},
                  {6, "Link Down"}, {7, "Error"},  {8, "Loopback"}, {0, "Unknown"},  {9, "Unknown"}};
    FcHbaPort p(logger);
    for (const auto& t : types) {
        p.loadAttributes(attributes(t.code, 2, 0), 0);
        EXPECT_EQ(t.text, p.getPortTypeStr()) << t.code;
    }
    for (const auto& s : states) {
        // Each round reloads the same port, so the text has to follow the newest code. The raw
        // code is also kept when it has no text, as with 9.
        p.loadAttributes(attributes(5, s.code, 0), 0);
        EXPECT_EQ(s.text, p.getPortStateStr()) << s.code;
        EXPECT_EQ(s.code, p.getPortState());
    }
}

TEST_F(FcHbaPortTest, SpeedTextIsTheFirstBitInItsOrder) {
    // Several bits may be set, and the order of the checks is not that of the bit values. 0x14 is
    // 0x10 (8 GB) plus 0x4 (10 GB) and gives 10 GB, although 0x10 is the higher bit; 0x18 is 0x10
    // plus 0x8 (4 GB) and gives 8 GB. 0x8000 comes before the speeds, so 0x8020 is Not Negotiated
    // despite its 16 GB bit.
    const struct {
        uint32_t bits;
        const char* text;
    } cases[] = {{0x8020, "Not Negotiated"},
                 {0x20, "16 GB"},
                 {0x14, "10 GB"},
                 {0x18, "8 GB"},
                 {0x8, "4 GB"},
                 {0x3, "2 GB"},
                 {0x1, "1 GB"},
                 {0x40, "Unknown"},
                 {0, "Unknown"}};
    FcHbaPort p(logger);
    for (const auto& c : cases)
        EXPECT_EQ(c.text, p.FcHbaPortSpeedToStr(static_cast<FcHbaPortSpeedEnum>(c.bits)))
            << std::hex << c.bits;
}

TEST_F(FcHbaPortTest, AttributesAreTakenAsDelivered) {
    HBA_PORTATTRIBUTES a = attributes(21, 6, 0x8000);
    const uint8_t wwn[8] = {0x10, 0, 0, 0x1B, 0x32, 0x0A, 0x1B, 0x2C};
    std::memcpy(a.PortWWN.wwn, wwn, 8);
    std::memset(a.FabricName.wwn, 0xAB, 8);
    a.PortFcId = 0x010A00;
    a.PortSupportedSpeed = 0x1A;
    a.PortMaxFrameSize = 2112;
    // Leading, double and trailing blanks that cleanStr would change, to show that the port leaves
    // its texts alone.
    std::strcpy(a.PortSymbolicName, "  port  0 ");
    std::strcpy(a.OSDeviceName, "vmhba2");
    FcHbaPort p(logger);
    // The port number comes from this argument; the other values checked below come from the
    // attributes.
    p.loadAttributes(a, 4);
    EXPECT_EQ("10:00:00:1B:32:0A:1B:2C", p.portWWNtoString());
    EXPECT_EQ(0, std::memcmp(wwn, p.getPortWWN(), 8));
    EXPECT_EQ("AB:AB:AB:AB:AB:AB:AB:AB", p.fabricNametoString());
    EXPECT_EQ(0x010A00u, p.getPortFcID());
    EXPECT_EQ("Point to Point", p.getPortTypeStr());
    EXPECT_EQ("Link Down", p.getPortStateStr());
    EXPECT_EQ(0x8000u, p.getPortSpeed());
    EXPECT_EQ(0x1Au, p.getPortSupportedSpeed());
    EXPECT_EQ(2112u, p.getPortMaxFrameSize());
    EXPECT_EQ("  port  0 ", p.getSymbolicName()) << "port texts are not cleaned";
    EXPECT_EQ("vmhba2", p.getOSDeviceName());
    EXPECT_EQ(4, p.getPortNumber());
}

TEST_F(FcHbaPortTest, ACounterOfAllOnesKeepsItsValue) {
    HBA_PORTSTATISTICS s;
    HBA_INT64 values[15];
    // The structure is filled as 15 consecutive counters, so each value tells its position: 100 is
    // the first, 106 the seventh and 114 the last. The copy takes sizeof s bytes from the array,
    // which must therefore be at least that large.
    for (int i = 0; i < 15; ++i) values[i] = 100 + i;
    values[5] = -1;  // LIPCount
    std::memcpy(&s, values, sizeof s);
    FcHbaPort p(logger);
    p.loadStatistics(s);
    // -1 marks a counter that the adapter does not support. Nothing was loaded earlier, so the
    // initial 0 remains.
    EXPECT_EQ(0, p.getLIPCount());
    EXPECT_EQ(100, p.getSecondsSinceLastReset());
    EXPECT_EQ(101, p.getTxFrames());
    EXPECT_EQ(106, p.getNOSCount());
    EXPECT_EQ(114, p.getInvalidCRCCount());

    for (auto& v : values) v = -1;
    // Now the roles are swapped: only LIPCount is supported. It takes the new 7, while the others
    // keep the values of the first load.
    values[5] = 7;
    std::memcpy(&s, values, sizeof s);
    p.loadStatistics(s);
    EXPECT_EQ(7, p.getLIPCount());
    EXPECT_EQ(101, p.getTxFrames()) << "an unsupported counter keeps the earlier reading";
}

TEST_F(FcHbaPortTest, EmulatedPort) {
    FcHbaPort p(logger);
    p.loadEmulated(3);
    EXPECT_EQ(3, p.getPortNumber());
    EXPECT_EQ("FA:FA:FA:FA:FA:FA:FA:FA", p.portWWNtoString());
    EXPECT_EQ("FB:FB:FB:FB:FB:FB:FB:FB", p.fabricNametoString());
    EXPECT_EQ(99u, p.getPortFcID());
    EXPECT_EQ("Fabric", p.getPortTypeStr());
    EXPECT_EQ("Online", p.getPortStateStr());
    EXPECT_EQ("10 GB", p.FcHbaPortSpeedToStr(static_cast<FcHbaPortSpeedEnum>(p.getPortSpeed())));
    EXPECT_EQ(4u, p.getPortSupportedSpeed());
    EXPECT_EQ(1024u, p.getPortMaxFrameSize());
    EXPECT_EQ("ACME FC Port", p.getSymbolicName());
    EXPECT_EQ("ACME OS Device", p.getOSDeviceName());
    // The emulated counters checked here equal their position in the statistics: 1 for the first,
    // 2 for the second and 15 for the last. A mix-up among them would show.
    EXPECT_EQ(1, p.getSecondsSinceLastReset());
    EXPECT_EQ(2, p.getTxFrames());
    EXPECT_EQ(15, p.getInvalidCRCCount());
}

TEST_F(FcHbaPortTest, ACopyOutlivesItsSource) {
    auto source = std::make_unique<FcHbaPort>(logger);
    source->loadEmulated(3);
    FcHbaPort copy(*source);
    FcHbaPort assigned(logger);
    assigned = *source;
    capture.clear();
    // The source goes before the copies are examined, so a copy that still relied on its storage
    // would be found out. The log was cleared just above, which leaves this one destruction to
    // count.
    source.reset();
    EXPECT_EQ(1u, capture.count("dxtor()", "Test:FcHbaPort"));
    for (const FcHbaPort* p : {&copy, &assigned}) {
        EXPECT_EQ(3, p->getPortNumber());
        EXPECT_EQ("FA:FA:FA:FA:FA:FA:FA:FA", p->portWWNtoString());
        EXPECT_EQ("ACME FC Port", p->getSymbolicName());
        EXPECT_EQ(15, p->getInvalidCRCCount());
    }
    capture.clear();
    { FcHbaPort again(copy); }  // the copy carries the logger: its destruction logs with the source's name
    // Only the copy made in the block has been destroyed since the log was cleared; copy and
    // assigned are still alive.
    EXPECT_EQ(1u, capture.count("dxtor()", "Test:FcHbaPort"));
    EXPECT_EQ(0u, capture.count("cxtor()")) << "copying logs nothing";
}

}  // namespace
