#include "CmpiDateTime.h"

#include "Internal.h"

namespace CmpiCpp {

using detail::check;
using detail::Handle;

namespace {
constexpr unsigned long long kMicrosPerSecond = 1000000ULL;
}

CmpiDateTime::CmpiDateTime(const CMPIDateTime* dateTime) : _h(Handle<CMPIDateTime>::borrow(dateTime)) {}

CmpiDateTime CmpiDateTime::adopt(CMPIDateTime* dateTime) {
    return CmpiDateTime(Handle<CMPIDateTime>::adopt(dateTime));
}

unsigned long long CmpiDateTime::getMicroseconds() const {
    const CMPIDateTime* dt = _h.need("datetime");
    CMPIStatus st = detail::okStatus();
    CMPIUint64 us = dt->ft->getBinaryFormat(dt, &st);
    check(st);
    return us;
}

bool CmpiDateTime::isInterval() const {
    const CMPIDateTime* dt = _h.need("datetime");
    CMPIStatus st = detail::okStatus();
    CMPIBoolean interval = dt->ft->isInterval(dt, &st);
    check(st);
    return interval != 0;
}

std::time_t CmpiDateTime::getTimeT() const {
    return static_cast<std::time_t>(getMicroseconds() / kMicrosPerSecond);
}

std::string CmpiDateTime::str() const {
    const CMPIDateTime* dt = _h.need("datetime");
    CMPIStatus st = detail::okStatus();
    CMPIString* s = dt->ft->getStringFormat(dt, &st);
    check(st);
    return detail::textOf(s);
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, unsigned long long microseconds, bool interval) {
    CMPIStatus st = detail::okStatus();
    CMPIDateTime* dt = detail::factories(broker, "datetime")
                           ->newDateTimeFromBinary(broker.toCMPI(), microseconds, interval ? 1 : 0, &st);
    check(st);
    return CmpiDateTime::adopt(detail::detach(dt));
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, std::time_t seconds) {
    if (seconds < 0) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "time before 1970");
    return makeCmpiDateTime(broker, static_cast<unsigned long long>(seconds) * kMicrosPerSecond, false);
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, const std::string& text) {
    CMPIStatus st = detail::okStatus();
    CMPIDateTime* dt =
        detail::factories(broker, "datetime")->newDateTimeFromChars(broker.toCMPI(), text.c_str(), &st);
    if (st.rc != CMPI_RC_OK || !dt) {
        if (dt) dt->ft->release(dt);
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "malformed CIM datetime \"" + text + "\"");
    }
    return CmpiDateTime::adopt(detail::detach(dt));
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, const char* text) {
    return makeCmpiDateTime(broker, std::string(text ? text : ""));
}

CmpiDateTime makeCurrentDateTime(const CmpiBroker& broker) {
    CMPIStatus st = detail::okStatus();
    CMPIDateTime* dt = detail::factories(broker, "datetime")->newDateTime(broker.toCMPI(), &st);
    check(st);
    return CmpiDateTime::adopt(detail::detach(dt));
}

}  // namespace CmpiCpp
