// Files and directories that only this process's user (or root) controls:
// what another user owns or may write could have been put in place by
// them.  The object manager's users file, its root/interop repository file
// and that file's directory are taken only when they pass these checks.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace VRK {
namespace sys {

// Why `st` is not this process's user's own: "" when it is owned by this
// process's user or root and group and others have none of the mode bits
// `forbidden`; else one phrase, "it is owned by user id N, not by the
// server's user or root" or "group or others may use it (mode 0640)"
// ("may write it" when `forbidden` holds no read bit).
std::string foreignControl(const struct stat& st, mode_t forbidden);

// A private file read whole (readPrivateFile).
struct PrivateRead {
    enum class Outcome { Read, Missing, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    std::string text;  // Read: the whole file
    // Refused: why, one phrase ("it is a symbolic link", "it is not a
    // regular file", a foreignControl phrase, "it is larger than N bytes");
    // Failed: the system's reason.
    std::string why;
};

// Opens `path` (as given) without following a symbolic link or waiting on
// a FIFO, and reads it when it is a regular file that passes
// foreignControl(`forbidden`) and holds at most `maxBytes`; what is read
// is the file that was checked.
PrivateRead readPrivateFile(const std::string& path, mode_t forbidden, std::size_t maxBytes);

// Why the directory `path` is not this process's user's own: "" when it is
// a directory (not a symbolic link) that passes foreignControl with the
// write bits of group and others forbidden; else the phrase, or the
// system's reason it cannot be looked at.
std::string privateDirectoryFault(const std::string& path);

// Makes the directory `path` when it is missing, with mode 0700 whatever
// the umask (the directories above it as the umask gives them); "" when
// it is there afterwards, else the system's reason.  It is not checked:
// ask privateDirectoryFault.
std::string makePrivateDirectory(const std::string& path);

}  // namespace sys
}  // namespace VRK
