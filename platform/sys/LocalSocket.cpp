#include "LocalSocket.h"

#include <fcntl.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "SystemInfo.h"

namespace VRK {
namespace sys {

namespace {
// The pause between two attempts on a full backlog.
constexpr std::chrono::milliseconds kRetryPause(10);
}  // namespace

bool localSocketAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int connectLocalSocket(int fd, const sockaddr_un& address, std::chrono::milliseconds patience,
                       bool* backlogFull) {
    if (backlogFull) *backlogFull = false;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return -1;
    Clock& c = clock();
    const unsigned long long deadline =
        c.monotonicMicroseconds() + static_cast<unsigned long long>(patience.count()) * 1000ULL;
    // Also bounded by the number of pauses the patience holds, for a clock
    // whose sleeps neither wait nor move its time.
    for (long long pauses = patience.count() / kRetryPause.count();; --pauses) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 0;
        const int e = errno;
        if (e == EINTR) continue;
        if (e != EAGAIN || pauses <= 0 || c.monotonicMicroseconds() >= deadline) {
            if (e == EAGAIN && backlogFull) *backlogFull = true;
            errno = e == EAGAIN ? ECONNREFUSED : e;
            return -1;
        }
        c.sleepFor(kRetryPause);
    }
}

}  // namespace sys
}  // namespace VRK
