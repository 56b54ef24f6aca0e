// Datetimes in their three forms, checked against the C library's own
// calendar (timegm/gmtime_r) as an independent computation.
#include <SystemInfo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include "CmpiCpp.h"
#include "TestBroker.h"

using namespace CmpiCpp;

namespace {

// Renders a moment as the text a point in time should have: gmtime_r works in UTC, so the offset
// is fixed at +000, and the microseconds are padded to six digits. For t = 0 and micros = 1 it
// gives "19700101000000.000001+000".
std::string libcText(std::time_t t, unsigned micros) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d.%06u+000", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, micros);
    return buf;
}

// Takes the month as 1 to 12 and the full year. timegm normalises fields that are out of range
// instead of refusing them, so a mistyped table entry becomes another valid time.
std::time_t libcTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return timegm(&tm);
}

class CmpiDateTimes : public ::testing::Test {
protected:
    // Must stay above broker, whose initialiser calls tb.broker(); members are built in the order
    // they are declared.
    VRK::cmpi::test::TestBroker tb;
    CmpiBroker broker{tb.broker()};
};

TEST_F(CmpiDateTimes, SecondsSince1970RoundTripThroughText) {
    // The values sit on edges: the last second of a minute and of a day, the first of the next
    // day, a leap day in a century year, and the largest signed 32-bit count.
    const std::time_t times[] = {0,          1,          59,        86399, 86400, 951782400 /* 2000-02-29 */,
                                 1234567890, 2147483647, 4102444799 /* 2099-12-31 23:59:59 */};
    for (std::time_t t : times) {
        SCOPED_TRACE(t);
        CmpiDateTime dt = makeCmpiDateTime(broker, t);
        EXPECT_FALSE(dt.isInterval());
        EXPECT_EQ(dt.getTimeT(), t);
        EXPECT_EQ(dt.str(), libcText(t, 0));
        CmpiDateTime back = makeCmpiDateTime(broker, dt.str());
        EXPECT_EQ(back.getTimeT(), t);
        EXPECT_EQ(back.getMicroseconds(), dt.getMicroseconds());
    }
}

TEST_F(CmpiDateTimes, TextWithOffsetIsReadAsUtc) {
    struct Case {
        const char* text;
        std::time_t utc;
        unsigned micros;
    };
    // The offset is in minutes ahead of UTC and is subtracted: 12:34:56 at +060 is 11:34:56 UTC,
    // and 00:30 at -120 is 02:30 UTC.
    const Case cases[] = {
        {"20240229123456.123456+000", libcTime(2024, 2, 29, 12, 34, 56), 123456},
        {"20240229123456.000000+060", libcTime(2024, 2, 29, 11, 34, 56), 0},
        {"20240101003000.000001-120", libcTime(2024, 1, 1, 2, 30, 0), 1},
        {"19991231235959.999999+000", libcTime(1999, 12, 31, 23, 59, 59), 999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CmpiDateTime dt = makeCmpiDateTime(broker, c.text);
        EXPECT_EQ(dt.getTimeT(), c.utc);
        EXPECT_EQ(dt.getMicroseconds(), static_cast<unsigned long long>(c.utc) * 1000000ULL + c.micros);
        // The offset that was read is not kept; the text comes back in UTC with +000.
        EXPECT_EQ(dt.str(), libcText(c.utc, c.micros));
    }
}

TEST_F(CmpiDateTimes, MicrosecondsAndIntervals) {
    CmpiDateTime point = makeCmpiDateTime(broker, 1234567890123456ULL, false);
    EXPECT_EQ(point.str(), libcText(1234567890, 123456));
    CmpiDateTime interval =
        makeCmpiDateTime(broker, ((3ULL * 86400 + 4 * 3600 + 5 * 60 + 6) * 1000000ULL) + 7, true);
    EXPECT_TRUE(interval.isInterval());
    EXPECT_EQ(interval.str(), "00000003040506.000007:000");
    // For an interval this is its length in whole seconds, here 273906; the 7 microseconds are
    // dropped.
    EXPECT_EQ(interval.getTimeT(), 3 * 86400 + 4 * 3600 + 5 * 60 + 6);
    // An interval's text has a colon where a point in time has its sign, and eight digits of days
    // where that has year, month and day.
    CmpiDateTime back = makeCmpiDateTime(broker, interval.str());
    EXPECT_TRUE(back.isInterval());
    EXPECT_EQ(back.getMicroseconds(), interval.getMicroseconds());
}

TEST_F(CmpiDateTimes, MalformedTextIsRefused) {
    const char* bad[] = {"",
                         "2024022912345.123456+000",    // short
                         "20240229123456.123456+0000",  // long
                         "20240230123456.000000+000",   // no 30 February
                         "20230229123456.000000+000",   // not a leap year
                         "20241301000000.000000+000",   // month 13
                         "20240101240000.000000+000",   // hour 24
                         "2024010100000a.000000+000",   // letter
                         "20240101000000,000000+000",   // separator
                         "20240101000000.000000*000",   // sign
                         "00000003040506.000007:001",   // interval offset
                         "19700101000000.000000+001"};  // before 1970 in UTC
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A try block rather than EXPECT_THROW, because the return code is checked too.
        // ADD_FAILURE does not end the test, so the remaining texts are still tried.
        try {
            makeCmpiDateTime(broker, text);
            ADD_FAILURE() << "accepted";
        } catch (const CmpiStatus& st) {
            EXPECT_EQ(st.getRC(), CMPI_RC_ERR_INVALID_PARAMETER);
        }
    }
    EXPECT_THROW(makeCmpiDateTime(broker, std::time_t(-1)), CmpiStatus);
}

class FixedClock : public VRK::sys::Clock {
public:
    std::time_t now() override { return 1700000000; }
    unsigned long long nowMicroseconds() override { return 1700000000ULL * 1000000ULL + 42; }
    void sleepFor(std::chrono::milliseconds) override {}
};

TEST_F(CmpiDateTimes, CurrentDateTimeFollowsTheClock) {
    FixedClock clock;
    // The clock is a local object, so the pointer handed over here must be withdrawn before the
    // test returns.
    VRK::sys::setClock(&clock);
    CmpiDateTime now = makeCurrentDateTime(broker);
    VRK::sys::setClock(nullptr);
    EXPECT_EQ(now.getTimeT(), 1700000000);
    EXPECT_EQ(now.getMicroseconds() % 1000000ULL, 42u);
}

}  // namespace
