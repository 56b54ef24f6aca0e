// What a client can do to the server with its connections and its HTTP
// framing, below the CIM operations: framing the server refuses at once,
// and connections that send nothing, or a byte now and then, which must
// neither keep other clients out nor stay open for long.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "CimXmlFixture.h"

using namespace vrkcimom;
using namespace cimxmltest;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A plain TCP connection to the server on 127.0.0.1 or ::1; -1 when it
// cannot be made.  `receiveBuffer` (bytes, 0 for the system's) bounds what
// the client's side holds of what the server sends.
int connectTo(int family, unsigned port, int receiveBuffer = 0) {
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    int rc;
    if (family == AF_INET6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_loopback;
        a.sin6_port = htons(static_cast<std::uint16_t>(port));
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// What the server sends until what came is `enough`, it closes the
// connection, or `limit` passes.
std::string readUntil(int fd, std::chrono::milliseconds limit,
                      const std::function<bool(const std::string&)>& enough) {
    std::string out;
    const auto end = Clock::now() + limit;
    while (!enough(out)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

std::string readUntilClosed(int fd, std::chrono::milliseconds limit) {
    return readUntil(fd, limit, [](const std::string&) { return false; });
}

// One answer of a kept-alive connection, whole (its Content-Length).
std::string readAnswer(int fd, std::chrono::milliseconds limit) {
    return readUntil(fd, limit, [](const std::string& got) {
        const std::size_t head = got.find("\r\n\r\n");
        if (head == std::string::npos) return false;
        const std::size_t at = got.find("Content-Length: ");
        return got.size() >= head + 4 + (at < head ? std::stoul(got.substr(at + 16)) : 0);
    });
}

// Whether the server has closed the connection within `limit` (it reads
// as the end of the stream, or a reset).
bool closedWithin(int fd, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buf[256];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return true;
    }
}

// A whole GetInstance of e1 (or another call of `method` in root/qzx) as it
// goes on the wire, with `extra` header lines (each ending in CRLF) and the
// given Content-Length lines.
std::string rawRequest(const std::string& extra, const std::string& lengths = "",
                       const std::string& method = "GetInstance", const std::string& body = getE1()) {
    std::string head =
        "POST /cimom HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/xml; charset=\"utf-8\"\r\n"
        "CIMOperation: MethodCall\r\nCIMMethod: " +
        method + "\r\nCIMObject: root/qzx\r\n";
    head += lengths.empty() ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : lengths;
    return head + extra + "\r\n" + body;
}

long statusOf(const std::string& answer) {
    if (answer.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::strtol(answer.c_str() + 9, nullptr, 10);
}

struct Socket {
    int fd;
    explicit Socket(int f) : fd(f) {}
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
    Socket(Socket&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Socket(const Socket&) = delete;
};

}  // namespace

TEST_F(CimXml, BodyFramingItCannotTrustIsRefusedAtOnce) {
    serve();
    const std::string length = "Content-Length: " + std::to_string(getE1().size()) + "\r\n";
    // An unknown encoding names no length: the body is sent whole, and the
    // server must not wait for more of it.
    const std::string gzipped =
        "POST /cimom HTTP/1.1\r\nHost: localhost\r\nCIMOperation: MethodCall\r\n"
        "CIMMethod: GetInstance\r\nCIMObject: root/qzx\r\nTransfer-Encoding: gzip\r\n\r\n" +
        getE1();
    const struct {
        const char* what;
        std::string request;
        long status;
    } cases[] = {
        {"one Content-Length", rawRequest("Connection: close\r\n"), 200},
        {"the same Content-Length twice", rawRequest("Connection: close\r\n", length + length), 200},
        {"two different Content-Length headers", rawRequest("", length + "Content-Length: 5\r\n"), 400},
        {"a Content-Length that is no number", rawRequest("", "Content-Length: 12abc\r\n"), 400},
        {"an unknown Transfer-Encoding", gzipped, 501},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Socket s(connectTo(AF_INET, server->port()));
        ASSERT_GE(s.fd, 0);
        ASSERT_TRUE(sendAll(s.fd, c.request));
        const auto start = Clock::now();
        std::string answer = readUntilClosed(s.fd, 3s);
        EXPECT_EQ(statusOf(answer), c.status) << answer.substr(0, 200);
        EXPECT_LT(Clock::now() - start, 2s) << "answered only when a timeout ran out";
    }
}

TEST_F(CimXml, SilentAndTricklingConnectionsKeepNoClientOutAndAreClosedOnTime) {
    // 300 connections per address, as the attack opened them, and a few
    // more trickling a byte now and then.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < 2000) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    cimxml::ServerConfig config;
    config.idle = 400ms;
    config.request = 800ms;
    serve(config);
    std::vector<int> families = {AF_INET};
    {
        Socket probe(connectTo(AF_INET6, server->port()));
        if (server->servesIPv6() && probe.fd >= 0) families.push_back(AF_INET6);
    }
    std::vector<Socket> silent;
    for (int family : families)
        for (int i = 0; i < 300; ++i) {
            int fd = connectTo(family, server->port());
            if (fd >= 0) silent.emplace_back(fd);
        }
    EXPECT_GE(silent.size(), 300u * families.size() - 10);
    std::atomic<bool> stop{false};
    std::vector<std::thread> tricklers;
    std::atomic<int> trickled{0};
    for (int family : families)
        tricklers.emplace_back([&, family] {
            std::vector<Socket> slow;
            for (int i = 0; i < 20; ++i) slow.emplace_back(connectTo(family, server->port()));
            const std::string request = rawRequest("");
            for (std::size_t at = 0; !stop && at < request.size(); ++at) {
                for (Socket& s : slow)
                    if (s.fd >= 0 && ::send(s.fd, &request[at], 1, MSG_NOSIGNAL) == 1) ++trickled;
                std::this_thread::sleep_for(100ms);
            }
        });

    // A new client on each address is served at once, again and again.
    for (int round = 0; round < 3; ++round)
        for (int family : families) {
            SCOPED_TRACE(family == AF_INET ? "127.0.0.1" : "::1");
            Socket s(connectTo(family, server->port()));
            ASSERT_GE(s.fd, 0);
            const auto start = Clock::now();
            ASSERT_TRUE(sendAll(s.fd, rawRequest("Connection: close\r\n")));
            std::string answer = readUntilClosed(s.fd, 5s);
            EXPECT_EQ(statusOf(answer), 200) << answer.substr(0, 200);
            EXPECT_LT(Clock::now() - start, 3s);
        }

    // Every silent connection is gone after the idle time, whatever room
    // was made; the trickling ones after the request time, though a byte
    // arrived every 100 ms.
    std::size_t open = 0;
    for (Socket& s : silent)
        if (!closedWithin(s.fd, 2s)) ++open;
    EXPECT_EQ(open, 0u) << "silent connections still open";
    stop = true;
    for (auto& t : tricklers) t.join();
    EXPECT_GT(trickled.load(), 0);
}

TEST_F(CimXml, DeadlinesAreNotMovedByProgressAndSpareARequestBeingAnswered) {
    cimxml::ServerConfig config;
    config.idle = 300ms;
    config.request = 600ms;
    serve(config);
    const std::string request = rawRequest("");

    // One byte every 100 ms, from the first byte or after the first line:
    // closed at the idle or the request time, not when the bytes end.
    const std::size_t firstLine = request.find("\r\n") + 2;
    const struct {
        const char* what;
        std::size_t sentAtOnce;
        std::chrono::milliseconds earliest, latest;
    } trickles[] = {{"the first line", 0, 200ms, 1000ms}, {"headers and body", firstLine, 500ms, 1500ms}};
    for (const auto& t : trickles) {
        SCOPED_TRACE(t.what);
        Socket s(connectTo(AF_INET, server->port()));
        ASSERT_GE(s.fd, 0);
        const auto start = Clock::now();
        ASSERT_TRUE(sendAll(s.fd, request.substr(0, t.sentAtOnce)));
        bool closed = false;
        for (std::size_t at = t.sentAtOnce; at < request.size() && !closed; ++at) {
            if (::send(s.fd, &request[at], 1, MSG_NOSIGNAL) != 1) break;
            closed = closedWithin(s.fd, 100ms);
        }
        if (!closed) closed = closedWithin(s.fd, 1s);
        EXPECT_TRUE(closed);
        EXPECT_LT(Clock::now() - start, t.latest);
        EXPECT_GT(Clock::now() - start, t.earliest);
    }
    // A kept-alive connection that asks nothing more: closed after the idle time.
    {
        Socket s(connectTo(AF_INET, server->port()));
        ASSERT_TRUE(sendAll(s.fd, request));
        std::string answer;
        while (answer.find("</CIM>") == std::string::npos) {
            std::string more = readUntilClosed(s.fd, 200ms);
            if (more.empty()) break;
            answer += more;
        }
        EXPECT_EQ(statusOf(answer), 200);
        EXPECT_TRUE(closedWithin(s.fd, 1s));
    }
    // A request whose provider takes longer than both is answered.
    vrksim::setFault("host.dispatch.delay[root/qzx:VRKTest_Element]",
                     vrksim::Fault{vrksim::Fault::Mode::Always, 0, -1, 0, nlohmann::json{{"delayMs", 1500}}});
    Socket s(connectTo(AF_INET, server->port()));
    ASSERT_TRUE(sendAll(s.fd, rawRequest("Connection: close\r\n")));
    EXPECT_EQ(statusOf(readUntilClosed(s.fd, 5s)), 200);
}

// A flood of new connections makes the ones that never had a request
// answered give way, never a client's kept-alive connection: none of its
// requests is cut, whether it is idle, sending or being answered.
TEST_F(CimXml, AFloodOfNewConnectionsCutsNoRequestOfAKeptAliveClient) {
    cimxml::ServerConfig config;
    config.connections = 16;
    serve(config);
    // A client whose first request has been answered (until then it is as
    // new as any connection of the flood).
    Socket kept(connectTo(AF_INET, server->port()));
    ASSERT_GE(kept.fd, 0);
    const std::string request = rawRequest("");
    ASSERT_TRUE(sendAll(kept.fd, request));
    ASSERT_EQ(statusOf(readAnswer(kept.fd, 5s)), 200);
    std::atomic<bool> stop{false};
    std::atomic<int> opened{0};
    std::thread flood([&] {
        while (!stop) {
            std::vector<Socket> burst;
            for (int i = 0; i < 48 && !stop; ++i) {
                burst.emplace_back(connectTo(AF_INET, server->port()));
                ++opened;
            }
            std::this_thread::sleep_for(5ms);
        }
    });
    // Requests one after another while the flood opens thousands.
    int answered = 0;
    bool cut = false;
    const auto end = Clock::now() + 20s;
    while ((answered < 300 || opened < 3000) && Clock::now() < end) {
        if (!sendAll(kept.fd, request) || statusOf(readAnswer(kept.fd, 5s)) != 200) {
            cut = true;
            break;
        }
        ++answered;
    }
    stop = true;
    flood.join();
    EXPECT_FALSE(cut) << "the kept-alive connection was cut after " << answered << " answers, "
                      << opened.load() << " connections of the flood";
    EXPECT_GE(opened.load(), 3000);
}

// With every other connection being answered, none can make way: a new
// connection's request is answered 503 at once, and served again once an
// answer has gone out.
TEST_F(CimXml, WhenEveryConnectionIsBeingAnsweredANewOneGets503) {
    cimxml::ServerConfig config;
    config.connections = 2;
    serve(config);
    vrksim::setFault("host.dispatch.delay[root/qzx:VRKTest_Element]",
                     vrksim::Fault{vrksim::Fault::Mode::Always, 0, -1, 0, nlohmann::json{{"delayMs", 1500}}});
    // Each is being answered before the next connects, so the next is
    // taken by a server thread that is free.
    std::vector<Socket> busy;
    for (std::size_t i = 0; i < 2; ++i) {
        busy.emplace_back(connectTo(AF_INET, server->port()));
        ASSERT_TRUE(sendAll(busy.back().fd, rawRequest("Connection: close\r\n")));
        const auto limit = Clock::now() + 3s;
        while (host->recorder().byOp("getInstance").size() < i + 1 && Clock::now() < limit)
            std::this_thread::sleep_for(10ms);
        ASSERT_EQ(host->recorder().byOp("getInstance").size(), i + 1);
    }
    {
        Socket late(connectTo(AF_INET, server->port()));
        ASSERT_GE(late.fd, 0);
        const auto start = Clock::now();
        ASSERT_TRUE(sendAll(late.fd, rawRequest("")));
        std::string answer = readUntilClosed(late.fd, 3s);
        EXPECT_EQ(statusOf(answer), 503) << answer.substr(0, 200);
        EXPECT_NE(answer.find("Retry-After: 1\r\n"), std::string::npos) << answer.substr(0, 200);
        EXPECT_LT(Clock::now() - start, 900ms) << "the new connection waited for an answer of another";
    }
    for (Socket& b : busy) EXPECT_EQ(statusOf(readUntilClosed(b.fd, 5s)), 200);
    vrksim::clearFaults();
    Socket after(connectTo(AF_INET, server->port()));
    ASSERT_TRUE(sendAll(after.fd, rawRequest("Connection: close\r\n")));
    EXPECT_EQ(statusOf(readUntilClosed(after.fd, 5s)), 200);
}

namespace {

// An enumeration of every element, as it goes on the wire: with
// testplugin.count at 8,000 its answer is 7 MB, more than the sockets'
// buffers hold, so the server is sending it for as long as the client
// takes to read it.
std::string rawEnumeration() {
    return rawRequest("", "", "EnumerateInstances",
                      intrinsic("EnumerateInstances", "root/qzx",
                                param("ClassName", "<CLASSNAME NAME=\"VRKTest_Element\"/>")));
}
constexpr int kLargeCount = 8000;
// What a slow reader's side of the connection holds.
constexpr int kSmallBuffer = 4096;

// Reads `bytes` at a time, one read every `pause`, until the server closes
// the connection (seen at once, whatever is still to be read here) or
// `limit` passes; true when it closed it.
bool readSlowly(int fd, std::size_t bytes, std::chrono::milliseconds pause, std::chrono::milliseconds limit,
                const std::atomic<bool>* stop = nullptr) {
    const auto end = Clock::now() + limit;
    std::vector<char> buf(bytes);
    while (Clock::now() < end && !(stop && *stop)) {
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        if (::poll(&p, 1, static_cast<int>(pause.count())) > 0) {
            if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) return true;
            if (::recv(fd, buf.data(), buf.size(), 0) <= 0) return true;
            std::this_thread::sleep_for(pause);
        }
    }
    return false;
}

}  // namespace

// Clients that had a request answered and then hold their connections:
// pipelining the next request and reading its answer a few bytes at a
// time, or trickling the next request's headers.  With every place so
// held, a new client is still served at once, again and again: the
// connection held the longest makes way.
TEST_F(CimXml, ConnectionsHeldAfterAnAnswerKeepNoNewClientOut) {
    cimxml::ServerConfig config;
    config.connections = 4;
    serve(config);
    vrksim::set("testplugin.count", kLargeCount);
    const std::string first = rawRequest(""), next = rawEnumeration();
    const std::size_t firstLine = next.find("\r\n") + 2;
    const struct {
        const char* what;
        bool slowReader;
    } holds[] = {{"reading the next answer a few bytes at a time", true},
                 {"trickling the next request's headers", false}};
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.what);
        std::atomic<bool> stop{false};
        std::atomic<unsigned> holding{0};
        std::vector<std::thread> holders;
        for (unsigned i = 0; i < config.connections; ++i)
            holders.emplace_back([&] {
                // Until it holds a place (another holder, new as well, may
                // take its place before its first answer).
                for (int attempt = 0; attempt < 20 && !stop; ++attempt) {
                    Socket s(connectTo(AF_INET, server->port(), hold.slowReader ? kSmallBuffer : 0));
                    if (s.fd < 0 || !sendAll(s.fd, first) || statusOf(readAnswer(s.fd, 5s)) != 200) {
                        std::this_thread::sleep_for(50ms);
                        continue;
                    }
                    if (hold.slowReader) {
                        // Holding once the answer has begun to come.
                        if (!sendAll(s.fd, next) ||
                            readUntil(s.fd, 60s, [](const std::string& got) { return !got.empty(); }).empty())
                            continue;
                        ++holding;
                        readSlowly(s.fd, 16, 20ms, 60s, &stop);
                    } else {
                        if (!sendAll(s.fd, next.substr(0, firstLine))) continue;
                        ++holding;
                        for (std::size_t at = firstLine; !stop && at < next.size(); ++at)
                            if (::send(s.fd, &next[at], 1, MSG_NOSIGNAL) != 1 || closedWithin(s.fd, 100ms))
                                break;
                    }
                    return;
                }
            });
        const auto limit = Clock::now() + 60s;
        while (holding < config.connections && Clock::now() < limit) std::this_thread::sleep_for(10ms);
        EXPECT_EQ(holding.load(), config.connections);
        // Each new client takes a place someone holds.
        int served = 0, refused = 0;
        for (unsigned i = 0; i < 2 * config.connections; ++i) {
            Socket s(connectTo(AF_INET, server->port()));
            ASSERT_GE(s.fd, 0);
            const auto start = Clock::now();
            ASSERT_TRUE(sendAll(s.fd, rawRequest("Connection: close\r\n")));
            const long status = statusOf(readUntilClosed(s.fd, 5s));
            served += status == 200;
            refused += status == 503;
            EXPECT_LT(Clock::now() - start, 3s);
        }
        EXPECT_EQ(served, static_cast<int>(2 * config.connections)) << refused << " answered 503";
        stop = true;
        for (auto& t : holders) t.join();
    }
}

// Taking an answer has a deadline for the whole answer, which no byte
// taken moves, and one connection holds its place for a bounded time
// however many requests it keeps alive: the answer given past that time
// is its last.
TEST_F(CimXml, AnAnswerIsTakenInTimeAndAConnectionIsHeldOnlySoLong) {
    cimxml::ServerConfig config;
    config.answer = 500ms;
    config.hold = 1000ms;
    serve(config);
    {
        SCOPED_TRACE("a reader of 16 bytes every 20 ms");
        vrksim::set("testplugin.count", kLargeCount);
        Socket s(connectTo(AF_INET, server->port(), kSmallBuffer));
        ASSERT_GE(s.fd, 0);
        ASSERT_TRUE(sendAll(s.fd, rawEnumeration()));
        ASSERT_FALSE(readUntil(s.fd, 60s, [](const std::string& got) { return !got.empty(); }).empty());
        const auto start = Clock::now();
        EXPECT_TRUE(readSlowly(s.fd, 16, 20ms, 5s)) << "the slow reader was never closed";
        EXPECT_GT(Clock::now() - start, 300ms);
        EXPECT_LT(Clock::now() - start, 2s);
        vrksim::set("testplugin.count", 3);
    }
    {
        SCOPED_TRACE("requests one after another on one connection");
        const auto start = Clock::now();
        Socket s(connectTo(AF_INET, server->port()));
        ASSERT_GE(s.fd, 0);
        int answers = 0;
        std::string answer;
        while (Clock::now() - start < 5s) {
            ASSERT_TRUE(sendAll(s.fd, rawRequest("")));
            answer = readAnswer(s.fd, 5s);
            ASSERT_EQ(statusOf(answer), 200) << "after " << answers << " answers";
            ++answers;
            if (answer.find("\r\nConnection: close\r\n") != std::string::npos) break;
        }
        const auto last = Clock::now() - start;
        EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos)
            << "still kept alive after " << answers << " answers";
        EXPECT_GE(last, config.hold);
        EXPECT_LT(last, config.hold + 1s);
        EXPECT_GT(answers, 1);
        EXPECT_TRUE(closedWithin(s.fd, 1s));
    }
}
