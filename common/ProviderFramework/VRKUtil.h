// Static helpers every provider of the suite shares.
#pragma once

#include <cmpift.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "CmpiArray.h"
#include "CmpiBroker.h"
#include "CmpiInstance.h"
#include "CmpiObjectPath.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace VRK {

class VRKUtil {
public:
    // ---- broker ------------------------------------------------------------
    // One process-wide slot, shared by every plug-in that links this library;
    // the last call wins.  Every provider constructor keeps its broker here.
    static void setBroker(const CmpiCpp::CmpiBroker& broker);
    // The raw handle last kept (null before the first setBroker).  Callers
    // wrap it in a CmpiCpp::CmpiBroker for each object they make.
    static const CMPIBroker* getBroker();

    // ---- host --------------------------------------------------------------
    // The local host name (at most 254 characters); "Host Name Not
    // Defined!" when it cannot be read.  Never throws.  Read anew on every
    // call, except inside a HostNameScope of this thread.  The text is kept
    // for the thread: the reference stays valid, and a later read on the
    // thread (the next call outside a scope, the first of the next scope)
    // replaces what it refers to.
    static const std::string& getHostName();
    // For the length of one request: the host name is read at its first use
    // and kept until the outermost scope of the thread ends, so a request
    // reads it once, not for every path it builds, and every path of one
    // answer names the same host.  Each request reads it anew.  Every
    // operation of a decorated provider runs in one (ProviderDecorator).
    class HostNameScope {
    public:
        HostNameScope();
        ~HostNameScope();
        HostNameScope(const HostNameScope&) = delete;
        HostNameScope& operator=(const HostNameScope&) = delete;
    };

    // ---- standard object paths (all in "root/qzx", host the local host name)
    // VRK_ComputerSystem: keys CreationClassName, Name = host name.
    static CmpiCpp::CmpiObjectPath getComputerSystemPath();
    // VRK_ComputerSystemChassis: keys CreationClassName, Tag = "1" (or the
    // decimal text of `tag`).
    static CmpiCpp::CmpiObjectPath getChassisPath();
    static CmpiCpp::CmpiObjectPath getChassisPath(unsigned int tag);
    // VRK_PCIDevice of one PCI function, with the DeviceID the PCI provider
    // gives it: "QZX:VRK_PCIDevice:0000:bb:dd.f" (bus in hex, device in
    // decimal; the segment is always written as 0).
    static CmpiCpp::CmpiObjectPath getPCIDevicePath(int segment, int bus, int device, int function);

    // ---- identifiers and names ---------------------------------------------
    // When `path` has exactly one key, InstanceID, holding a string: copies it
    // to `text` and returns true.  Otherwise false, `text` untouched.
    static bool getInstanceID(const CmpiCpp::CmpiObjectPath& path, std::string& text);
    // "Base Server": the profile the computer system conforms to.
    static std::string getScopedConformingProfileName();

    // ---- readers of the platform data libraries ---------------------------
    // The system UUID text through the computer-system data library, read on
    // each call; empty when it gives none.
    static std::string getSystemUUID(Logger& logger);
    // The server system identifier from SMBIOS, kept once found; while none
    // is kept every call scans again.  Empty when there is no such record.
    static std::string getServerSystemId(Logger& logger);
    // True when the SMBIOS system product name, upper-cased, holds "GEN" and
    // after it a "9".
    static bool isMk9Server(Logger& logger);

    // ---- status posting ----------------------------------------------------
    // Posts element 0 of the instance's uint16 array GroupOperationalStatus,
    // with the instance's class name, to the base server provider by the
    // method "PostStatus" on "root/qzx":VRK_ComputerSystem (no keys).  A
    // missing, mistyped or empty property and a failed up-call are logged and
    // nothing is thrown; other failures of reading the property pass on.
    static void postStatus(Logger& logger, const CmpiCpp::CmpiContext& context,
                           const CmpiCpp::CmpiInstance& instance);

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

    // A new uint8 array with one element per byte of `text`.
    static CmpiCpp::CmpiArray stringToUint8Array(const std::string& text);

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

    static std::atomic<const CMPIBroker*> _broker;
};

}  // namespace VRK
