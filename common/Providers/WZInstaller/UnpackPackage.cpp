#include "UnpackPackage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ByteString.h"
#include "List.h"
#include "PathFunctions.h"

using Common::ByteString;
using VRK::wz::FileDescriptor;
using VRK::wz::readFull;
using VRK::wz::writeFull;

namespace {

constexpr std::size_t bufferSize = 16384;
constexpr std::size_t blockSize = 512;

// Tar header fields: offset and width.
constexpr std::size_t nameOffset = 0, nameWidth = 100;
constexpr std::size_t sizeOffset = 124, sizeWidth = 12;
constexpr std::size_t typeOffset = 156;
constexpr std::size_t prefixOffset = 345, prefixWidth = 155;

bool readHeader(int fd, unsigned char* header) {
    return readFull(fd, header, blockSize) == static_cast<ssize_t>(blockSize);
}

bool skip(int fd, std::uint64_t n) {
    return n == 0 || ::lseek(fd, static_cast<off_t>(n), SEEK_CUR) != static_cast<off_t>(-1);
}

// A text field up to its first NUL or the end of its width.
ByteString field(const unsigned char* header, std::size_t offset, std::size_t width) {
    const char* text = reinterpret_cast<const char*>(header + offset);
    return ByteString(text, static_cast<std::uint32_t>(::strnlen(text, width)));
}

// Octal digits inside the 12-byte field, after any leading blanks, ended by
// a NUL or a blank inside the field; no digits (blanks only, or NUL) is 0.
// Anything else is refused: digits that fill the field with no end, digits
// ended by another character ("0000000001x"), a base-256 size.  A size that
// is not what the writer meant would shift every header after it.
bool parseSize(const unsigned char* header, std::uint64_t& size) {
    const unsigned char* f = header + sizeOffset;
    std::size_t i = 0;
    while (i < sizeWidth && f[i] == ' ') ++i;
    size = 0;
    if (i == sizeWidth) return true;
    for (; i < sizeWidth && f[i] >= '0' && f[i] <= '7'; ++i) size = size * 8 + (f[i] - '0');
    return i < sizeWidth && (f[i] == '\0' || f[i] == ' ');
}

// The type flag as one octal digit; "0", NUL and anything that is not an
// octal digit ("x", "g", "L") are regular files.
int memberType(const unsigned char* header) {
    const unsigned char t = header[typeOffset];
    return t >= '0' && t <= '7' ? t - '0' : 0;
}

void refuse(const char* what, const char* path = nullptr) {
    if (path)
        std::printf("%s: %s, package not unpacked\n", path, what);
    else
        std::printf("%s, package not unpacked\n", what);
}

// Finds the gzip member in the first block of the package and inflates it to
// `tgz`.
bool inflatePackage(int package, int tgz, const UnpackLimits& limits) {
    std::unique_ptr<unsigned char[]> in(new unsigned char[bufferSize]());
    std::unique_ptr<unsigned char[]> out(new unsigned char[bufferSize]());

    if (::lseek(package, 0, SEEK_SET) != 0) return false;
    const ssize_t first = readFull(package, in.get(), bufferSize);
    if (first <= 0) return false;
    std::size_t magic = bufferSize;
    for (std::size_t i = 0; i + 1 < bufferSize; ++i) {
        if (in[i] == 0x1F && in[i + 1] == 0x8B) {
            magic = i;
            break;
        }
    }
    if (magic == bufferSize) return false;
    if (::lseek(package, static_cast<off_t>(magic), SEEK_SET) == static_cast<off_t>(-1)) return false;

    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Window bits 15 + 16: zlib reads and checks the gzip header (optional
    // fields too) and the CRC-32 and length trailer itself.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return false;
    bool failed = false;
    int rc = Z_OK;
    std::uint64_t total = 0;
    for (;;) {
        std::memset(in.get(), 0, bufferSize);
        const ssize_t n = readFull(package, in.get(), bufferSize);
        if (n < 0) failed = true;
        if (n > 0) {
            stream.next_in = in.get();
            stream.avail_in = static_cast<uInt>(n);
            do {
                stream.next_out = out.get();
                stream.avail_out = bufferSize;
                rc = inflate(&stream, Z_NO_FLUSH);
                if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                    failed = true;
                    break;
                }
                const std::size_t produced = bufferSize - stream.avail_out;
                total += produced;
                if (total > limits.maxUnpackedBytes) {
                    refuse("archive inflates beyond the size limit");
                    failed = true;
                    break;
                }
                if (!writeFull(tgz, out.get(), produced)) failed = true;
            } while (!failed && stream.avail_out == 0 && rc != Z_STREAM_END);
        }
        if (n <= 0 || failed || rc == Z_STREAM_END) break;
    }
    if (inflateEnd(&stream) != Z_OK) failed = true;
    // A stream that stopped before its end (cut short) fails as well.
    return !failed && rc == Z_STREAM_END;
}

// The unpack directory, created with mode 0700 unless it is there already
// as a real directory of this user; opened without following a link.  Only
// this user can then change what is below it, whatever happens to its path.
int openUnpackDirectory(const char* unpackDir) {
    std::string dir(unpackDir);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::size_t slash = dir.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    const std::string leaf = slash == std::string::npos ? dir : dir.substr(slash + 1);
    if (leaf.empty() || leaf == "." || leaf == "..") {
        refuse("not a directory to unpack into", unpackDir);
        return -1;
    }
    if (!Common::isDirectory(parent.c_str())) Common::makeDirectories(parent.c_str());
    FileDescriptor parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.valid()) return -1;
    if (::mkdirat(parentFd.get(), leaf.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    FileDescriptor fd(
        ::openat(parentFd.get(), leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        refuse("unpack directory is a link or not a directory", unpackDir);
        return -1;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid() || ::fchmod(fd.get(), 0700) != 0) {
        refuse("unpack directory belongs to another user", unpackDir);
        return -1;
    }
    return fd.release();
}

// The file the archive is inflated into: an unnamed file in the unpack
// directory, which only this user can write, so no one else can take its
// name or its place, and it is gone with its descriptor.  A file system
// without unnamed files gets a named one there, removed at once.
int openInflatedArchive(int unpackFd) {
    const int fd = ::openat(unpackFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    const char* const name = ".inflated-archive";
    ::unlinkat(unpackFd, name, 0);
    const int named = ::openat(unpackFd, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (named >= 0) ::unlinkat(unpackFd, name, 0);
    return named;
}

// Enters (making each as needed, mode 0755) the directories of a member
// below the unpack directory, never through a link.
int openMemberDirectory(int unpackFd, const std::vector<std::string>& components) {
    int current = ::dup(unpackFd);
    for (std::size_t i = 0; i < components.size() && current >= 0; ++i) {
        const char* name = components[i].c_str();
        if (::mkdirat(current, name, 0755) != 0 && errno != EEXIST) {
            ::close(current);
            return -1;
        }
        const int next = ::openat(current, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(current);
        current = next;
    }
    return current;
}

struct MemberPath {
    std::vector<std::string> directories;
    std::string leaf;
    bool leavesDirectory = false;
};

// Splits a member name (backslashes as slashes) into the directories below
// the unpack directory and the file name.  Empty and "." components name
// nothing; a ".." component is flagged.
void splitMemberPath(ByteString member, MemberPath& out) {
    member.replaceAll(ByteString("\\"), ByteString("/"));
    Common::List<ByteString> pieces = member.split(ByteString("/"));
    const std::uint32_t count = pieces.size();
    std::uint32_t index = 0;
    for (Common::List<ByteString>::iterator i = pieces.begin(); i != pieces.end(); ++i, ++index) {
        const std::string piece(i->data(), i->size());
        if (piece == "..") out.leavesDirectory = true;
        if (index + 1 == count)
            out.leaf = piece;
        else if (!piece.empty() && piece != ".")
            out.directories.push_back(piece);
    }
}

bool copyMember(int tgz, int file, std::uint64_t size, unsigned char* buffer) {
    while (size > 0) {
        const std::size_t n = size < bufferSize ? static_cast<std::size_t>(size) : bufferSize;
        if (readFull(tgz, buffer, n) != static_cast<ssize_t>(n)) return false;
        if (!writeFull(file, buffer, n)) return false;
        size -= n;
    }
    return true;
}

bool extractArchive(int tgz, int unpackFd, const char* unpackDir, const UnpackLimits& limits) {
    if (::lseek(tgz, 0, SEEK_SET) != 0) return false;
    unsigned char header[blockSize];
    if (!readHeader(tgz, header)) return false;

    std::unique_ptr<unsigned char[]> buffer(new unsigned char[bufferSize]);
    std::set<std::string> written;
    std::uint32_t members = 0;
    const ByteString unpackPath(unpackDir);

    while (header[0] != 0) {
        ByteString member = field(header, nameOffset, nameWidth);
        const ByteString prefix = field(header, prefixOffset, prefixWidth);
        if (!prefix.isEmpty()) member = prefix + "/" + member;
        ByteString path = unpackPath + "/" + member;
        path.replaceAll(ByteString("\\"), ByteString("/"));
        path.replaceAll(ByteString("//"), ByteString("/"));

        if (++members > limits.maxMembers) {
            refuse("archive has too many members");
            return false;
        }
        std::uint64_t size = 0;
        if (!parseSize(header, size)) {
            refuse("bad size field", path.data());
            return false;
        }
        if (size > limits.maxMemberBytes) {
            refuse("member beyond the size limit", path.data());
            return false;
        }
        const std::uint64_t padding = size % blockSize ? blockSize - size % blockSize : 0;

        MemberPath parts;
        splitMemberPath(member, parts);
        if (parts.leavesDirectory) {
            refuse("member path leaves the unpack directory", path.data());
            return false;
        }
        const FileDescriptor dirFd(openMemberDirectory(unpackFd, parts.directories));

        if (memberType(header) != 0) {
            std::printf("%s is not a normal file, go to next\n", path.data());
            if (!skip(tgz, size + padding) || !readHeader(tgz, header)) {
                std::printf("failed to read next header\n");
                return false;
            }
            continue;
        }

        if (!dirFd.valid() || parts.leaf.empty() || parts.leaf == ".") return false;
        std::string key;
        for (const std::string& d : parts.directories) key += d + "/";
        key += parts.leaf;
        // A name that repeats replaces the file this call wrote; anything
        // else already there stays untouched and fails the call.
        if (written.count(key)) ::unlinkat(dirFd.get(), parts.leaf.c_str(), 0);
        const FileDescriptor file(::openat(dirFd.get(), parts.leaf.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.valid()) return false;
        written.insert(key);
        if (!copyMember(tgz, file.get(), size, buffer.get())) return false;
        ::fchmod(file.get(), 0770);
        if (!skip(tgz, padding) || !readHeader(tgz, header)) return false;
    }
    return true;
}

}  // namespace

bool unpackPackage(const char* packageFile, const char* unpackDir) {
    return unpackPackage(packageFile, unpackDir, UnpackLimits());
}

bool unpackPackage(const char* packageFile, const char* unpackDir, const UnpackLimits& limits) {
    const FileDescriptor package(::open(packageFile, O_RDONLY | O_CLOEXEC));
    if (!package.valid()) return false;
    return unpackPackageFrom(package.get(), unpackDir, limits).ok;
}

UnpackedPackage unpackPackageFrom(int packageFd, const char* unpackDir, const UnpackLimits& limits) {
    UnpackedPackage result;
    FileDescriptor directory(openUnpackDirectory(unpackDir));
    if (directory.valid()) {
        const FileDescriptor tgz(openInflatedArchive(directory.get()));
        if (tgz.valid() && inflatePackage(packageFd, tgz.get(), limits)) {
            result.ok = extractArchive(tgz.get(), directory.get(), unpackDir, limits);
            result.directory = std::move(directory);
        }
    }
    std::fflush(stdout);
    return result;
}
