/*
 * Reads files and checks or makes directories that must be under the control of the process's
 * effective user or root. The file and directory checks open the path first and then judge the
 * open descriptor with one shared ownership and mode test. Results come back as phrases, where an
 * empty string from a check means there is no objection.
 */
#include "PrivateFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace VRK {
namespace sys {

namespace {

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Closes the descriptor on every return path; the returned value is built before the destructor
// runs, so close cannot disturb the errno it reports.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string foreignControl(const struct stat& st, mode_t forbidden) {
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return "it is owned by user id " + std::to_string(st.st_uid) + ", not by the server's user or root";
    // One forbidden bit is enough: mode 0640 against 0077 leaves 0040 and reads "use", while 0775
    // against 0022 leaves 0020 and reads "write".
    if (st.st_mode & forbidden)
        return std::string("group or others may ") + ((forbidden & (S_IRGRP | S_IROTH)) ? "use" : "write") +
               " it (mode " + octal(st.st_mode) + ")";
    return "";
}

PrivateRead readPrivateFile(const std::string& path, mode_t forbidden, std::size_t maxBytes) {
    PrivateRead out;
    auto refused = [&](std::string why) {
        out.outcome = PrivateRead::Outcome::Refused;
        out.why = std::move(why);
        return out;
    };
    // Text may already hold part of the file when a later read fails or passes the limit, so it
    // counts only when the outcome is Read.
    auto failed = [&](int error) {
        out.outcome = error == ENOENT ? PrivateRead::Outcome::Missing : PrivateRead::Outcome::Failed;
        out.why = std::strerror(error);
        return out;
    };
    // Checked on the file opened, so what is read is what was checked.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
    if (d.fd < 0) return errno == ELOOP ? refused("it is a symbolic link") : failed(errno);
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return failed(errno);
    if (!S_ISREG(st.st_mode)) return refused("it is not a regular file");
    if (std::string why = foreignControl(st, forbidden); !why.empty()) return refused(why);
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    // An oversized file is turned away here before any of it is read.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return refused(tooLarge);
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(d.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(errno);
        if (n == 0) break;
        // It may grow while it is read.
        if (out.text.size() + static_cast<std::size_t>(n) > maxBytes) return refused(tooLarge);
        out.text.append(buf, static_cast<std::size_t>(n));
    }
    out.outcome = PrivateRead::Outcome::Read;
    return out;
}

std::string privateDirectoryFault(const std::string& path) {
    Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_DIRECTORY)};
    if (d.fd < 0) {
        // Saved because the lstat below may overwrite errno.
        const int error = errno;
        struct stat st {};
        // Either error can come from a link or from another kind of file, so lstat decides which
        // phrase fits.
        if ((error == ELOOP || error == ENOTDIR) && ::lstat(path.c_str(), &st) == 0)
            return S_ISLNK(st.st_mode) ? "it is a symbolic link" : "it is not a directory";
        return std::strerror(error);
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return std::strerror(errno);
    return foreignControl(st, S_IWGRP | S_IWOTH);
}

std::string makePrivateDirectory(const std::string& path) {
    const std::filesystem::path dir(path);
    std::error_code ec;
    // The error code is not looked at here: if a parent is still missing, mkdir fails and gives
    // the reason.
    if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
    // Any existing name ends the work here, with its mode left unchanged.
    if (::mkdir(path.c_str(), 0700) != 0) return errno == EEXIST ? "" : std::strerror(errno);
    // The umask may have taken bits the owner needs.  Set on the directory
    // opened, never through a name someone may have put there since.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_DIRECTORY)};
    if (d.fd < 0 || ::fchmod(d.fd, 0700) != 0) return std::strerror(errno);
    return "";
}

}  // namespace sys
}  // namespace VRK
