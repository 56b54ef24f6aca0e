/*
 * Carries a CMPI return code and message as a C++ exception and converts it to and from the C
 * status. An error from the object manager enters through check(), which copies its text, and goes
 * back out through toCMPI(), which makes a new CMPI string if there is a broker.
 */
#include "CmpiStatus.h"

#include "CmpiHandle.h"

namespace CmpiCpp {

namespace {

// Copies the text, so the CmpiStatus does not depend on the lifetime of the C string. A missing
// message or function entry reads as empty.
std::string messageOf(const CMPIStatus& st) {
    if (!st.msg || !st.msg->ft || !st.msg->ft->getCharPtr) return "";
    const char* text = st.msg->ft->getCharPtr(st.msg, nullptr);
    return text ? text : "";
}

}  // namespace

CmpiStatus::CmpiStatus() : _rc(CMPI_RC_OK) {}
CmpiStatus::CmpiStatus(int code) : _rc(static_cast<CMPIrc>(code)) {}
CmpiStatus::CmpiStatus(int code, const std::string& message)
    : _rc(static_cast<CMPIrc>(code)), _msg(message) {}
CmpiStatus::CmpiStatus(const CMPIStatus& status) : _rc(status.rc), _msg(messageOf(status)) {}

std::string CmpiStatus::rcName(int code) {
    // clang-format off
    switch (code) {
    case CMPI_RC_OK: return "CMPI_RC_OK";
    case CMPI_RC_ERR_FAILED: return "CMPI_RC_ERR_FAILED";
    case CMPI_RC_ERR_ACCESS_DENIED: return "CMPI_RC_ERR_ACCESS_DENIED";
    case CMPI_RC_ERR_INVALID_NAMESPACE: return "CMPI_RC_ERR_INVALID_NAMESPACE";
    case CMPI_RC_ERR_INVALID_PARAMETER: return "CMPI_RC_ERR_INVALID_PARAMETER";
    case CMPI_RC_ERR_INVALID_CLASS: return "CMPI_RC_ERR_INVALID_CLASS";
    case CMPI_RC_ERR_NOT_FOUND: return "CMPI_RC_ERR_NOT_FOUND";
    case CMPI_RC_ERR_NOT_SUPPORTED: return "CMPI_RC_ERR_NOT_SUPPORTED";
    case CMPI_RC_ERR_CLASS_HAS_CHILDREN: return "CMPI_RC_ERR_CLASS_HAS_CHILDREN";
    case CMPI_RC_ERR_CLASS_HAS_INSTANCES: return "CMPI_RC_ERR_CLASS_HAS_INSTANCES";
    case CMPI_RC_ERR_INVALID_SUPERCLASS: return "CMPI_RC_ERR_INVALID_SUPERCLASS";
    case CMPI_RC_ERR_ALREADY_EXISTS: return "CMPI_RC_ERR_ALREADY_EXISTS";
    case CMPI_RC_ERR_NO_SUCH_PROPERTY: return "CMPI_RC_ERR_NO_SUCH_PROPERTY";
    case CMPI_RC_ERR_TYPE_MISMATCH: return "CMPI_RC_ERR_TYPE_MISMATCH";
    case CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED: return "CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED";
    case CMPI_RC_ERR_INVALID_QUERY: return "CMPI_RC_ERR_INVALID_QUERY";
    case CMPI_RC_ERR_METHOD_NOT_AVAILABLE: return "CMPI_RC_ERR_METHOD_NOT_AVAILABLE";
    case CMPI_RC_ERR_METHOD_NOT_FOUND: return "CMPI_RC_ERR_METHOD_NOT_FOUND";
    case CMPI_RC_DO_NOT_UNLOAD: return "CMPI_RC_DO_NOT_UNLOAD";
    case CMPI_RC_NEVER_UNLOAD: return "CMPI_RC_NEVER_UNLOAD";
    case CMPI_RC_ERR_INVALID_HANDLE: return "CMPI_RC_ERR_INVALID_HANDLE";
    case CMPI_RC_ERR_INVALID_DATA_TYPE: return "CMPI_RC_ERR_INVALID_DATA_TYPE";
    case CMPI_RC_ERROR_SYSTEM: return "CMPI_RC_ERROR_SYSTEM";
    case CMPI_RC_ERROR: return "CMPI_RC_ERROR";
    // A code without a case keeps its number: if 999 has none, the name is "CMPI_RC_999".
    default: return "CMPI_RC_" + std::to_string(code);
    }
    // clang-format on
}

// Gives a single line for logs: CMPI_RC_ERR_FAILED with the message "a\nb" reads
// "CMPI_RC_ERR_FAILED (1): a b". Without a message the colon is left out too.
std::string CmpiStatus::str() const {
    std::string line = rcName(_rc) + " (" + std::to_string(static_cast<int>(_rc)) + ")";
    if (!_msg.empty()) {
        line += ": ";
        for (char c : _msg) line += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return line;
}

// The message is lost without a usable broker, because only the broker can make a CMPI string; the
// code is returned in either case.
CMPIStatus CmpiStatus::toCMPI(const CMPIBroker* broker) const {
    CMPIStatus st = {_rc, nullptr};
    if (!_msg.empty() && broker && broker->eft && broker->eft->newString)
        st.msg = broker->eft->newString(broker, _msg.c_str(), nullptr);
    return st;
}

namespace detail {

// Bridges C statuses to exceptions. Call it before using what the C function returned.
void check(const CMPIStatus& st) {
    if (st.rc != CMPI_RC_OK) throw CmpiStatus(st);
}

// The argument names the missing thing: "object path" gives the message "no object path".
void throwNoHandle(const char* what) {
    throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, std::string("no ") + what);
}

}  // namespace detail

}  // namespace CmpiCpp
