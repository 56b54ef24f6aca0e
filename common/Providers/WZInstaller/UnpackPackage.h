// Unpacking an update package: a file that carries, somewhere in its first
// 16,384 bytes, a gzip-compressed tar archive (a self-extracting package has
// a script in front of it).  The gzip member is inflated into an unnamed
// file of the unpack directory, and the archive's regular files are written
// below that directory; every other kind of member is skipped.  Nothing
// outside the unpack directory is used, so no name in a shared directory
// can be taken from the call.
//
// Archives come from outside, so:
// - header fields are read within their widths, and a size field that is not
//   octal digits ended by a NUL or a blank inside the field is refused;
// - the inflated archive, each member and the number of members are capped;
// - the unpack directory is created with mode 0700 (an existing link,
//   non-directory or another user's directory there is refused) and nothing
//   below it is reached through a link: directories are entered one component at a time without
//   following links, files are created exclusively, and a member path with a
//   ".." component is refused;
// - no link member is ever created.
//
// Standard output gets one line per skipped member ("<path> is not a normal
// file, go to next"), "failed to read next header" when the archive stops
// after one, and a line naming any refusal ("..., package not unpacked").
// The inflated archive is gone on every path.  Members written before a
// failure stay for the caller to clear.
#pragma once

#include <cstdint>

#include "FileDescriptor.h"

struct UnpackLimits {
    std::uint64_t maxUnpackedBytes = 512ull * 1024 * 1024;  // the whole inflated archive
    std::uint64_t maxMemberBytes = 256ull * 1024 * 1024;    // one member's data
    std::uint32_t maxMembers = 4096;                        // headers, of any kind
};

// True when the gzip member inflated to its end and every member was handled.
// Memory allocation failures pass to the caller as std::bad_alloc.
bool unpackPackage(const char* packageFile, const char* unpackDir);
bool unpackPackage(const char* packageFile, const char* unpackDir, const UnpackLimits& limits);

// The package already open at `packageFd` (read from its start), for a
// caller that checked what it opened.  `directory` is the unpack directory,
// still open once the archive got as far as extracting: what was unpacked
// is reached through it, whatever is done to the directory's path meanwhile.
struct UnpackedPackage {
    bool ok = false;
    VRK::wz::FileDescriptor directory;
};
UnpackedPackage unpackPackageFrom(int packageFd, const char* unpackDir, const UnpackLimits& limits);
