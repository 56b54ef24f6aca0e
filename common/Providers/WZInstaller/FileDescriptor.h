// An owned file descriptor, and whole reads and writes on one: the
// installer's steps hold every file they open this way, so each is closed
// on every path out of them.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace VRK {
namespace wz {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : _fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            _fd = other._fd;
            other._fd = -1;
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Gives the descriptor up to the caller, who closes it.
    int release() {
        const int fd = _fd;
        _fd = -1;
        return fd;
    }
    // Closes now; false when close reports an error (a write that was
    // deferred failed).
    bool close() {
        if (_fd < 0) return true;
        const int fd = release();
        return ::close(fd) == 0;
    }

private:
    void reset() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }
    int _fd;
};

// Reads until `n` bytes or the end of the file; -1 on a read error.
inline ssize_t readFull(int fd, void* buffer, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, static_cast<char*>(buffer) + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

// Writes all `n` bytes; false on a write error (a full file system).
inline bool writeFull(int fd, const void* buffer, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd, static_cast<const char*>(buffer) + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace wz
}  // namespace VRK
