/*
 * Reads on/off switches from flag files under /tmp; the file's presence check is left to the
 * shared helper.
 */
#include <unistd.h>

#include "FlagFiles.h"
#include "SystemPaths.h"
#include "VRKUtil.h"

namespace VRK {

bool VRKUtil::HeartBeatIndicationsEnabled() { return sys::rootOwnedFlagFile("/tmp/VRK.heartbeats"); }

bool VRKUtil::TestIndicationsEnabled() {
    // Read before the unlink below, which would otherwise clear the answer.
    bool enabled = sys::rootOwnedFlagFile("/tmp/VRK.test");
    ::unlink(sys::mapPath("/tmp/VRK.test").c_str());
    return enabled;
}

bool VRKUtil::PerfmonEnabled() { return sys::rootOwnedFlagFile("/tmp/VRKPerfmon"); }

}  // namespace VRK
