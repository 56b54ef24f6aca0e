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
    UnpackLimits unpack;     // maxUnpackedBytes, maxMemberBytes, maxMembers
    std::string caFile;      // empty: libcurl's own CA bundle
};

InstallerSettings readInstallerSettings(Logger& logger);

extern const char* const settingsFile;

}  // namespace wz
}  // namespace VRK
