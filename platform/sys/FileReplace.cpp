/*
 * Replaces a file by writing a sibling copy and renaming it over the target, and clears such
 * copies left by interrupted runs. Each step of the replacement runs only if those before it
 * succeeded, and the first failure is returned with its errno after the copy is unlinked. The
 * cleanup recognises copies by the name pattern the replacement gives them, so the two must change
 * together.
 */
#include "FileReplace.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VRK {
namespace sys {

namespace {

// A write may take only part of the data: if 4 of 10 bytes go out, p moves on by 4 and the loop
// runs again with 6 left.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ReplaceFailure replaceFile(const std::string& path, const std::string& data, mode_t mode,
                           ReplaceStepFault fault) {
    // False with errno set when the seam fails `step`.
    auto allowed = [fault](const char* step) {
        const int err = fault ? fault(step) : 0;
        if (err != 0) errno = err;
        return err == 0;
    };
    // A copy of this writer's own, in the same directory so that the rename
    // replaces the file in one step.
    std::string next = path + ".XXXXXX";
    // mkostemp puts the chosen name into next itself, so the later rename and unlink act on the
    // copy really made.
    const int fd = allowed("create") ? ::mkostemp(&next[0], O_CLOEXEC) : -1;
    if (fd < 0) return {"create", errno};
    ReplaceFailure failed;
    if (::fchmod(fd, mode) != 0 || !allowed("write") || !writeAll(fd, data))
        failed = {"write", errno};
    else if (!allowed("sync") || ::fsync(fd) != 0)
        failed = {"sync", errno};
    ::close(fd);
    if (!failed && !(allowed("rename") && ::rename(next.c_str(), path.c_str()) == 0))
        failed = {"rename", errno};
    if (failed) {
        ::unlink(next.c_str());
        return failed;
    }
    // The rename itself lasts once the directory is on disk.
    const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

void removeLeftCopies(const std::string& path) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
    // For "/a/b.db" the prefix is "b.db.", and only names of 5 + 6 = 11 characters match.
    const std::string prefix = path.substr(path.rfind('/') + 1) + ".";
    DIR* d = ::opendir(directoryOf(path).c_str());
    if (!d) return;
    while (struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        unsigned char type = e->d_type;
        struct stat st {};
        // Some file systems leave d_type unknown; only then is the entry itself examined.
        if (type == DT_UNKNOWN && ::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            type = DT_REG;
        if (type == DT_REG) ::unlinkat(::dirfd(d), name.c_str(), 0);
    }
    ::closedir(d);
}

}  // namespace sys
}  // namespace VRK
