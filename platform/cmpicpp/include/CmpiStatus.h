// CmpiStatus: a CMPI return code with an optional message.  It is the only
// exception that crosses the wrapper.
#pragma once

#include <cmpift.h>

#include <string>

namespace CmpiCpp {

class CmpiStatus {
public:
    CmpiStatus();  // CMPI_RC_OK
    explicit CmpiStatus(int code);
    CmpiStatus(int code, const std::string& message);
    // Copies a C status (its message text, when it has one).
    explicit CmpiStatus(const CMPIStatus& status);

    CMPIrc getRC() const { return _rc; }
    const std::string& getMsg() const { return _msg; }
    // One log line: "CMPI_RC_ERR_NOT_FOUND (6): message", or without
    // ": message" when there is none.
    std::string str() const;

    // The C form; the message (if any) is a new string made through the
    // broker's factory.
    CMPIStatus toCMPI(const CMPIBroker* broker) const;

    // Symbolic name of a return code ("CMPI_RC_ERR_NOT_FOUND"; "CMPI_RC_<n>"
    // for a code CMPI does not define).
    static std::string rcName(int code);

private:
    CMPIrc _rc;
    std::string _msg;
};

}  // namespace CmpiCpp
