#include "InstallerSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "SystemPaths.h"

namespace VRK {
namespace wz {

const char* const settingsFile = "/etc/cim/VRKWZInstaller.conf";

namespace {

bool number(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0) return false;
    out = v;
    return true;
}

std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

InstallerSettings readInstallerSettings(Logger& logger) {
    InstallerSettings settings;
    const std::string path = sys::mapPath(settingsFile);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return settings;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        logger.error("ignoring %s: not a regular file of this user", settingsFile);
        return settings;
    }
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        std::uint64_t n = 0;
        if (key == "caFile") {
            settings.caFile = value;
        } else if (!number(value, n)) {
            logger.error("%s: bad value for %s", settingsFile, key.c_str());
        } else if (key == "maxDownloadBytes") {
            settings.maxDownloadBytes = n;
        } else if (key == "maxDownloadSeconds") {
            // Always a deadline: 0 would be none.
            if (n == 0 || n > 0x7FFFFFFFull)
                logger.error("%s: bad value for %s", settingsFile, key.c_str());
            else
                settings.maxDownloadSeconds = n;
        } else if (key == "maxUnpackedBytes") {
            settings.unpack.maxUnpackedBytes = n;
        } else if (key == "maxMemberBytes") {
            settings.unpack.maxMemberBytes = n;
        } else if (key == "maxMembers" && n <= 0xFFFFFFFFull) {
            settings.unpack.maxMembers = static_cast<std::uint32_t>(n);
        } else {
            logger.error("%s: unknown setting %s", settingsFile, key.c_str());
        }
    }
    return settings;
}

}  // namespace wz
}  // namespace VRK
