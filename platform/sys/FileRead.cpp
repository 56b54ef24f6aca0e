#include "FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "SystemPaths.h"

namespace VRK {
namespace sys {

bool readFileBounded(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string& error) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // The buffer grows with what is read (from the file's size, when it
    // tells one), not to the bound at once: the bound of a small file may
    // be megabytes, which would all be zeroed for every read.
    struct stat st;
    const std::size_t sized =
        ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
    out.resize(std::min(sized, maxBytes));
    std::size_t got = 0;
    while (got < maxBytes) {
        if (got == out.size()) out.resize(std::min(std::max<std::size_t>(out.size() * 2, 4096), maxBytes));
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return true;
}

bool readWholeText(const std::string& path, std::string& text, long long sizeHint) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (sizeHint < 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) sizeHint = st.st_size;
    if (sizeHint > 0) text.resize(static_cast<std::size_t>(sizeHint));
    std::size_t have = 0;
    for (;;) {
        // Into the text while it has room; past its end (a file that grew),
        // a block at a time, so no room is zeroed that is not read.
        char block[4096];
        char* into = have < text.size() ? &text[have] : block;
        const std::size_t room = have < text.size() ? text.size() - have : sizeof block;
        const ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (into == block) text.append(block, static_cast<std::size_t>(n));
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(have);
    return true;
}

bool readFixedFile(const std::string& fixedPath, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                   std::string& error) {
    return readFileBounded(mapPath(fixedPath), maxBytes, out, error);
}

bool readFixedFileLines(const std::string& fixedPath, std::size_t maxLineLength, std::size_t maxBytes,
                        std::vector<std::string>& lines, std::string& error) {
    lines.clear();
    std::vector<std::uint8_t> bytes;
    if (!readFixedFile(fixedPath, maxBytes, bytes, error)) return false;
    if (maxLineLength == 0) maxLineLength = 1;
    std::string piece;
    for (std::uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(piece);
            piece.clear();
            continue;
        }
        piece.push_back(static_cast<char>(b));
        if (piece.size() == maxLineLength) {
            lines.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) lines.push_back(piece);
    return true;
}

}  // namespace sys
}  // namespace VRK
