#include "FlagFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SystemPaths.h"

namespace VRK {
namespace sys {

bool rootOwnedFlagFile(const std::string& fixedPath) {
    // O_PATH opens the name itself without reading it (no block on a FIFO);
    // with O_NOFOLLOW a symbolic link is opened as the link.
    int fd = ::open(mapPath(fixedPath).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == 0 && st.st_nlink == 1;
    ::close(fd);
    return ok;
}

}  // namespace sys
}  // namespace VRK
