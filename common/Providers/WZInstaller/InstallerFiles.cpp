#include "InstallerFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptor.h"
#include "SystemPaths.h"

namespace VRK {
namespace wz {

const char* const jobDirectory = "/var/tvx/VRKWZInstaller/jobs/";
const char* const workDirectories[4] = {"/var/tvx/", "/var/tvx/lib", "/var/tvx/VRKWZInstaller/",
                                        jobDirectory};
const char* const threadAttachedMarker = "/tmp/threadAttached";
const char* const downloadDoneMarker = "/tmp/downloadDone";
const char* const executionDoneMarker = "/tmp/executionDone";
const char* const cancelRequestedMarker = "/tmp/cancelRequested";
const char* const componentLog = "/var/tvx/Component.log";

bool makeWorkDirectory(const std::string& fixedPath, int& error) {
    const std::string path = sys::mapPath(fixedPath);
    error = 0;
    if (::mkdir(path.c_str(), 0770) != 0 && errno != EEXIST) {
        error = errno;
        return false;
    }
    // Someone else may have made it first, or planted a link there.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & S_IRWXO) != 0)
        return false;
    return ::chmod(path.c_str(), 0770) == 0;
}

NewFile writeNewFile(const std::string& fixedPath, const std::string& content) {
    const std::string path = sys::mapPath(fixedPath);
    ::unlink(path.c_str());
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) return NewFile::notCreated;
    const bool written = writeFull(fd.get(), content.data(), content.size());
    if (fd.close() && written) return NewFile::written;
    ::unlink(path.c_str());
    return NewFile::notWritten;
}

void createMarker(const std::string& fixedPath) { writeNewFile(fixedPath, ""); }

void removeFixedFile(const std::string& fixedPath) { ::unlink(sys::mapPath(fixedPath).c_str()); }

bool fixedFileExists(const std::string& fixedPath) {
    struct stat st;
    return ::lstat(sys::mapPath(fixedPath).c_str(), &st) == 0;
}

}  // namespace wz
}  // namespace VRK
