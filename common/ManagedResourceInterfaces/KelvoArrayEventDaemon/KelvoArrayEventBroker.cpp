#include "KelvoArrayEventBroker.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Devices.h"
#include "KelvoArrayBrokerRequests.h"
#include "KelvoArrayEventBrokerSeams.h"
#include "LocalSocket.h"
#include "QzZorc.h"
#include "SuiteFaults.h"
#include "SystemInfo.h"
#include "SystemPaths.h"

namespace {

const char* const kName = "ka_event_broker";
const char* const kSocketPath = "/tmp/ka_event_broker";
const char kVersion[5] = {'1', '.', '0', '0', '\0'};

// ---- settings (the seams) -----------------------------------------------------

std::atomic<int> g_pollPeriodMs{30000};
std::atomic<int> g_badDescriptorPauseMs{60000};
std::atomic<int> g_clientTimeoutMs{30000};
std::atomic<int> g_queueLimit{1024};
std::atomic<int> g_socketRetryFirstMs{1000};
std::atomic<int> g_socketRetryLongestMs{60000};
std::atomic<int> g_connectPatienceMs{1000};
std::atomic<kelvoarray::brokerseams::AcceptFunction> g_accept{nullptr};

using Clock = std::chrono::steady_clock;

// The clock seam's reading `ms` milliseconds from now, for its waits.
unsigned long long afterMilliseconds(long long ms) {
    return VRK::sys::clock().monotonicMicroseconds() + static_cast<unsigned long long>(ms) * 1000ULL;
}

struct EventBufferDeleter {
    void operator()(event_data_buffer_t* e) const { free_event_data_buffer(e); }
};
using Event = std::unique_ptr<event_data_buffer_t, EventBufferDeleter>;

void putBigEndian(std::string& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    out.append(bytes, 4);
}

// One connected client: its socket, its queue, the request it is sending
// and the bytes still to go to it.  A frame's parts are remembered so a
// failed write can say which part it was in.
struct Client {
    int fd = -1;
    std::deque<Event> queue;
    kelvoarray::BrokerRequestReader reader;
    std::string out;
    std::size_t sent = 0;
    struct Part {
        std::size_t end;
        int which;  // 1 record, 2 size, 3 data, 0 other
    };
    std::deque<Part> parts;
    Clock::time_point readDeadline{}, writeDeadline{};
    bool writable = false;

    bool inUse() const { return fd >= 0; }
    void append(const void* bytes, std::size_t n, int which) {
        out.append(static_cast<const char*>(bytes), n);
        parts.push_back({out.size(), which});
    }
};

struct ControllerEntry {
    int fd;
    broker_controller_record record;
};

// The broker's state: one set per process, made afresh by each start.
class Broker {
public:
    Broker(Logger& logger, bool allowShutdown) : _logger(logger), _allowShutdown(allowShutdown) {
        _logger.appendLogSource("::eventbroker");
        _stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~Broker() {
        for (Client& c : _clients)
            if (c.inUse()) closeClient(c);
        for (const ControllerEntry& e : _controllers) VRK::sys::closeDevice(e.fd);
        if (_listenFd >= 0) {
            ::shutdown(_listenFd, SHUT_RDWR);
            ::close(_listenFd);
            ::unlink(_path.c_str());
        }
        if (_stopFd >= 0) ::close(_stopFd);
    }

    int run();
    // Stops the loop (or, with `stopping` false, only wakes it).
    void stop(bool stopping = true) {
        if (stopping) _stop = true;
        if (_stopFd >= 0) {
            const std::uint64_t one = 1;
            (void)!::write(_stopFd, &one, sizeof one);
        }
    }
    void checkBadFileDescriptors();
    // Has the loop run checkBadFileDescriptors on its next pass.
    void requestCheck() {
        _checkRequested = true;
        stop(false);
    }

private:
    int discover();
    int takeSocketName();
    int setupConnectionSocket(bool& retry, std::string& why);
    int reclaimSocketName(const sockaddr_un& address, std::string& why);
    int tryConnecting(const sockaddr_un& address, uid_t* peer = nullptr, bool* backlogFull = nullptr);
    int listenForNewClients();
    void pollForEventsAndClients();
    void pollControllers();
    void acceptNewClient();
    void readFromClient(int slot);
    void writeClientEvents(int slot);
    bool flush(Client& c, int slot);
    void removeClient(int slot);
    void closeClient(Client& c);
    void pauseAfterBadSocket();
    int nclients() const;

    Logger _logger;
    bool _allowShutdown;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _checkRequested{false};
    int _stopFd = -1;
    int _listenFd = -1;
    std::string _path;
    Client _clients[kBrokerClients];
    std::vector<ControllerEntry> _controllers;
};

int Broker::nclients() const {
    int n = 0;
    for (const Client& c : _clients) n += c.inUse();
    return n;
}

int Broker::discover() {
    zorc_controller_node* list = nullptr;
    const int rc = zorc_discover_controllers(&list);
    if (rc != 0) {
        _logger.warn("zorc_discover_controllers:%d", rc);
        return rc;
    }
    if (!list) _logger.info("controller address list = NULL.");
    for (zorc_controller_node* node = list; node && _controllers.size() < kBrokerControllers;
         node = node->next) {
        ControllerEntry e{};
        std::memcpy(e.record.lun, node->lun_address, sizeof e.record.lun);
        std::snprintf(e.record.device_path, sizeof e.record.device_path, "%s", node->device_path);
        e.fd = VRK::sys::openDevice(node->device_path, O_RDWR);
        _logger.info("controller %d = '%s', fd = %d", static_cast<int>(_controllers.size()),
                     e.record.device_path, e.fd);
        if (e.fd >= 0) _controllers.push_back(e);  // a node that did not open is left out
    }
    zorc_free_controller_list(&list);
    return 0;
}

// 0 when something accepts connections at the address (with `peer`, the
// user it runs as), else -1 with errno from the connect.  Never blocks: a
// listener whose backlog stays full for the connect's patience accepts
// nothing and counts as refused (ECONNREFUSED, `backlogFull` set), so
// whatever holds the name cannot keep the broker waiting.
int Broker::tryConnecting(const sockaddr_un& address, uid_t* peer, bool* backlogFull) {
    _logger.info("Trying connection...");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        _logger.warn("try_connecting: socket() failed: %s", std::strerror(errno));
        return -1;
    }
    bool full = false;
    const bool connected =
        VRK::sys::connectLocalSocket(fd, address, std::chrono::milliseconds(g_connectPatienceMs.load()),
                                     &full) == 0;
    if (backlogFull) *backlogFull = full;
    if (connected) {
        ucred cred{};
        socklen_t length = sizeof cred;
        const bool known = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0;
        if (peer) *peer = known ? cred.uid : static_cast<uid_t>(-1);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return 0;
    }
    const int e = errno;
    if (full)
        _logger.info("Connection failed: the backlog stayed full for %d ms", g_connectPatienceMs.load());
    else
        _logger.info("Connection failed: %s", std::strerror(e));
    ::close(fd);
    errno = e;
    return -1;
}

namespace {

const char* entryKind(mode_t mode) {
    if (S_ISSOCK(mode)) return "socket";
    if (S_ISREG(mode)) return "regular file";
    if (S_ISDIR(mode)) return "directory";
    if (S_ISLNK(mode)) return "symbolic link";
    if (S_ISFIFO(mode)) return "fifo";
    return "special file";
}

}  // namespace

// The socket name is taken (the bind said so).  1 when the entry is gone
// now (a stale socket removed, or removed by someone else): bind again;
// 0 when a broker of ours answers there; -1 when the name is held, with
// the reason in `why`.
//
// Only a socket on which nothing accepts is removed: a stale one, or one
// whose listener leaves its backlog full for the connect's patience.  It
// serves nobody, and unlink(2) acts on the name alone, never through a
// link.  Such a socket of ours goes; so does another user's when we are
// root, who may remove any entry of the shared (sticky) directory and
// whose daemon the name is for.  Anything else at the name (a socket of
// another user that accepts, a file, a directory, a link) may be someone's
// running program or data, so it is left for the operator.
int Broker::reclaimSocketName(const sockaddr_un& address, std::string& why) {
    struct stat st;
    if (::lstat(_path.c_str(), &st) != 0) {
        if (errno == ENOENT) return 1;
        why = std::string("lstat: ") + std::strerror(errno);
        return -1;
    }
    const uid_t self = ::geteuid();
    const std::string owner = "user " + std::to_string(st.st_uid);
    if (!S_ISSOCK(st.st_mode)) {
        why = std::string("a ") + entryKind(st.st_mode) + " of " + owner + " holds the name";
        return -1;
    }
    uid_t peer = static_cast<uid_t>(-1);
    bool full = false;
    if (tryConnecting(address, &peer, &full) == 0) {
        if (st.st_uid == self && peer == self) return 0;  // another broker of ours
        why = "a socket of " + owner + " holds the name and a process " +
              (peer == static_cast<uid_t>(-1) ? std::string("of an unknown user")
                                              : "of user " + std::to_string(peer)) +
              " accepts on it";
        return -1;
    }
    if (errno == ENOENT) return 1;
    if (errno != ECONNREFUSED) {
        why = "a socket of " + owner + " holds the name and cannot be tried (" + std::strerror(errno) + ")";
        return -1;
    }
    const std::string kind =
        full ? "socket on which nothing accepts (its backlog stays full)" : "stale socket";
    if (st.st_uid != self && self != 0) {
        why = "a " + kind + " of " + owner + " holds the name, and only its owner or root may remove it";
        return -1;
    }
    if (::unlink(_path.c_str()) != 0 && errno != ENOENT) {
        why = "the " + kind + " of " + owner + " cannot be removed (" + std::strerror(errno) + ")";
        return -1;
    }
    if (st.st_uid != self || full)
        _logger.warn("%s: removed a %s of %s at '%s'", kName, kind.c_str(), owner.c_str(), _path.c_str());
    return 1;
}

// One attempt at the listening socket: the socket, or -1 with `retry` set
// when a later attempt may succeed and the reason in `why`.
int Broker::setupConnectionSocket(bool& retry, std::string& why) {
    retry = false;
    _path = VRK::sys::mapPath(kSocketPath);
    sockaddr_un address;
    if (!VRK::sys::localSocketAddress(_path, address)) {
        why = "the path is longer than a socket address takes (" +
              std::to_string(sizeof address.sun_path - 1) + " characters)";
        return -1;
    }
    retry = true;
    // A name freed and taken again by someone else at once, more than
    // twice, waits for the next attempt.
    for (int bindings = 0; bindings < 3; ++bindings) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            const int e = errno;
            _logger.warn("%s: socket() failed: %s", kName, std::strerror(e));
            why = std::string("socket: ") + std::strerror(e);
            errno = e;
            return -1;
        }
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            // Owner-only before anyone can connect (nothing listens yet).
            if (::chmod(_path.c_str(), 0600) != 0) {
                const int e = errno;
                _logger.warn("%s: chmod '%s': %s", kName, _path.c_str(), std::strerror(e));
                ::close(fd);
                ::unlink(_path.c_str());
                why = std::string("chmod: ") + std::strerror(e);
                errno = e;
                return -1;
            }
            return fd;
        }
        const int e = errno;
        ::close(fd);
        if (e != EADDRINUSE && e != EEXIST) {
            _logger.warn("%s bind: %s", kName, std::strerror(e));
            why = std::string("bind: ") + std::strerror(e);
            errno = e;
            return -1;
        }
        const int reclaimed = reclaimSocketName(address, why);
        if (reclaimed == 0) {  // another broker answers there
            retry = false;
            why = "another broker answers there";
            errno = EADDRINUSE;
            return -1;
        }
        if (reclaimed < 0) {
            errno = EADDRINUSE;
            return -1;
        }
    }
    why = "the name was taken again each time it was freed";
    errno = EADDRINUSE;
    return -1;
}

// Sets up the listening socket, trying again with a growing pause while the
// name is held or the socket cannot be made.  Each failed attempt is logged
// as an error and reported as a fault of the suite: no controller event
// reaches the data layer meanwhile.  -1 when another broker of ours answers
// on the name (its clients get the events), when the name cannot be a
// socket address, or when the broker is stopped first.
int Broker::takeSocketName() {
    int pause = g_socketRetryFirstMs.load();
    for (int failures = 0;; ++failures) {
        bool retry = false;
        std::string why;
        _listenFd = setupConnectionSocket(retry, why);
        if (_listenFd >= 0) {
            if (listenForNewClients() == 0) {
                if (failures > 0)
                    _logger.warn("%s: listening on '%s' after %d failed attempts", kName, _path.c_str(),
                                 failures);
                return 0;
            }
            _logger.warn("listen_for_new_clients()");
            why = "listen failed";
            retry = true;
        } else {
            _logger.warn("setup_connection_socket()");
        }
        const int e = errno;
        if (!retry && e == EADDRINUSE) {
            _logger.info("%s: '%s': %s", kName, _path.c_str(), why.c_str());
            errno = e;
            return -1;
        }
        std::string message = std::string(kName) + ": cannot listen on '" + _path + "': " + why +
                              "; no array controller event reaches the data layer";
        if (retry) message += "; trying again in " + std::to_string(pause) + " ms";
        _logger.error("%s", message.c_str());
        VRK::sys::reportFault(message);
        if (!retry) {
            errno = e;
            return -1;
        }
        pollfd p{_stopFd, POLLIN, 0};
        VRK::sys::pollUntil(&p, 1, afterMilliseconds(pause));
        if (_stop) {
            errno = e;
            return -1;
        }
        std::uint64_t count;
        (void)!::read(_stopFd, &count, sizeof count);  // a wake-up that was no stop
        pause = std::min(pause * 2, g_socketRetryLongestMs.load());
    }
}

int Broker::listenForNewClients() {
    if (_listenFd < 0 || nclients() >= kBrokerClients) return -1;
    if (::listen(_listenFd, kBrokerClients) != 0) {
        _logger.warn("%s: listen failed: '%s'", kName, std::strerror(errno));
        ::shutdown(_listenFd, SHUT_RDWR);
        ::close(_listenFd);
        ::unlink(_path.c_str());
        _listenFd = -1;
        return -1;
    }
    return 0;
}

int Broker::run() {
    _logger.info("ka_eventbroker_start");
    if (_stopFd < 0) return -1;
    const int rc = discover();
    if (rc != 0) return rc;
    if (takeSocketName() != 0) return -1;
    pollForEventsAndClients();
    return 0;
}

void Broker::closeClient(Client& c) {
    ::shutdown(c.fd, SHUT_RDWR);
    ::close(c.fd);
    c = Client();
}

void Broker::removeClient(int slot) {
    _logger.info("Removing client %d", slot);
    closeClient(_clients[slot]);
}

void Broker::pauseAfterBadSocket() {
    pollfd p{_stopFd, POLLIN, 0};
    VRK::sys::pollUntil(&p, 1, afterMilliseconds(g_badDescriptorPauseMs.load()));
}

void Broker::checkBadFileDescriptors() {
    struct stat st;
    for (int i = 0; i < kBrokerClients; ++i)
        if (_clients[i].inUse() && ::fstat(_clients[i].fd, &st) != 0 && errno == EBADF) {
            _logger.info("client %d has bad file descriptor, dropping.\n", i);
            _clients[i] = Client();  // the descriptor is gone already
            _logger.info("Removing client %d", i);
        }
    if (_listenFd >= 0 && ::fstat(_listenFd, &st) != 0 && errno == EBADF) {
        _logger.info("%s:%d connection socket is a bad file descriptor!\n", __FILE__, __LINE__);
        pauseAfterBadSocket();
    }
}

void Broker::pollControllers() {
    std::vector<Event> batch;
    for (std::size_t i = 0; i < _controllers.size() && !_stop; ++i) {
        const ControllerEntry& entry = _controllers[i];
        _logger.info("Getting events from controller %d", static_cast<int>(i));
        for (;;) {
            _logger.info("Trying notify on event on fd %d", entry.fd);
            std::uint8_t buffer[ZORC_EVENT_SIZE] = {};
            kelvoarray_error_info_t err{};
            if (zorc_notify_on_event(entry.fd, entry.record.lun, buffer, &err) != 0) {
                _logger.warn("%s: NOTIFY_ON_EVENT failed on '%s'", kName, entry.record.device_path);
                break;
            }
            if (err.command_status != 0) {
                _logger.warn("%s: command_status for event on %s is %d", kName, entry.record.device_path,
                             static_cast<int>(err.command_status));
                break;
            }
            const unsigned cls = zorc16_to_cpu(buffer + kEventClassAt),
                           sub = zorc16_to_cpu(buffer + kEventSubclassAt),
                           detail = zorc16_to_cpu(buffer + kEventDetailAt);
            if (cls == 0 && sub == 0 && detail == 0) {
                _logger.info("No more events from controller %d", static_cast<int>(i));
                break;
            }
            _logger.info("Got an event from controller %d:%u/%u/%u", static_cast<int>(i), cls, sub, detail);
            event_data_buffer_t source{entry.record, buffer, sizeof buffer, nullptr};
            Event copy(duplicate_event_buffer(&source));
            if (!copy) {
                std::fprintf(stderr, "%s: out of memory at %s:%d\n", kName, __FILE__, __LINE__);
                continue;
            }
            batch.push_back(std::move(copy));
        }
    }
    const std::size_t limit = static_cast<std::size_t>(g_queueLimit.load());
    for (int slot = 0; slot < kBrokerClients; ++slot) {
        Client& c = _clients[slot];
        if (!c.inUse()) continue;
        for (const Event& e : batch) {
            if (c.queue.size() >= limit) {
                _logger.warn("%s: client %d has %zu events queued; an event of %s is dropped", kName, slot,
                             c.queue.size(), e->controller.device_path);
                continue;
            }
            Event copy(duplicate_event_buffer(e.get()));
            if (!copy) {
                std::fprintf(stderr, "%s: out of memory at %s:%d\n", kName, __FILE__, __LINE__);
                continue;
            }
            c.queue.push_back(std::move(copy));
        }
    }
}

void Broker::acceptNewClient() {
    if (nclients() >= kBrokerClients) return;
    const kelvoarray::brokerseams::AcceptFunction acceptCall = g_accept.load();
    const int fd = acceptCall ? acceptCall(_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)
                              : ::accept4(_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    _logger.info("Accept returns %d", fd);
    if (fd < 0) {
        _logger.warn("%s: accept: '%s'", kName, std::strerror(errno));
        return;
    }
    // Only a peer of our own user is served: nothing is sent to another.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
        _logger.warn("%s: refused a client of user %d", kName, static_cast<int>(peer.uid));
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return;
    }
    for (int slot = 0; slot < kBrokerClients; ++slot) {
        Client& c = _clients[slot];
        if (c.inUse()) continue;
        c = Client();
        c.fd = fd;
        std::string version;
        putBigEndian(version, sizeof kVersion);
        version.append(kVersion, sizeof kVersion);
        c.append(version.data(), version.size(), 0);
        // Sent now: the client waits for it before anything else, and the
        // loop's next pass would first poll every controller.
        flush(c, slot);
        return;
    }
}

void Broker::readFromClient(int slot) {
    Client& c = _clients[slot];
    std::uint8_t bytes[4096];
    for (;;) {
        const ssize_t n = ::recv(c.fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (n == 0) {
            removeClient(slot);
            return;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            removeClient(slot);  // a reset connection would be readable for ever
            return;
        }
        std::vector<kelvoarray::BrokerRequest> requests;
        c.reader.feed(bytes, static_cast<std::size_t>(n), requests);
        for (kelvoarray::BrokerRequest r : requests) {
            if (r == kelvoarray::BrokerRequest::Pending) {
                const std::size_t q = c.queue.size();
                std::string reply;
                putBigEndian(reply, static_cast<std::uint32_t>(q > 0 ? q + 1 : 0));
                c.append(reply.data(), reply.size(), 0);
            } else if (r == kelvoarray::BrokerRequest::Shutdown && _allowShutdown) {
                stop();
            }
        }
    }
    // A reply goes out at once, as the version does, not a pass later.
    if (!c.out.empty() && !flush(c, slot)) return;
    c.readDeadline = c.reader.midRequest()
                         ? (c.readDeadline == Clock::time_point{}
                                ? Clock::now() + std::chrono::milliseconds(g_clientTimeoutMs.load())
                                : c.readDeadline)
                         : Clock::time_point{};
}

// Sends what the client's socket takes now; false when the client is gone.
bool Broker::flush(Client& c, int slot) {
    while (c.sent < c.out.size()) {
        const ssize_t n =
            ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            int which = 0;
            for (const Client::Part& p : c.parts)
                if (c.sent < p.end) {
                    which = p.which;
                    break;
                }
            if (which) _logger.info("write_client_data error %d, errno=%s\n", which, std::strerror(errno));
            removeClient(slot);
            return false;
        }
        c.sent += static_cast<std::size_t>(n);
        c.writeDeadline = Clock::time_point{};  // progress
    }
    while (!c.parts.empty() && c.parts.front().end <= c.sent) c.parts.pop_front();
    if (c.sent == c.out.size()) {
        c.out.clear();
        c.sent = 0;
        c.parts.clear();
        c.writeDeadline = Clock::time_point{};
    } else {
        if (c.writeDeadline == Clock::time_point{})
            c.writeDeadline = Clock::now() + std::chrono::milliseconds(g_clientTimeoutMs.load());
        // Parts already sent are forgotten; the rest keep their offsets.
    }
    return true;
}

void Broker::writeClientEvents(int slot) {
    Client& c = _clients[slot];
    _logger.info("Writing data to clients.");
    for (const Event& e : c.queue) {
        c.append(&e->controller, sizeof e->controller, 1);
        std::string size;
        putBigEndian(size, e->size);
        c.append(size.data(), size.size(), 2);
        if (e->size) c.append(e->data, e->size, 3);
    }
    c.queue.clear();
    broker_controller_record end{};
    std::snprintf(end.device_path, sizeof end.device_path, "%s", "No more events");
    c.append(&end, sizeof end, 1);
    std::string zero;
    putBigEndian(zero, 0);
    c.append(zero.data(), zero.size(), 2);
    flush(c, slot);
}

void Broker::pollForEventsAndClients() {
    while (!_stop) {
        _logger.info("Top of loop, setting up for select.");
        std::vector<pollfd> fds;
        std::vector<int> slots;  // the client slot of each entry, -1 listener, -2 stop
        fds.push_back({_stopFd, POLLIN, 0});
        slots.push_back(-2);
        if (nclients() < kBrokerClients) {
            fds.push_back({_listenFd, POLLIN, 0});
            slots.push_back(-1);
        }
        // The poll period goes on the clock seam (in a simulated run, on its
        // clock); the clients' time-outs on the real clock.
        Clock::time_point wake = Clock::time_point::max();
        for (int i = 0; i < kBrokerClients; ++i) {
            Client& c = _clients[i];
            if (!c.inUse()) continue;
            short events = POLLIN | POLLPRI;
            if (!c.queue.empty() || !c.out.empty()) {
                events |= POLLOUT;
                // Events waiting for a client whose socket takes nothing:
                // the client has that long to read again.
                if (c.writeDeadline == Clock::time_point{})
                    c.writeDeadline = Clock::now() + std::chrono::milliseconds(g_clientTimeoutMs.load());
            }
            fds.push_back({c.fd, events, 0});
            slots.push_back(i);
            for (Clock::time_point d : {c.readDeadline, c.writeDeadline})
                if (d != Clock::time_point{} && d < wake) wake = d;
        }
        unsigned long long deadline = afterMilliseconds(g_pollPeriodMs.load());
        if (wake != Clock::time_point::max()) {
            const auto waitMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
            deadline = std::min(deadline, afterMilliseconds(waitMs < 0 ? 0 : waitMs + 1));
        }
        _logger.info("nclients = %d, selecting", nclients());
        const int rc = VRK::sys::pollUntil(fds.data(), fds.size(), deadline);
        if (_stop) break;
        _logger.info("select returns %d\n", rc);
        if (fds[0].revents & POLLIN) {  // a wake-up: drain it
            std::uint64_t count;
            (void)!::read(_stopFd, &count, sizeof count);
        }
        if (rc < 0) {
            if (errno == EINTR) continue;
            _logger.info("%s: select: '%s'", kName, std::strerror(errno));
            continue;
        }
        _logger.info("polling kelvoarrays.");
        pollControllers();
        if (_stop) break;

        const Clock::time_point now = Clock::now();
        for (std::size_t k = 0; k < fds.size(); ++k) {
            const int slot = slots[k];
            if (slot == -2) continue;
            if (slot == -1) {
                if (fds[k].revents & POLLNVAL) {
                    _checkRequested = true;
                } else if (fds[k].revents & POLLIN) {
                    _logger.info("Accepting new connection.");
                    acceptNewClient();
                }
                continue;
            }
            if (_stop) break;
            Client& c = _clients[slot];
            if (!c.inUse() || c.fd != fds[k].fd) continue;
            const short r = fds[k].revents;
            if (r & POLLNVAL) {
                _checkRequested = true;
                continue;
            }
            c.writable = (r & POLLOUT) != 0;
            if (c.writable) _logger.info("Client %d ready for data.", slot);
            if (r & (POLLERR | POLLPRI)) _logger.info("exception on socket %d, client %d", c.fd, slot);
            if (r & (POLLIN | POLLHUP | POLLERR)) {
                _logger.info("Data from %d, client %d", c.fd, slot);
                readFromClient(slot);
            }
        }
        if (_stop) break;
        // A client that leaves a request half sent, or stops reading, is dropped.
        for (int slot = 0; slot < kBrokerClients; ++slot) {
            const Client& c = _clients[slot];
            if (c.inUse() && ((c.readDeadline != Clock::time_point{} && c.readDeadline <= now) ||
                              (c.writeDeadline != Clock::time_point{} && c.writeDeadline <= now))) {
                _logger.warn("%s: client %d stalled; dropping it", kName, slot);
                removeClient(slot);
            }
        }
        if (_checkRequested.exchange(false)) checkBadFileDescriptors();
        for (int slot = 0; slot < kBrokerClients && !_stop; ++slot) {
            Client& c = _clients[slot];
            if (!c.inUse() || !c.writable) continue;
            if (!c.queue.empty())
                writeClientEvents(slot);
            else if (!c.out.empty())
                flush(c, slot);
            if (c.inUse()) c.writable = false;
        }
    }
}

// ---- the process-wide broker ---------------------------------------------------

// The brokers running in this process (one, but for a second started to
// find the first): a stop reaches them all.
std::mutex g_brokerMutex;
std::vector<Broker*> g_brokers;

}  // namespace

namespace kelvoarray {
namespace brokerseams {

void setPollPeriodMilliseconds(int ms) { g_pollPeriodMs = ms; }
void setBadDescriptorPauseMilliseconds(int ms) { g_badDescriptorPauseMs = ms; }
void setClientTimeoutMilliseconds(int ms) { g_clientTimeoutMs = ms; }
void setClientQueueLimit(int events) { g_queueLimit = events; }
void setSocketRetryMilliseconds(int first, int longest) {
    g_socketRetryFirstMs = first;
    g_socketRetryLongestMs = longest;
}
void setConnectPatienceMilliseconds(int ms) { g_connectPatienceMs = ms; }
void setAccept(AcceptFunction accept) { g_accept = accept; }

}  // namespace brokerseams
}  // namespace kelvoarray

int ka_eventbroker_start(Logger& logger, int allowRemoteShutdown) {
    Broker broker(logger, allowRemoteShutdown != 0);
    {
        std::lock_guard<std::mutex> lock(g_brokerMutex);
        g_brokers.push_back(&broker);
    }
    const int rc = broker.run();
    const int e = errno;
    {
        std::lock_guard<std::mutex> lock(g_brokerMutex);
        g_brokers.erase(std::find(g_brokers.begin(), g_brokers.end(), &broker));
    }
    errno = e;
    return rc;
}

int ka_eventbroker_stop() {
    std::lock_guard<std::mutex> lock(g_brokerMutex);
    for (Broker* b : g_brokers) b->stop();
    return 0;
}

int ka_eventbroker_set_poll_period(int seconds) {
    g_pollPeriodMs = seconds * 1000;
    return seconds;
}

void check_bad_file_descriptors() {
    // The loop owns its state: it runs the check on its next pass.
    std::lock_guard<std::mutex> lock(g_brokerMutex);
    for (Broker* b : g_brokers) b->requestCheck();
}

event_data_buffer_t* duplicate_event_buffer(event_data_buffer_t* event) {
    if (!event) return nullptr;
    auto* copy = static_cast<event_data_buffer_t*>(std::calloc(1, sizeof(event_data_buffer_t)));
    if (!copy) return nullptr;
    copy->controller = event->controller;
    copy->size = event->size;
    if (event->size) {
        copy->data = static_cast<unsigned char*>(std::malloc(event->size));
        if (!copy->data) {
            std::free(copy);
            return nullptr;
        }
        std::memcpy(copy->data, event->data, event->size);
    }
    return copy;
}

void free_event_data_buffer(event_data_buffer_t* event) {
    if (!event) return;
    std::free(event->data);
    std::free(event);
}
