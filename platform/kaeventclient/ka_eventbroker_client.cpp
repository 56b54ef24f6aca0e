#include "ka_eventbroker_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "LocalSocket.h"
#include "SystemInfo.h"
#include "SystemPaths.h"

namespace {

const char* const kSocketPath = "/tmp/ka_event_broker";
constexpr std::size_t kRecord = 1032, kHeader = kRecord + 4;
std::atomic<int> g_secondMs{1000};

std::uint32_t bigEndian(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
           static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

struct Connection {
    explicit Connection(int socket) : fd(socket) {}
    ~Connection() { ::close(fd); }
    int fd;
    std::mutex readMutex;  // one reader at a time
    std::string received;  // bytes not yet taken as a message
};

std::mutex g_mutex;
std::map<int, std::shared_ptr<Connection>> g_connections;
int g_nextId = 1;

std::shared_ptr<Connection> find(int id) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_connections.find(id);
    return it == g_connections.end() ? nullptr : it->second;
}

// The clock seam's reading after `seconds` of the library's seconds: its
// waits are measured on the clock seam, so a simulated run's clock moves them.
unsigned long long deadlineAfter(long long seconds) {
    return VRK::sys::clock().monotonicMicroseconds() +
           static_cast<unsigned long long>(seconds) * static_cast<unsigned long long>(g_secondMs.load()) *
               1000ULL;
}

// Reads what is there into `c.received`, waiting until `deadline` (on the
// clock seam): 1 read, 0 time-out, -1 closed or broken.
int receive(Connection& c, unsigned long long deadline) {
    for (;;) {
        pollfd p{c.fd, POLLIN, 0};
        const int rc = VRK::sys::pollUntil(&p, 1, deadline);
        if (rc < 0 && errno == EINTR) continue;
        if (rc < 0) return -1;
        if (rc == 0) return 0;
        char bytes[4096];
        const ssize_t n = ::recv(c.fd, bytes, sizeof bytes, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        c.received.append(bytes, static_cast<std::size_t>(n));
        return 1;
    }
}

}  // namespace

namespace kaclient {
void setSecondMilliseconds(int ms) { g_secondMs = ms; }
}  // namespace kaclient

extern "C" {

int ka_eventbroker_parse_version(const unsigned char* bytes, size_t n, size_t* used) {
    if (n < 4) return 0;
    if (bigEndian(bytes) != 5) return -1;
    if (n < 9) return 0;
    if (std::memcmp(bytes + 4, "1.00", 5) != 0) return -1;
    *used = 9;
    return 1;
}

int ka_eventbroker_parse_event(const unsigned char* bytes, size_t n, ka_eventbroker_event_t* out,
                               size_t* used) {
    if (n < kHeader) return 0;
    const std::uint32_t size = bigEndian(bytes + kRecord);
    if (size > KA_EVENTBROKER_DATA_MAX) return -1;  // not what a broker sends
    if (n < kHeader + size) return 0;
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->lun, bytes, sizeof out->lun);
    std::memcpy(out->device_path, bytes + sizeof out->lun, sizeof out->device_path);
    out->device_path[sizeof out->device_path - 1] = '\0';
    out->data_size = size;
    std::memcpy(out->data, bytes + kHeader, size);
    out->terminator = 0;  // a text in the data ends here at the latest
    static const unsigned char kZeroLun[8] = {};
    out->kind = size == 0 && std::memcmp(out->lun, kZeroLun, 8) == 0 &&
                        std::strcmp(out->device_path, "No more events") == 0
                    ? 1
                    : 0;
    *used = kHeader + size;
    return 1;
}

int ka_eventbroker_register_for_events(void) {
    sockaddr_un address;
    if (!VRK::sys::localSocketAddress(VRK::sys::mapPath(kSocketPath), address)) return -1;
    // Whatever listens on the name may never accept: a backlog that stays
    // full for a second is a refused connection, never a wait.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    auto connection = std::make_shared<Connection>(fd);
    if (VRK::sys::connectLocalSocket(fd, address, std::chrono::milliseconds(g_secondMs.load())) != 0)
        return -1;
    // Only a broker of our own user.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
        errno = EACCES;
        return -1;
    }
    const unsigned long long deadline = deadlineAfter(5);
    for (;;) {
        std::size_t used = 0;
        const int parsed =
            ka_eventbroker_parse_version(reinterpret_cast<const unsigned char*>(connection->received.data()),
                                         connection->received.size(), &used);
        if (parsed < 0) {
            errno = EPROTO;
            return -1;
        }
        if (parsed > 0) {
            connection->received.erase(0, used);
            break;
        }
        if (receive(*connection, deadline) <= 0) {
            errno = ETIMEDOUT;
            return -1;
        }
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    const int id = g_nextId++;
    g_connections[id] = connection;
    return id;
}

ka_eventbroker_event_t* ka_eventbroker_get_event(int id, int seconds) {
    std::shared_ptr<Connection> c = find(id);
    if (!c) return nullptr;
    std::lock_guard<std::mutex> lock(c->readMutex);
    const unsigned long long deadline = deadlineAfter(seconds < 0 ? 0 : seconds);
    auto* event = static_cast<ka_eventbroker_event_t*>(std::calloc(1, sizeof(ka_eventbroker_event_t)));
    if (!event) return nullptr;
    for (;;) {
        std::size_t used = 0;
        const int parsed = ka_eventbroker_parse_event(
            reinterpret_cast<const unsigned char*>(c->received.data()), c->received.size(), event, &used);
        if (parsed > 0) {
            c->received.erase(0, used);
            return event;
        }
        const int rc = parsed < 0 ? -1 : receive(*c, deadline);
        if (rc == 0) {
            std::memset(event, 0, sizeof *event);
            event->kind = 2;
            return event;
        }
        if (rc < 0) {  // closed, or a frame no broker sends: the connection is done
            ::shutdown(c->fd, SHUT_RDWR);
            std::free(event);
            return nullptr;
        }
    }
}

int ka_eventbroker_no_more_events(const ka_eventbroker_event_t* event) { return event && event->kind == 1; }

int ka_eventbroker_timeout_event(const ka_eventbroker_event_t* event) { return event && event->kind == 2; }

void ka_eventbroker_free_event(ka_eventbroker_event_t* event) { std::free(event); }

int ka_eventbroker_request_server_shutdown(int id) {
    std::shared_ptr<Connection> c = find(id);
    if (!c) return -1;
    static const unsigned char kRequest[13] = {0, 0, 0, 9, 's', 'h', 'u', 't', 'd', 'o', 'w', 'n', 0};
    return ::send(c->fd, kRequest, sizeof kRequest, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kRequest)
               ? 0
               : -1;
}

int ka_eventbroker_disconnect(int id) {
    std::shared_ptr<Connection> c;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_connections.find(id);
        if (it == g_connections.end()) return -1;
        c = it->second;
        g_connections.erase(it);
    }
    // Wakes a reader blocked on the socket; the descriptor is closed when
    // the last user lets go of the connection.
    ::shutdown(c->fd, SHUT_RDWR);
    return 0;
}

}  // extern "C"
