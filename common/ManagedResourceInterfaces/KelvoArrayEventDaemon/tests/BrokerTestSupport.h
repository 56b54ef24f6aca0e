// What the broker tests share: a broker running on a copy of the standard
// server with short periods, and a client that speaks the socket protocol
// byte by byte.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ArraySim.h"
#include "KelvoArrayEventBroker.h"
#include "KelvoArrayEventBrokerSeams.h"
#include "LocalSocket.h"
#include "SystemPaths.h"
#include "TempServer.h"

namespace brokertest {

using Bytes = std::vector<std::uint8_t>;

inline std::string socketPath() { return VRK::sys::mapPath("/tmp/ka_event_broker"); }

inline std::uint32_t bigEndian(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
           static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

// A raw client of the broker's socket.  It connects as the client library
// does, without blocking: whatever else holds the name cannot hold a test.
class RawClient {
public:
    RawClient() {
        _fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a;
        _connected = VRK::sys::localSocketAddress(socketPath(), a) &&
                     VRK::sys::connectLocalSocket(_fd, a, std::chrono::milliseconds(100)) == 0;
    }
    ~RawClient() {
        if (_fd >= 0) ::close(_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    bool connected() const { return _connected; }
    int fd() const { return _fd; }

    // Exactly `n` bytes, or fewer when the time-out comes or the stream ends.
    Bytes read(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        Bytes out;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (out.size() < n) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            std::uint8_t buffer[4096];
            const ssize_t got = ::recv(_fd, buffer, std::min(sizeof buffer, n - out.size()), 0);
            if (got <= 0) break;
            out.insert(out.end(), buffer, buffer + got);
        }
        return out;
    }
    bool readVersion() {
        const Bytes v = read(9);
        return v == Bytes{0, 0, 0, 5, '1', '.', '0', '0', 0};
    }
    // One event message: the path and the data (empty path: none came).
    struct Message {
        std::string path;
        Bytes lun;
        Bytes data;
        bool endOfBatch() const { return path == "No more events" && data.empty(); }
    };
    Message message(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        Message m;
        const Bytes header = read(1036, timeout);
        if (header.size() < 1036) return m;
        m.lun.assign(header.begin(), header.begin() + 8);
        m.path = std::string(reinterpret_cast<const char*>(header.data() + 8));
        const std::uint32_t size = bigEndian(header.data() + 1032);
        m.data = read(size, timeout);
        return m;
    }
    // The events of one batch, up to its end.
    std::vector<Message> batch(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::vector<Message> events;
        for (;;) {
            Message m = message(timeout);
            if (m.path.empty() || m.endOfBatch()) return events;
            events.push_back(m);
        }
    }
    // Reads and drops everything until the broker closes the stream.
    bool closedByBroker(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            std::uint8_t buffer[65536];
            const ssize_t got = ::recv(_fd, buffer, sizeof buffer, 0);
            if (got <= 0) return true;
        }
    }
    bool send(const Bytes& bytes) {
        return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    bool request(const std::string& text) {
        Bytes r = {0, 0, 0, static_cast<std::uint8_t>(text.size() + 1)};
        r.insert(r.end(), text.begin(), text.end());
        r.push_back(0);
        return send(r);
    }
    // The answer to "pending", or -1.
    long pending() {
        if (!request("pending")) return -1;
        const Bytes a = read(4);
        return a.size() == 4 ? static_cast<long>(bigEndian(a.data())) : -1;
    }

private:
    int _fd = -1;
    bool _connected = false;
};

// A broker on its own thread, with a 50 ms poll period.
class RunningBroker {
public:
    explicit RunningBroker(int allowShutdown = 1, bool waitForListening = true) {
        kelvoarray::brokerseams::setPollPeriodMilliseconds(50);
        _thread = std::thread([this, allowShutdown] {
            Logger logger("test");
            _result = ka_eventbroker_start(logger, allowShutdown);
            _errno = errno;
            _done = true;
        });
        if (waitForListening) waitListening();
    }
    ~RunningBroker() { stop(); }
    void stop() {
        if (!_thread.joinable()) return;
        while (!_done) {
            ka_eventbroker_stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        _thread.join();
    }
    bool done() const { return _done; }
    int result() const { return _result; }
    int error() const { return _errno; }
    // Until a client can connect and read the version, at most five seconds.
    bool waitListening() {
        for (int i = 0; i < 500 && !_done; ++i) {
            RawClient probe;
            if (probe.connected() && probe.readVersion()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    std::thread _thread;
    std::atomic<bool> _done{false};
    int _result = 0, _errno = 0;
};

// The standard server, its controller's event queue empty.
inline std::unique_ptr<vrksim::TempServer> standardServer() {
    return std::make_unique<vrksim::TempServer>(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
}

inline void queueEvent(int cls, int subclass, int detail) {
    arraysim::queueEvent(
        0, {{"class", cls}, {"subclass", subclass}, {"detail", detail}, {"text", "test event"}});
}

}  // namespace brokertest
