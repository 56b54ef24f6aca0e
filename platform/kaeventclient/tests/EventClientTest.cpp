// The event-broker client library against servers of its own making: the
// frames it takes and refuses, its time-out marker, a disconnect that ends
// a blocked read, and a server or squatter of another user.
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "SocketSquatter.h"
#include "SystemPaths.h"
#include "TempServer.h"
#include "ka_eventbroker_client.h"

namespace {

using Bytes = std::vector<unsigned char>;

void putBigEndian(Bytes& out, std::uint32_t v) {
    // The cast keeps the low eight bits of each shifted value, highest byte first, so 513 goes out
    // as 00 00 02 01.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The four-byte length of 5 counts the text "1.00" and its closing zero but not itself, so the
// whole message is 9 bytes.
Bytes version() {
    Bytes b;
    putBigEndian(b, 5);
    for (char c : std::string("1.00")) b.push_back(static_cast<unsigned char>(c));
    b.push_back(0);
    return b;
}

// Lays out 8 LUN bytes, a 1024-byte path field, a four-byte size and then the data, which makes
// 1036 bytes ahead of the data. `size` is what the frame declares and `dataBytes` what it carries,
// so the two can disagree: size 512 with 100 bytes gives a frame of 1136 bytes that ends too
// early.
Bytes frame(const std::string& path, std::uint32_t size, std::size_t dataBytes, unsigned char fill = 0x41) {
    Bytes b(8, 0);
    b[7] = 3;
    Bytes p(1024, 0);
    // A shorter path is followed by zeros; one of 1024 characters fills the field and leaves no
    // terminator.
    std::memcpy(p.data(), path.data(), std::min<std::size_t>(path.size(), 1024));
    b.insert(b.end(), p.begin(), p.end());
    putBigEndian(b, size);
    b.insert(b.end(), dataBytes, fill);
    return b;
}

Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

TEST(EventClientFrames, WholeFramesAreTakenAndOthersWaitedForOrRefused) {
    std::size_t used = 0;
    const Bytes v = version();
    EXPECT_EQ(ka_eventbroker_parse_version(v.data(), v.size(), &used), 1);
    EXPECT_EQ(used, 9u);
    // Six bytes hold the length and two characters, incomplete but not yet wrong, hence 0 and not
    // -1.
    EXPECT_EQ(ka_eventbroker_parse_version(v.data(), 6, &used), 0);  // cut
    Bytes wrong = v;
    wrong[6] = '1';  // "1.10"
    EXPECT_EQ(ka_eventbroker_parse_version(wrong.data(), wrong.size(), &used), -1);
    Bytes longer = v;
    // The length now says 6 with all 9 bytes at hand; a refusal is expected, not a wait for a
    // tenth byte.
    longer[3] = 6;
    EXPECT_EQ(ka_eventbroker_parse_version(longer.data(), longer.size(), &used), -1);

    struct Case {
        const char* what;
        Bytes bytes;
        int result;
    };
    const std::string full(1024, 'p');  // no terminator in the field
    // The cut at 900 falls inside the path field, before the size is known. A size of 513 is
    // refused although its data is all there. The size 0xFFFFFFF0 plus the 1036 bytes ahead of the
    // data would wrap to 1020 in 32 bits, less than the 1052 bytes given, so a sum made that way
    // would pass the frame as whole.
    const Case cases[] = {
        {"an event", frame("/dev/tvxss/c0d0", 512, 512), 1},
        {"the end of a batch", frame("No more events", 0, 0), 1},
        {"cut in the record", cut(frame("/dev/x", 512, 512), 900), 0},
        {"cut in the data", frame("/dev/x", 512, 100), 0},
        {"more data than a broker sends", frame("/dev/x", 513, 513), -1},
        {"a size far too big", frame("/dev/x", 0xFFFFFFF0u, 16), -1},
        {"an unterminated path", frame(full, 16, 16), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ka_eventbroker_event_t e;
        // With the struct full of 0x55, the zero terminator and the bounded path checked below
        // must come from the parser.
        std::memset(&e, 0x55, sizeof e);
        used = 0;
        EXPECT_EQ(ka_eventbroker_parse_event(c.bytes.data(), c.bytes.size(), &e, &used), c.result);
        if (c.result != 1) continue;
        EXPECT_EQ(used, c.bytes.size());
        EXPECT_LT(std::strlen(e.device_path), sizeof e.device_path);
        EXPECT_EQ(e.terminator, 0);
        EXPECT_EQ(e.lun[7], 3);
        EXPECT_LE(e.data_size, 512u);
        EXPECT_FALSE(ka_eventbroker_timeout_event(&e));
    }
    ka_eventbroker_event_t e;
    const Bytes end = frame("No more events", 0, 0);
    Bytes endWithLun = end;
    // Clears the 3 that frame() puts there, so the end marker is recognised here with all eight
    // LUN bytes zero.
    endWithLun[7] = 0;
    ASSERT_EQ(ka_eventbroker_parse_event(endWithLun.data(), endWithLun.size(), &e, &used), 1);
    EXPECT_TRUE(ka_eventbroker_no_more_events(&e));
    const Bytes event = frame("/dev/tvxss/c0d0", 512, 512);
    ASSERT_EQ(ka_eventbroker_parse_event(event.data(), event.size(), &e, &used), 1);
    EXPECT_FALSE(ka_eventbroker_no_more_events(&e));
    EXPECT_STREQ(e.device_path, "/dev/tvxss/c0d0");
}

// A listening socket at the broker's mapped path; the test plays the broker.
class FakeBroker {
public:
    // Binds but does not listen: each test decides who calls listen() and when. `_server` is a
    // member and so is built before this body runs, which puts it in place before mapPath() is
    // asked for the path.
    FakeBroker() : _server(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard") {
        _path = VRK::sys::mapPath("/tmp/ka_event_broker");
        _fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", _path.c_str());
        // The result is kept for the test to assert, since a fatal gtest assertion cannot stand in
        // a constructor.
        _bound = ::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    // Closing a Unix socket leaves its name in the file system, so the name is removed too. This
    // body runs before `_server` is destroyed.
    ~FakeBroker() {
        ::close(_fd);
        ::unlink(_path.c_str());
    }
    bool bound() const { return _bound; }
    int fd() const { return _fd; }
    const vrksim::TempServer& server() const { return _server; }

private:
    vrksim::TempServer _server;
    std::string _path;
    int _fd = -1;
    bool _bound = false;
};

TEST(EventClient, TimesOutWithTheMarkerAndADisconnectEndsABlockedRead) {
    FakeBroker broker;
    ASSERT_TRUE(broker.bound());
    ASSERT_EQ(::listen(broker.fd(), 5), 0);
    int peer = -1;
    // The broker's side needs its own thread because the register call occupies this one. Joining
    // it before `peer` is used makes the value written there visible here.
    std::thread accepting([&] {
        peer = ::accept(broker.fd(), nullptr, nullptr);
        const Bytes v = version();
        ::send(peer, v.data(), v.size(), MSG_NOSIGNAL);
    });
    const int connection = ka_eventbroker_register_for_events();
    accepting.join();
    ASSERT_GE(connection, 0);

    // A client second now lasts 20 ms, so the wait of 2 below is about 40 ms. Running out of time
    // gives a marker event to be freed, not null.
    kaclient::setSecondMilliseconds(20);
    ka_eventbroker_event_t* e = ka_eventbroker_get_event(connection, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(ka_eventbroker_timeout_event(e));
    EXPECT_FALSE(ka_eventbroker_no_more_events(e));
    ka_eventbroker_free_event(e);

    // A frame sent in two pieces is one event.
    const Bytes f = frame("/dev/tvxss/c0d0", 512, 512);
    ::send(peer, f.data(), 700, MSG_NOSIGNAL);
    // The first 700 bytes end inside the path field and the other 848 follow after 10 ms, well
    // within the 50 short seconds (1000 ms) the read may take.
    std::thread rest([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::send(peer, f.data() + 700, f.size() - 700, MSG_NOSIGNAL);
    });
    e = ka_eventbroker_get_event(connection, 50);
    rest.join();
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->device_path, "/dev/tvxss/c0d0");
    EXPECT_EQ(e->data_size, 512u);
    ka_eventbroker_free_event(e);

    // The shutdown request as the broker reads it.
    ASSERT_EQ(ka_eventbroker_request_server_shutdown(connection), 0);
    // The request is a four-byte length of 9, the eight letters of "shutdown" and a zero: 13
    // bytes. MSG_WAITALL keeps recv() from stopping at a partial read.
    unsigned char request[13] = {};
    ASSERT_EQ(::recv(peer, request, sizeof request, MSG_WAITALL), 13);
    EXPECT_EQ(std::memcmp(request, "\0\0\0\x09shutdown\0", 13), 0);

    // Back to real seconds, so the read below could wait for 30 of them. Its end within 2 seconds
    // of the disconnect is then not a time-out.
    kaclient::setSecondMilliseconds(1000);
    std::atomic<bool> returned{false};
    // A start value that is not null, so the null seen after the join must have been stored by the
    // reader.
    ka_eventbroker_event_t* blocked = reinterpret_cast<ka_eventbroker_event_t*>(1);
    std::thread reader([&] {
        blocked = ka_eventbroker_get_event(connection, 30);
        returned = true;
    });
    // Gives the reader time to enter its read; a disconnect made earlier would not test a blocked
    // one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ka_eventbroker_disconnect(connection), 0);
    reader.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(blocked, nullptr);
    // The connection is gone after the first disconnect: a second one fails, and a read gives null
    // at once.
    EXPECT_EQ(ka_eventbroker_disconnect(connection), -1);
    EXPECT_EQ(ka_eventbroker_get_event(connection, 1), nullptr);
    ::close(peer);
}

TEST(EventClient, RefusesABrokerOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch a child to nobody";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    FakeBroker broker;
    ASSERT_TRUE(broker.bound());
    // The socket is bound by root, but on Linux the peer credentials a client can query are those
    // of the process at listen(), so the child changes user before it listens. The group goes
    // first, because after setuid() the right to change it is lost.
    const pid_t child = ::fork();
    if (child == 0) {
        // The listening side belongs to nobody; it would send the version.
        if (::setgid(gid) != 0 || ::setuid(uid) != 0 || ::listen(broker.fd(), 5) != 0) ::_exit(3);
        for (;;) {
            const int peer = ::accept(broker.fd(), nullptr, nullptr);
            if (peer < 0) ::_exit(4);
            const Bytes v = version();
            (void)!::send(peer, v.data(), v.size(), MSG_NOSIGNAL);
        }
    }
    ASSERT_GT(child, 0);
    int connection = -1, error = 0;
    // Until the child listens, a connect gives ECONNREFUSED and is tried again, for 200 rounds of
    // 10 ms or about 2 seconds. Any other result ends the loop.
    for (int i = 0; i < 200; ++i) {
        connection = ka_eventbroker_register_for_events();
        // Saved at once, since later calls such as kill() may overwrite errno.
        error = errno;
        if (connection >= 0 || error != ECONNREFUSED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_LT(connection, 0);
    EXPECT_EQ(error, EACCES);
}

// Another user listens on the broker's name and never accepts.  Each
// registration fills a place of the backlog (refused: the peer is not of
// our user); once the backlog is full, a blocking connect would wait for as
// long as the squatter lives.  Every registration ends within its second.
TEST(EventClient, ASquatterWhoseBacklogIsFullIsARefusedConnection) {
    if (!vrktest::SocketSquatter::possible()) GTEST_SKIP() << "needs root to switch a child to nobody";
    vrksim::TempServer server(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
    vrktest::SocketSquatter squatter(VRK::sys::mapPath("/tmp/ka_event_broker"),
                                     vrktest::SocketSquatter::Accepts::none);
    ASSERT_TRUE(squatter.listening());
    kaclient::setSecondMilliseconds(200);
    std::vector<int> errors;
    for (int i = 0; i < 5; ++i) {
        // errno belongs to the thread that made the call, so the task returns it together with the
        // connection.
        std::future<std::pair<int, int>> attempt = std::async(std::launch::async, [] {
            const int connection = ka_eventbroker_register_for_events();
            return std::make_pair(connection, errno);
        });
        if (attempt.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "registration " << i << " is held by the squatter";
            // The future of std::async waits for its task when destroyed, so leaving the loop with
            // the squatter still running would hang here.
            squatter.stop();  // which lets it go
            break;
        }
        const std::pair<int, int> result = attempt.get();
        EXPECT_LT(result.first, 0);
        errors.push_back(result.second);
    }
    // Puts the normal length of a second back for tests that run later.
    kaclient::setSecondMilliseconds(1000);
    // Two places of the backlog (1), then a full one, refused each time.
    EXPECT_EQ(errors, (std::vector<int>{EACCES, EACCES, ECONNREFUSED, ECONNREFUSED, ECONNREFUSED}));
}

}  // namespace
