#include "StagedLibraries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "FileDescriptor.h"
#include "SystemPaths.h"

namespace VRK {
namespace wz {

const char* const libraryDirectory = "/var/tvx/lib/";

namespace {

struct CloseDirectory {
    void operator()(DIR* d) const { ::closedir(d); }
};
using Directory = std::unique_ptr<DIR, CloseDirectory>;

// A directory's entries through a descriptor of its own, so `dirFd` stays
// open (and at its place) for the caller.
Directory openEntries(int dirFd) {
    const int own = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return nullptr;
    DIR* d = ::fdopendir(own);
    if (!d) ::close(own);
    return Directory(d);
}

struct Copy {
    enum Outcome { done, readFailed, writeFailed } outcome = done;
    long long read = 0;
    long long written = 0;
};

// Copies in pieces of up to 1024 bytes, counting what was read and written.
Copy copyContent(int from, int to) {
    Copy copy;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            copy.outcome = Copy::readFailed;
            return copy;
        }
        if (n == 0) return copy;
        copy.read += n;
        if (!writeFull(to, buffer, static_cast<std::size_t>(n))) {
            copy.outcome = Copy::writeFailed;
            return copy;
        }
        copy.written += n;
    }
}

}  // namespace

void StagedLibraries::removeAll() {
    for (const std::string& path : _paths) ::unlink(path.c_str());
    _paths.clear();
}

void clearLibraryDirectory(Logger& logger) {
    const std::string dir = sys::mapPath(libraryDirectory);
    const Directory d(::opendir(dir.c_str()));
    if (!d) return;
    while (const struct dirent* e = ::readdir(d.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (::unlink((dir + name).c_str()) != 0)
            logger.error("cannot remove %s%s", libraryDirectory, name.c_str());
    }
}

void copyLibraries(Logger& logger, int dirFd, const std::string& dir, StagedLibraries& staged) {
    logger.info("Copying libraries from directory %s", dir.c_str());
    const Directory d(dirFd >= 0 ? openEntries(dirFd) : nullptr);
    if (!d) {
        logger.info("Couldn't open dir to search it %s", dir.c_str());
        return;
    }
    while (const struct dirent* e = ::readdir(d.get())) {
        const std::string name = e->d_name;
        if (name.find(".so") == std::string::npos || name == "flash.so") continue;
        logger.info("found file %s", name.c_str());
        const std::string source = dir + "/" + name;
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
            logger.info("skipping non-file %s", source.c_str());
            continue;
        }
        const std::string destination = sys::mapPath(libraryDirectory) + name;
        logger.info("Copying library %s to %s", source.c_str(), destination.c_str());
        const FileDescriptor from(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!from.valid()) {
            logger.error("failed to open source file %s", source.c_str());
            continue;
        }
        ::unlink(destination.c_str());
        FileDescriptor to(
            ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!to.valid()) {
            logger.error("failed to open file %s", destination.c_str());
            continue;
        }
        const Copy copy = copyContent(from.get(), to.get());
        bool complete = copy.outcome == Copy::done;
        if (complete) {
            logger.info("completed copy of dest file %s, total_read = %d, total_write = %d",
                        destination.c_str(), static_cast<int>(copy.read), static_cast<int>(copy.written));
            ::fchmod(to.get(), 0770);
        } else if (copy.outcome == Copy::readFailed) {
            logger.error("failed to read file %s", source.c_str());
        } else {
            logger.error("failed to write file %s", destination.c_str());
        }
        if (!to.close() && complete) {
            // A write the file system deferred failed.
            logger.error("failed to write file %s", destination.c_str());
            complete = false;
        }
        if (complete) {
            staged.add(destination);
        } else {
            // A part of a library must not be found by the loader.
            ::unlink(destination.c_str());
        }
    }
    logger.info("Done with libraries in directory %s", dir.c_str());
}

std::string stageFlashLibrary(int fd, StagedLibraries& staged) {
    std::string path = sys::mapPath(libraryDirectory) + ".flash-XXXXXX";
    FileDescriptor to(::mkostemp(&path[0], O_CLOEXEC));
    if (!to.valid()) return "";
    staged.add(path);
    if (::lseek(fd, 0, SEEK_SET) != 0 || copyContent(fd, to.get()).outcome != Copy::done ||
        ::fchmod(to.get(), 0700) != 0 || !to.close())
        return "";
    return path;
}

}  // namespace wz
}  // namespace VRK
