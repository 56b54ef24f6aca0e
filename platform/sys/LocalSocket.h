// Connecting to a UNIX-domain stream socket whose name lives in a shared
// directory ("/tmp"), where whoever holds the name may listen and never
// accept.  A blocking connect to such a socket waits for as long as its
// backlog stays full; these connects never block and always end.
#pragma once

#include <sys/un.h>

#include <chrono>
#include <string>

namespace VRK {
namespace sys {

// The address of the socket at `path`; false (errno ENAMETOOLONG) when the
// path does not fit a socket address.
bool localSocketAddress(const std::string& path, sockaddr_un& address);

// Connects the stream socket `fd` to `address`, first making it
// non-blocking (it stays so): 0, or -1 with errno.  A connect that finds
// the listener's backlog full (EAGAIN) is tried again, pausing on the clock
// seam, until `patience` has passed there; then it fails as a refused
// connection (ECONNREFUSED), with `backlogFull` set when given.  On a
// simulated clock the pauses are simulated time, so the wait never holds
// the clock still.
int connectLocalSocket(int fd, const sockaddr_un& address, std::chrono::milliseconds patience,
                       bool* backlogFull = nullptr);

}  // namespace sys
}  // namespace VRK
