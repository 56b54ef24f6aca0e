// CmpiDateTime: a CIM datetime, a point in time or an interval.
#pragma once

#include <cmpift.h>

#include <ctime>
#include <string>

#include "CmpiBroker.h"
#include "CmpiHandle.h"

namespace CmpiCpp {

class CmpiDateTime {
public:
    CmpiDateTime() = default;
    explicit CmpiDateTime(const CMPIDateTime* dateTime);
    static CmpiDateTime adopt(CMPIDateTime* dateTime);

    // Microseconds since 1970-01-01 00:00 UTC, or the length of an interval.
    unsigned long long getMicroseconds() const;
    bool isInterval() const;
    // Seconds since 1970 (for an interval: its length in seconds).
    std::time_t getTimeT() const;
    // The CIM text form (DSP0004).
    std::string str() const;

    const CMPIDateTime* toCMPI() const { return _h.get(); }

private:
    explicit CmpiDateTime(detail::Handle<CMPIDateTime> h) : _h(std::move(h)) {}
    detail::Handle<CMPIDateTime> _h;
};

// A point in time, `seconds` since 1970 (a negative time throws
// CMPI_RC_ERR_INVALID_PARAMETER).
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, std::time_t seconds);
// From CIM datetime text: "yyyymmddHHMMSS.mmmmmmsUUU" or
// "ddddddddHHMMSS.mmmmmm:000"; malformed text throws
// CMPI_RC_ERR_INVALID_PARAMETER.
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, const std::string& text);
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, const char* text);
// Microseconds since 1970, or an interval of that many microseconds.
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, unsigned long long microseconds, bool interval);
// Now, by the object manager's clock.
CmpiDateTime makeCurrentDateTime(const CmpiBroker& broker);

}  // namespace CmpiCpp
