// The installer's settings, "/etc/cim/VRKWZInstaller.conf" ("key=value"
// lines), read only when it is a regular file of the plug-in's user (root
// on the server).  Missing keys, and a file that does not count, give the
// defaults.
#pragma once

#include <cstdint>
#include <string>

#include "Logger.h"
#include "UnpackPackage.h"

namespace VRK {
namespace wz {

struct InstallerSettings {
    std::uint64_t maxDownloadBytes = 512ull * 1024 * 1024;
    // The longest the package and its signature may take to arrive,
    // together; a server that sends just fast enough not to count as
    // stalled is cut off here.
    std::uint64_t maxDownloadSeconds = 3600;
    UnpackLimits unpack;  // maxUnpackedBytes, maxMemberBytes, maxMembers
    std::string caFile;   // empty: libcurl's own CA bundle
    // A transfer slower than this many bytes a second for this many seconds
    // has stalled and is aborted.  Fixed, not read from the file (tests
    // shorten it).
    long stallBytesPerSecond = 1;
    long stallSeconds = 300;
};

InstallerSettings readInstallerSettings(Logger& logger);

extern const char* const settingsFile;

}  // namespace wz
}  // namespace VRK
