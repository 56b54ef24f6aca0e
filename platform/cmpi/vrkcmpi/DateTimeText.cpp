// CIM datetime text (DSP0004): points in time as yyyymmddHHMMSS.mmmmmmsUUU,
// intervals as ddddddddHHMMSS.mmmmmm:000.  Calendar arithmetic is done here
// (days from the civil date), independent of the process's time zone.
#include <cstdio>

#include "VrkCmpi.h"

namespace VRK {
namespace cmpi {

namespace {

// Converts between microsecond counts and the 25-character CIM text, in both directions. A point
// in time counts from 1970-01-01 UTC, and an interval is a plain length. parseDateTime checks
// fields before it computes and writes its outputs only on success; formatDateTime writes points
// in time with offset +000. The two calendar helpers undo each other.
constexpr unsigned long long kMicrosPerSecond = 1000000ULL;
constexpr unsigned long long kSecondsPerDay = 86400ULL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, so a leap day falls at
    // the year's end. For 1970-01-01 the year is 1969, era 4, day of era 135080, and 4 * 146097 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    // Gives January and February back to the following year: day 0 reaches here as year 1969,
    // month 1, and becomes 1970.
    y += m <= 2;
}

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(long long y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Does not check the length: the caller must know that pos + n lies within the text.
bool digits(const std::string& s, std::size_t pos, std::size_t n, unsigned long long& out) {
    out = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + static_cast<unsigned>(s[i] - '0');
    }
    return true;
}

}  // namespace

std::string formatDateTime(CMPIUint64 us, bool interval) {
    char buf[32];
    const unsigned long long micros = us % kMicrosPerSecond;
    unsigned long long secs = us / kMicrosPerSecond;
    if (interval) {
        const unsigned long long days = secs / kSecondsPerDay;
        secs %= kSecondsPerDay;
        // Longer intervals are capped, as the field has eight digits. The second call has exactly
        // 99999999 days, so it goes no deeper.
        if (days > 99999999ULL) return formatDateTime(99999999ULL * kSecondsPerDay * kMicrosPerSecond, true);
        std::snprintf(buf, sizeof buf, "%08llu%02llu%02llu%02llu.%06llu:000", days, secs / 3600,
                      secs / 60 % 60, secs % 60, micros);
        return buf;
    }
    long long y;
    unsigned m, d;
    civilFromDays(static_cast<long long>(secs / kSecondsPerDay), y, m, d);
    secs %= kSecondsPerDay;
    std::snprintf(buf, sizeof buf, "%04lld%02u%02u%02llu%02llu%02llu.%06llu+000", y, m, d, secs / 3600,
                  secs / 60 % 60, secs % 60, micros);
    return buf;
}

bool parseDateTime(const std::string& text, CMPIUint64& microseconds, bool& interval) {
    // 14 digits, a dot, 6 digits, a sign and 3 digits make 25.
    if (text.size() != 25 || text[14] != '.') return false;
    unsigned long long micros, hh, mm, ss, offset;
    if (!digits(text, 15, 6, micros) || !digits(text, 8, 2, hh) || !digits(text, 10, 2, mm) ||
        !digits(text, 12, 2, ss) || !digits(text, 22, 3, offset))
        return false;
    if (hh > 23 || mm > 59 || ss > 59) return false;
    const char sign = text[21];
    if (sign == ':') {
        unsigned long long days;
        if (!digits(text, 0, 8, days) || offset != 0) return false;
        microseconds = ((days * kSecondsPerDay + hh * 3600 + mm * 60 + ss) * kMicrosPerSecond) + micros;
        interval = true;
        return true;
    }
    if (sign != '+' && sign != '-') return false;
    unsigned long long year, month, day;
    if (!digits(text, 0, 4, year) || !digits(text, 4, 2, month) || !digits(text, 6, 2, day)) return false;
    // The month is tested before daysInMonth uses it. 29 February passes for 2024 and fails for
    // 2023.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(static_cast<long long>(year), month))
        return false;
    // The text gives local time at an offset of UUU minutes east of UTC.
    long long seconds = daysFromCivil(static_cast<long long>(year), static_cast<unsigned>(month),
                                      static_cast<unsigned>(day)) *
                            static_cast<long long>(kSecondsPerDay) +
                        static_cast<long long>(hh * 3600 + mm * 60 + ss);
    // East of UTC is ahead, so 12:00 at +060 becomes 11:00 UTC.
    seconds -= (sign == '+' ? 1 : -1) * static_cast<long long>(offset) * 60;
    // The count is unsigned, so times before 1970 are refused, and the offset matters: 1970-01-01
    // 00:30 at +060 is -1800 seconds.
    if (seconds < 0) return false;
    microseconds = static_cast<unsigned long long>(seconds) * kMicrosPerSecond + micros;
    interval = false;
    return true;
}

}  // namespace cmpi
}  // namespace VRK
