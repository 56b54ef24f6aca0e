// Static helpers every provider of the suite shares.
#pragma once

#include <cstdint>
#include <string>

#include "OperationalStatus.h"

namespace VRK {

class VRKUtil {
public:
    // ---- host --------------------------------------------------------------
    // The local host name, read anew on every call (at most 254 characters);
    // "Host Name Not Defined!" when it cannot be read.  Never throws.
    static std::string getHostName();

    // ---- flag files --------------------------------------------------------
    // A flag counts only when its name is a regular file owned by root; a
    // symbolic link never counts, whatever it points at.
    // "/tmp/VRK.heartbeats", tested on each call.
    static bool HeartBeatIndicationsEnabled();
    // "/tmp/VRK.test"; the name is removed on every call (a link is removed,
    // never what it points at).
    static bool TestIndicationsEnabled();
    // "/tmp/VRKPerfmon", tested on each call.
    static bool PerfmonEnabled();

    // ---- conversions -------------------------------------------------------
    // CIM OperationalStatus to CIM HealthState (5 OK, 10 degraded, 20 major
    // failure, 30 critical failure, 0 unknown).
    static uint16_t opstatusToHealthState(operationalStatus status);

    // ---- version texts -----------------------------------------------------
    // True when every character is a decimal digit, ".", "T", "F", "b" or "v"
    // (an empty text is valid).
    static bool validateVersion(const std::string& version);
    // Field 0, 1, 2 or 3 of a dotted version text ("03.10.00" gives 3, 10,
    // 0).  Runs of dots separate like one dot; a first field "T", "F" or "v"
    // is skipped.  `out` is first set to 65535; when the field exists it
    // takes the field's leading decimal value (strtol; 0 without digits) cut
    // to 16 bits, or stays 65535 when the value is out of range, and the
    // result is true.  False when the field does not exist.
    static bool stringVersionToMajor(const std::string& version, uint16_t& out);
    static bool stringVersionToMinor(const std::string& version, uint16_t& out);
    static bool stringVersionToRevision(const std::string& version, uint16_t& out);
    static bool stringVersionToBuild(const std::string& version, uint16_t& out);
};

}  // namespace VRK
