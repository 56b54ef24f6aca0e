// Replacing a whole file in one step, for the files the suite keeps (the
// data stores, the object manager's repository): a crash or a failed write
// leaves the old file or the new one, never a part of either.
#pragma once

#include <sys/types.h>

#include <string>

namespace VRK {
namespace sys {

// What failed: the step ("create", "write", "sync", "rename") and its errno;
// no step when the file was replaced.
struct ReplaceFailure {
    const char* step = nullptr;
    int error = 0;
    explicit operator bool() const { return step != nullptr; }
};

// Called before each step of a replacement; a non-zero result fails that
// step as if the system had answered with that errno (a test seam).
using ReplaceStepFault = int (*)(const char* step);

// Writes `data` to a new copy in the directory of `path` (the path as given:
// map fixed paths with mapPath first), with mode `mode`, flushes it to disk,
// renames it over `path` and flushes the directory.  On a failure the copy
// is removed and `path` is as it was.
ReplaceFailure replaceFile(const std::string& path, const std::string& data, mode_t mode,
                           ReplaceStepFault fault = nullptr);

// Removes the new copies of `path` ("<path>.XXXXXX": regular files whose
// name is the file's and six more characters) that writers killed before
// their rename left behind.  Call it only where no live writer can have a
// copy: under the lock every writer of the file holds.
void removeLeftCopies(const std::string& path);

}  // namespace sys
}  // namespace VRK
