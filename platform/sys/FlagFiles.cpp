#include "FlagFiles.h"

#include <sys/stat.h>

#include "SystemPaths.h"

namespace VRK {
namespace sys {

bool rootOwnedFlagFile(const std::string& fixedPath) {
    struct stat st;
    if (::lstat(mapPath(fixedPath).c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode) && st.st_uid == 0;
}

}  // namespace sys
}  // namespace VRK
