// The event broker over a real socket under a temporary root: the
// protocol, its requests, queues and batches, starting and stopping, the
// socket path, and clients that misbehave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "BrokerTestSupport.h"
#include "LogCapture.h"
#include "SimState.h"
#include "SocketSquatter.h"
#include "SuiteFaults.h"

namespace brokertest {
namespace {

using namespace std::chrono_literals;

TEST(KelvoArrayEventBroker, AClientReadsTheVersionThenBatchesEndingWithNoMoreEvents) {
    auto server = standardServer();
    RunningBroker broker;
    RawClient client;
    ASSERT_TRUE(client.connected());
    const Bytes version = client.read(9);
    EXPECT_EQ(version, (Bytes{0x00, 0x00, 0x00, 0x05, '1', '.', '0', '0', 0x00}));

    queueEvent(1, 2, 3);
    queueEvent(5, 3, 0);
    std::vector<RawClient::Message> events = client.batch();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].path, "/dev/tvxss/c0d0");
    EXPECT_EQ(events[0].lun, Bytes(8, 0));
    ASSERT_EQ(events[0].data.size(), 512u);
    EXPECT_EQ(events[0].data[4], 1);
    EXPECT_EQ(events[0].data[8], 3);
    EXPECT_EQ(events[1].data[4], 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(events[1].data.data() + 74)), "test event");
    // The end of the batch is all zero but for its path.
    queueEvent(6, 0, 0);
    const Bytes frames = client.read(1036 + 512 + 1036);
    ASSERT_EQ(frames.size(), 1036u + 512 + 1036);
    const std::uint8_t* end = frames.data() + 1036 + 512;
    EXPECT_EQ(Bytes(end, end + 8), Bytes(8, 0));
    EXPECT_STREQ(reinterpret_cast<const char*>(end + 8), "No more events");
    EXPECT_EQ(Bytes(end + 8 + 15, end + 1032), Bytes(1032 - 8 - 15, 0));
    EXPECT_EQ(bigEndian(end + 1032), 0u);
}

TEST(KelvoArrayEventBroker, PendingCountsTheQueueAndItsEnd) {
    auto server = standardServer();
    // Events wait in the controller until the client's request wakes the broker.
    kelvoarray::brokerseams::setPollPeriodMilliseconds(60000);
    RunningBroker broker;
    kelvoarray::brokerseams::setPollPeriodMilliseconds(60000);
    RawClient client;
    ASSERT_TRUE(client.readVersion());
    EXPECT_EQ(client.pending(), 0);
    queueEvent(1, 0, 0);
    queueEvent(1, 1, 0);
    EXPECT_EQ(client.pending(), 3);  // two events and the end of the batch
    EXPECT_EQ(client.batch().size(), 2u);
    EXPECT_EQ(client.pending(), 0);
}

// Notify-on-event requests the controller received since the log was cleared.
std::size_t notifies() {
    std::size_t n = 0;
    for (const arraysim::CommandRecord& r : arraysim::commandLog()) n += r.command == "notifyOnEvent";
    return n;
}

// Clears the command log once the broker has gone quiet (its long wait).
void clearOnceQuiet() {
    for (int i = 0; i < 50; ++i) {
        arraysim::clearCommandLog();
        std::this_thread::sleep_for(100ms);
        if (notifies() == 0) return;
    }
}

// Each wake-up polls the controller once; what the client is owed goes out
// in that same pass, not after a second poll.
TEST(KelvoArrayEventBroker, TheVersionAndAReplyGoOutInThePassThatMadeThem) {
    auto server = standardServer();
    kelvoarray::brokerseams::setPollPeriodMilliseconds(60000);
    RunningBroker broker;
    kelvoarray::brokerseams::setPollPeriodMilliseconds(60000);
    clearOnceQuiet();
    RawClient client;
    ASSERT_TRUE(client.readVersion());
    EXPECT_EQ(notifies(), 1u);
    clearOnceQuiet();
    EXPECT_EQ(client.pending(), 0);
    EXPECT_EQ(notifies(), 1u);
    // With events queued the answer counts them, and they follow it.
    queueEvent(1, 0, 0);
    EXPECT_EQ(client.pending(), 2);
    EXPECT_EQ(client.batch().size(), 1u);
}

TEST(KelvoArrayEventBroker, LongAndUnknownRequestsAreReadAndIgnored) {
    auto server = standardServer();
    RunningBroker broker(0);
    RawClient client;
    ASSERT_TRUE(client.readVersion());
    Bytes longRequest = {0, 0, 0x13, 0x88};  // 5000 bytes
    longRequest.resize(4 + 5000, 'x');
    ASSERT_TRUE(client.send(longRequest));
    ASSERT_TRUE(client.request("hello"));
    EXPECT_EQ(client.pending(), 0);  // the only answer
    EXPECT_TRUE(client.read(1, 200ms).empty());
    // "shutdown" without the permission is ignored as well.
    ASSERT_TRUE(client.request("shutdown"));
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(broker.done());
    EXPECT_EQ(client.pending(), 0);
}

TEST(KelvoArrayEventBroker, ShutdownWithThePermissionStopsTheBrokerAndRemovesThePath) {
    auto server = standardServer();
    RunningBroker broker(1);
    RawClient client;
    ASSERT_TRUE(client.readVersion());
    ASSERT_TRUE(client.request("shutdown"));
    for (int i = 0; i < 200 && !broker.done(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(broker.done());
    EXPECT_EQ(broker.result(), 0);
    struct stat st;
    EXPECT_NE(::lstat(socketPath().c_str(), &st), 0);
    EXPECT_TRUE(client.read(1, 200ms).empty());  // closed
}

TEST(KelvoArrayEventBroker, ALaterClientGetsOnlyTheEventsAfterItConnected) {
    auto server = standardServer();
    RunningBroker broker;
    RawClient first;
    ASSERT_TRUE(first.readVersion());
    queueEvent(1, 0, 1);
    ASSERT_EQ(first.batch().size(), 1u);
    RawClient second;
    ASSERT_TRUE(second.readVersion());
    queueEvent(1, 0, 2);
    queueEvent(1, 0, 3);
    for (RawClient* c : {&first, &second}) {
        std::vector<RawClient::Message> events;
        while (events.size() < 2) {
            std::vector<RawClient::Message> more = c->batch();
            if (more.empty()) break;
            events.insert(events.end(), more.begin(), more.end());
        }
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].data[8], 2);
        EXPECT_EQ(events[1].data[8], 3);
    }
}

int failingAccept(int, sockaddr*, socklen_t*, int) {
    errno = EMFILE;
    return -1;
}

TEST(KelvoArrayEventBroker, AFailedAcceptLeavesTheBrokerListening) {
    auto server = standardServer();
    RunningBroker broker;
    kelvoarray::brokerseams::setAccept(failingAccept);
    {
        RawClient refused;
        ASSERT_TRUE(refused.connected());  // queued in the backlog
        EXPECT_TRUE(refused.read(9, 200ms).empty());
    }
    kelvoarray::brokerseams::setAccept(nullptr);
    RawClient client;
    EXPECT_TRUE(client.readVersion());
}

TEST(KelvoArrayEventBroker, StartStopStartAndASecondBroker) {
    auto server = standardServer();
    {
        RunningBroker first;
        RawClient client;
        ASSERT_TRUE(client.readVersion());
        // A second broker finds the first answering.
        Logger logger("test");
        EXPECT_EQ(ka_eventbroker_start(logger, 0), -1);
        EXPECT_EQ(errno, EADDRINUSE);
        EXPECT_EQ(client.pending(), 0);  // the first goes on
        first.stop();
        EXPECT_EQ(first.result(), 0);
    }
    RunningBroker again;
    RawClient client;
    EXPECT_TRUE(client.readVersion());
}

// What a test puts at the socket name before the broker starts.
struct Squat {
    const char* what;
    enum Kind { File, StaleSocket, ListeningSocket, FullSocket } kind;
    bool ofNobody;  // chowned to nobody (needs root)
    bool held;      // the broker must leave it and try again
};

sockaddr_un socketAddress() {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", socketPath().c_str());
    return a;
}

// Makes the squat; the descriptors it keeps open come back.
std::vector<int> squat(vrksim::TempServer& server, Squat::Kind kind) {
    std::vector<int> open;
    if (kind == Squat::File) {
        server.write("tmp/ka_event_broker", "not a socket");
        return open;
    }
    const sockaddr_un a = socketAddress();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    if (kind == Squat::StaleSocket) {
        ::close(fd);
        return open;
    }
    // A backlog of 0 takes one connection; a second attempt finds it full.
    // A listener that is not full keeps room for every probe of the test:
    // one that fills up accepts nothing, and the name is taken from it.
    EXPECT_EQ(::listen(fd, kind == Squat::FullSocket ? 0 : 64), 0);
    open.push_back(fd);
    if (kind == Squat::FullSocket) {
        for (int i = 0; i < 2; ++i) {
            const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<const sockaddr*>(&a), sizeof a);
            open.push_back(c);
        }
    }
    return open;
}

std::size_t errorsLogged(const LogCapture& log, const std::string& needle) {
    std::size_t n = 0;
    for (const LogLine& line : log.lines())
        n += line.level == Logger::Level::Error && line.text.find(needle) != std::string::npos;
    return n;
}

// Whatever holds the name is left as it is: the broker logs an error, reports
// a fault and tries again, with a growing pause, until the name is free.
// Only a socket nobody accepts on is taken over (a stale one, or one whose
// backlog stays full): ours, or as root anyone's.
TEST(KelvoArrayEventBroker, TheSocketNameIsTakenOverOnlyFromAStaleSocket) {
    const passwd* nobody = ::getpwnam("nobody");
    const bool root = ::geteuid() == 0 && nobody;
    const Squat cases[] = {
        {"a stale socket of ours", Squat::StaleSocket, false, false},
        {"a stale socket of nobody", Squat::StaleSocket, true, false},
        {"a file of ours", Squat::File, false, true},
        {"a file of nobody", Squat::File, true, true},
        {"a socket of nobody with a listener", Squat::ListeningSocket, true, true},
        {"a socket of ours whose backlog is full", Squat::FullSocket, false, false},
        {"a socket of nobody whose backlog is full", Squat::FullSocket, true, false},
    };
    kelvoarray::brokerseams::setSocketRetryMilliseconds(50, 200);
    kelvoarray::brokerseams::setConnectPatienceMilliseconds(100);
    for (const Squat& c : cases) {
        const std::string what = c.what;
        if (c.ofNobody && !root) continue;  // a name of another user needs a chown
        auto server = standardServer();
        LogCapture log;
        const std::size_t faultsBefore = VRK::sys::faultsReported();
        std::vector<int> open = squat(*server, c.kind);
        if (c.ofNobody) {
            ASSERT_EQ(::lchown(socketPath().c_str(), nobody->pw_uid, nobody->pw_gid), 0) << what;
        }
        struct stat before;
        ASSERT_EQ(::lstat(socketPath().c_str(), &before), 0) << what;

        RunningBroker broker(1, false);
        if (!c.held) {
            EXPECT_TRUE(broker.waitListening()) << what;
            struct stat st;
            ASSERT_EQ(::lstat(socketPath().c_str(), &st), 0) << what;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << what;  // owner only
            EXPECT_EQ(st.st_uid, ::geteuid()) << what;
            EXPECT_EQ(errorsLogged(log, "cannot listen on"), 0u) << what << log.dump();
            EXPECT_EQ(VRK::sys::faultsReported(), faultsBefore) << what;
            const std::string removal =
                c.kind == Squat::FullSocket
                    ? "removed a socket on which nothing accepts (its backlog stays full) of user"
                    : "removed a stale socket of user";
            EXPECT_EQ(log.contains(removal), c.ofNobody || c.kind == Squat::FullSocket) << what << log.dump();
            for (int fd : open) ::close(fd);
            continue;
        }
        for (int i = 0; i < 500 && errorsLogged(log, "trying again in 200 ms") < 2; ++i)
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(broker.done()) << what;
        // Every attempt is an error and a fault; the pause doubles up to its longest.
        const std::size_t errors = errorsLogged(log, "cannot listen on");
        EXPECT_GE(errors, 4u) << what << log.dump();
        EXPECT_GE(VRK::sys::faultsReported() - faultsBefore, errors - 1) << what;
        for (const char* pause :
             {"trying again in 50 ms", "trying again in 100 ms", "trying again in 200 ms"})
            EXPECT_GT(errorsLogged(log, pause), 0u) << what << ": " << pause;
        const std::string owner = "user " + std::to_string(c.ofNobody ? nobody->pw_uid : ::geteuid());
        EXPECT_GT(errorsLogged(log, owner), 0u) << what << log.dump();
        EXPECT_NE(VRK::sys::latestFault().find("no array controller event reaches the data layer"),
                  std::string::npos);
        struct stat now;
        ASSERT_EQ(::lstat(socketPath().c_str(), &now), 0) << what;
        EXPECT_EQ(now.st_ino, before.st_ino) << what;
        EXPECT_EQ(now.st_uid, before.st_uid) << what;

        // Once the holder lets go (the operator removes a file), the next attempt takes the name.
        for (int fd : open) ::close(fd);
        if (c.kind == Squat::File) ::unlink(socketPath().c_str());
        EXPECT_TRUE(broker.waitListening()) << what;
        EXPECT_TRUE(log.contains("failed attempts")) << what;
        broker.stop();
        EXPECT_EQ(broker.result(), 0) << what;
    }
    kelvoarray::brokerseams::setSocketRetryMilliseconds(1000, 60000);
    kelvoarray::brokerseams::setConnectPatienceMilliseconds(1000);
}

// A squatter of another user listening on the name holds it while it
// accepts: the broker reports it at every attempt and waits.  One that never
// accepts fills its backlog with the broker's own probes; a probe then finds
// nothing accepting within its patience, and the broker (root) takes the
// name.  No probe ever waits on the squatter.
TEST(KelvoArrayEventBroker, ASquatterOfAnotherUserHoldsTheNameOnlyWhileItAccepts) {
    if (!vrktest::SocketSquatter::possible()) GTEST_SKIP() << "needs root to switch a child to nobody";
    using Accepts = vrktest::SocketSquatter::Accepts;
    kelvoarray::brokerseams::setSocketRetryMilliseconds(20, 20);
    kelvoarray::brokerseams::setConnectPatienceMilliseconds(100);
    for (const Accepts accepts : {Accepts::every, Accepts::none}) {
        const bool accepting = accepts == Accepts::every;
        SCOPED_TRACE(accepting ? "accepting" : "never accepting");
        auto server = standardServer();
        LogCapture log;
        vrktest::SocketSquatter squatter(socketPath(), accepts);
        ASSERT_TRUE(squatter.listening());
        const std::string user = "user " + std::to_string(squatter.uid());
        RunningBroker broker(1, false);
        if (accepting) {
            const std::string held =
                "a socket of " + user + " holds the name and a process of " + user + " accepts on it";
            for (int i = 0; i < 500 && errorsLogged(log, held) < 5; ++i) std::this_thread::sleep_for(10ms);
            EXPECT_GE(errorsLogged(log, held), 5u) << log.dump();
            EXPECT_FALSE(broker.done());
            struct stat st;
            ASSERT_EQ(::lstat(socketPath().c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, squatter.uid());
        } else {
            EXPECT_TRUE(log.waitFor(
                "removed a socket on which nothing accepts (its backlog stays full) of " + user, 10s))
                << log.dump();
            EXPECT_TRUE(broker.waitListening());
        }
        broker.stop();
    }
    kelvoarray::brokerseams::setSocketRetryMilliseconds(1000, 60000);
    kelvoarray::brokerseams::setConnectPatienceMilliseconds(1000);
}

TEST(KelvoArrayEventBroker, AStopEndsTheWaitForAHeldName) {
    auto server = standardServer();
    kelvoarray::brokerseams::setSocketRetryMilliseconds(60000, 60000);
    server->write("tmp/ka_event_broker", "not a socket");
    LogCapture log;
    RunningBroker broker(1, false);
    ASSERT_TRUE(log.waitFor("trying again in 60000 ms", 5s));
    const auto start = std::chrono::steady_clock::now();
    broker.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(broker.result(), -1);
    std::ifstream file(socketPath());
    std::string text;
    std::getline(file, text);
    EXPECT_EQ(text, "not a socket");
    kelvoarray::brokerseams::setSocketRetryMilliseconds(1000, 60000);
}

TEST(KelvoArrayEventBroker, APathTooLongForASocketAddressIsRefused) {
    vrksim::TempServer server;
    const std::string deep = server.dir() + "/d/" + std::string(100, 'x');
    std::filesystem::create_directories(deep);
    std::filesystem::copy(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard", deep,
                          std::filesystem::copy_options::recursive);
    VRK::sys::setRoot(deep);
    Logger logger("test");
    EXPECT_EQ(ka_eventbroker_start(logger, 0), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);
    VRK::sys::setRoot(server.dir());
}

// In a child switched to nobody: connect, read whatever comes, send
// "shutdown"; exits 0 when not a byte arrived.
int asNobody(const std::string& path) {
    // Looked up before the fork: the child of a process with threads keeps
    // to calls that take no lock.
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return 3;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.c_str(), std::min(path.size(), sizeof a.sun_path - 1));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ::_exit(0);  // refused at the door
        const unsigned char request[13] = {0, 0, 0, 9, 's', 'h', 'u', 't', 'd', 'o', 'w', 'n', 0};
        ::send(fd, request, sizeof request, MSG_NOSIGNAL);
        pollfd p{fd, POLLIN, 0};
        char byte;
        if (::poll(&p, 1, 2000) > 0 && ::recv(fd, &byte, 1, 0) > 0) ::_exit(1);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KelvoArrayEventBroker, APeerOfAnotherUserIsRefusedBeforeAnyByte) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch a child to nobody";
    auto server = standardServer();
    ::chmod(server->dir().c_str(), 0755);
    ::chmod((server->dir() + "/tmp").c_str(), 0777);
    RunningBroker broker;
    EXPECT_EQ(asNobody(socketPath()), 0);  // the socket's mode keeps it out
    ::chmod(socketPath().c_str(), 0666);   // and with the door open, the credential check
    EXPECT_EQ(asNobody(socketPath()), 0);
    EXPECT_FALSE(broker.done());
    RawClient client;
    EXPECT_TRUE(client.readVersion());
}

TEST(KelvoArrayEventBroker, StalledClientsAreDroppedAndDoNotHoldUpTheOthers) {
    auto server = standardServer();
    kelvoarray::brokerseams::setClientTimeoutMilliseconds(300);
    RunningBroker broker;
    RawClient good;
    ASSERT_TRUE(good.readVersion());
    // Twenty events to a client alone take what this machine and build
    // take for them (a sanitizer build on a loaded machine, many times a
    // plain one): the rounds beside stalled clients are held to that.
    const auto roundOf20 = [&good](int round) {
        for (int i = 0; i < 20; ++i) queueEvent(1, round, i);
        const auto start = std::chrono::steady_clock::now();
        std::size_t got = 0;
        while (got < 20) {
            std::vector<RawClient::Message> events = good.batch(2s);
            if (events.empty()) break;
            got += events.size();
        }
        EXPECT_EQ(got, 20u) << "round " << round;
        return std::chrono::steady_clock::now() - start;
    };
    const auto alone = roundOf20(0);
    // A client held up for the stalled clients' 300 ms at each event would
    // take six seconds a round.
    const auto limit = 1s + 3 * alone;
    RawClient halfRequest;
    ASSERT_TRUE(halfRequest.readVersion());
    ASSERT_TRUE(halfRequest.send({0, 0}));  // two bytes of a request, then nothing
    RawClient deaf;
    ASSERT_TRUE(deaf.readVersion());  // and then never reads again
    // Enough events to fill the deaf client's socket.
    for (int round = 1; round <= 20; ++round) {
        const auto took = roundOf20(round);
        if (HasFailure()) return;
        EXPECT_LT(took, limit) << "round " << round;
    }
    // Both stalled clients are gone: their ends read the end of the stream.
    EXPECT_TRUE(halfRequest.closedByBroker(2s));
    EXPECT_TRUE(deaf.closedByBroker(2s));
    kelvoarray::brokerseams::setClientTimeoutMilliseconds(30000);
}

TEST(KelvoArrayEventBroker, APeerThatClosesDoesNotKillTheProcess) {
    auto server = standardServer();
    RunningBroker broker;
    {
        RawClient leaving;
        ASSERT_TRUE(leaving.readVersion());
        ::shutdown(leaving.fd(), SHUT_RD);
    }
    for (int i = 0; i < 5; ++i) queueEvent(1, 0, i);
    RawClient client;
    ASSERT_TRUE(client.readVersion());
    queueEvent(1, 1, 1);
    EXPECT_FALSE(client.batch().empty());
    EXPECT_FALSE(broker.done());
}

TEST(KelvoArrayEventBroker, EveryQueueIsCapped) {
    auto server = standardServer();
    kelvoarray::brokerseams::setClientQueueLimit(3);
    kelvoarray::brokerseams::setPollPeriodMilliseconds(60000);
    RunningBroker broker;
    kelvoarray::brokerseams::setPollPeriodMilliseconds(60000);
    RawClient client;
    ASSERT_TRUE(client.readVersion());
    for (int i = 0; i < 6; ++i) queueEvent(1, 0, i);
    EXPECT_EQ(client.pending(), 4);  // three events kept, the others dropped
    EXPECT_EQ(client.batch().size(), 3u);
    kelvoarray::brokerseams::setClientQueueLimit(1024);
}

TEST(KelvoArrayEventBroker, DuplicatedEventsOwnTheirData) {
    unsigned char data[512] = {1, 2, 3};
    event_data_buffer_t event{};
    std::snprintf(event.controller.device_path, sizeof event.controller.device_path, "%s", "/dev/tvxss/c0d0");
    event.data = data;
    event.size = sizeof data;
    event.next = &event;
    event_data_buffer_t* copy = duplicate_event_buffer(&event);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->data, data);
    EXPECT_EQ(copy->data[2], 3);
    EXPECT_EQ(copy->next, nullptr);
    EXPECT_STREQ(copy->controller.device_path, "/dev/tvxss/c0d0");
    free_event_data_buffer(copy);
    EXPECT_EQ(duplicate_event_buffer(nullptr), nullptr);
}

}  // namespace
}  // namespace brokertest
