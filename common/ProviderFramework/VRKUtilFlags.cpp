#include <sys/stat.h>
#include <unistd.h>

#include "SystemPaths.h"
#include "VRKUtil.h"

namespace VRK {
namespace {

// lstat, so that a link planted under the flag's name by anyone who can
// write /tmp does not count even when it points at a root-owned file.
bool rootOwnedRegularFile(const std::string& mappedPath) {
    struct stat st;
    if (::lstat(mappedPath.c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode) && st.st_uid == 0;
}

}  // namespace

bool VRKUtil::HeartBeatIndicationsEnabled() { return rootOwnedRegularFile(sys::mapPath("/tmp/VRK.heartbeats")); }

bool VRKUtil::TestIndicationsEnabled() {
    const std::string path = sys::mapPath("/tmp/VRK.test");
    bool enabled = rootOwnedRegularFile(path);
    ::unlink(path.c_str());
    return enabled;
}

bool VRKUtil::PerfmonEnabled() { return rootOwnedRegularFile(sys::mapPath("/tmp/VRKPerfmon")); }

}  // namespace VRK
