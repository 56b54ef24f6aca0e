// Connecting to a UNIX-domain socket in a shared directory: a path that
// does not fit an address is refused, a listener is reached and the socket
// stays non-blocking, what the system refuses fails at once, and a full
// backlog is tried again until there is room or the patience ends, on
// whatever clock is in force.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LocalSocket.h"
#include "ScratchDirectory.h"
#include "SystemInfo.h"

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// A descriptor closed with its owner.
struct Socket {
    Socket() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd;
};

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un a{};
    EXPECT_TRUE(VRK::sys::localSocketAddress(path, a)) << path;
    return a;
}

// A socket bound at `path`, listening with `backlog` unless negative.
struct Listener : Socket {
    Listener(const std::string& path, int backlog) : address(addressOf(path)) {
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
        if (backlog >= 0) {
            EXPECT_EQ(::listen(fd, backlog), 0) << std::strerror(errno);
        }
    }
    // Connects until the backlog is full, as a listener that never accepts
    // finds itself; the connections are kept.
    void fillBacklog() {
        for (int i = 0; i < 64; ++i) {
            waiting.push_back(std::make_unique<Socket>());
            const int s = waiting.back()->fd;
            ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
            if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                ASSERT_EQ(errno, EAGAIN) << std::strerror(errno);
                waiting.pop_back();
                return;
            }
        }
        FAIL() << "the backlog never filled";
    }
    sockaddr_un address;
    std::vector<std::unique_ptr<Socket>> waiting;
};

struct Attempt {
    int rc;
    int error;
    bool backlogFull;
    Steady::duration took;
};

Attempt connectTo(const sockaddr_un& address, std::chrono::milliseconds patience, Socket& s) {
    bool full = true;
    const Steady::time_point start = Steady::now();
    errno = 0;
    const int rc = VRK::sys::connectLocalSocket(s.fd, address, patience, &full);
    return Attempt{rc, rc == 0 ? 0 : errno, full, Steady::now() - start};
}

}  // namespace

TEST(LocalSocket, AnAddressHoldsAPathThatFitsAndNoLonger) {
    const std::size_t room = sizeof(sockaddr_un::sun_path);
    const std::string fits = "/tmp/" + std::string(room - 1 - 5, 's');
    sockaddr_un a{};
    ASSERT_TRUE(VRK::sys::localSocketAddress(fits, a));
    EXPECT_EQ(a.sun_family, AF_UNIX);
    EXPECT_EQ(std::string(a.sun_path), fits);
    errno = 0;
    EXPECT_FALSE(VRK::sys::localSocketAddress(fits + "s", a));
    EXPECT_EQ(errno, ENAMETOOLONG);
}

TEST(LocalSocket, ReachesAListenerAndLeavesTheSocketNonBlocking) {
    ScratchDirectory dir("vrk-socket");
    Listener listener((dir.path / "broker").string(), 4);
    Socket s;
    const Attempt a = connectTo(listener.address, 1000ms, s);
    ASSERT_EQ(a.rc, 0) << std::strerror(a.error);
    EXPECT_FALSE(a.backlogFull);
    EXPECT_NE(::fcntl(s.fd, F_GETFL) & O_NONBLOCK, 0);
    const int accepted = ::accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(accepted, 0) << std::strerror(errno);
    EXPECT_EQ(::write(s.fd, "x", 1), 1);
    char c = 0;
    EXPECT_EQ(::read(accepted, &c, 1), 1);
    EXPECT_EQ(c, 'x');
    ::close(accepted);
}

// Only a full backlog is waited for: whatever else the system answers ends
// the connect at once, with its errno.
TEST(LocalSocket, WhatTheSystemRefusesFailsAtOnce) {
    ScratchDirectory dir("vrk-socket");
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        int error;
    } cases[] = {
        {"no name", [](const std::string&) {}, ENOENT},
        {"the name of a socket closed since", [](const std::string& p) { Listener gone(p, -1); },
         ECONNREFUSED},
        {"a regular file", [](const std::string& p) { std::ofstream(p) << "x"; }, ECONNREFUSED},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir.path / ("s" + std::to_string(n++))).string();
        c.make(path);
        Socket s;
        const Attempt a = connectTo(addressOf(path), 5000ms, s);
        EXPECT_EQ(a.rc, -1);
        EXPECT_EQ(a.error, c.error) << std::strerror(a.error);
        EXPECT_FALSE(a.backlogFull);
        EXPECT_LT(a.took, 1s);
    }
}

// A listener that never accepts keeps a blocking connect waiting for ever:
// this one ends once its patience has passed, as a refused connection.
TEST(LocalSocket, AFullBacklogIsTriedUntilThePatienceEnds) {
    ScratchDirectory dir("vrk-socket");
    Listener listener((dir.path / "broker").string(), 0);
    listener.fillBacklog();
    Socket s;
    const Attempt a = connectTo(listener.address, 200ms, s);
    EXPECT_EQ(a.rc, -1);
    EXPECT_EQ(a.error, ECONNREFUSED) << std::strerror(a.error);
    EXPECT_TRUE(a.backlogFull);
    EXPECT_GE(a.took, 190ms);
    EXPECT_LT(a.took, 2s);
    // Without a place for the flag it fails the same way.
    Socket other;
    EXPECT_EQ(VRK::sys::connectLocalSocket(other.fd, listener.address, 20ms), -1);
    EXPECT_EQ(errno, ECONNREFUSED);
}

// Once the listener takes a waiting connection, the one tried again gets in.
TEST(LocalSocket, AConnectOnAFullBacklogGetsInOnceThereIsRoom) {
    ScratchDirectory dir("vrk-socket");
    Listener listener((dir.path / "broker").string(), 0);
    listener.fillBacklog();
    std::thread accepting([&] {
        std::this_thread::sleep_for(100ms);
        const int accepted = ::accept(listener.fd, nullptr, nullptr);
        if (accepted >= 0) ::close(accepted);
    });
    Socket s;
    const Attempt a = connectTo(listener.address, 10000ms, s);
    accepting.join();
    EXPECT_EQ(a.rc, 0) << std::strerror(a.error);
    EXPECT_FALSE(a.backlogFull);
    EXPECT_GE(a.took, 90ms);
    EXPECT_LT(a.took, 5s);
}

// On a clock installed by a test the pauses are that clock's: a simulated
// one moves by each pause, and one whose time stands still still ends the
// connect after as many pauses as the patience holds (10 ms each).
TEST(LocalSocket, TheRetriesPauseOnTheClockInForce) {
    struct TestClock : VRK::sys::Clock {
        explicit TestClock(bool moves) : moves(moves) {}
        std::time_t now() override { return static_cast<std::time_t>(micros / 1000000); }
        unsigned long long nowMicroseconds() override { return micros; }
        void sleepFor(std::chrono::milliseconds d) override {
            ++pauses;
            if (moves) micros += static_cast<unsigned long long>(d.count()) * 1000;
        }
        const bool moves;
        unsigned long long micros = 1700000000ULL * 1000000;
        int pauses = 0;
    };
    ScratchDirectory dir("vrk-socket");
    Listener listener((dir.path / "broker").string(), 0);
    listener.fillBacklog();
    for (bool moves : {true, false}) {
        SCOPED_TRACE(moves ? "a simulated clock" : "a clock that stands still");
        TestClock clock(moves);
        VRK::sys::setClock(&clock);
        Socket s;
        const Attempt a = connectTo(listener.address, 60000ms, s);
        VRK::sys::setClock(nullptr);
        EXPECT_EQ(a.rc, -1);
        EXPECT_EQ(a.error, ECONNREFUSED);
        EXPECT_TRUE(a.backlogFull);
        EXPECT_EQ(clock.pauses, 6000);
        EXPECT_LT(a.took, 10s) << "the pauses are the clock's, not the real time's";
        if (moves) {
            EXPECT_EQ(clock.micros, 1700000060ULL * 1000000);
        }
    }
}
