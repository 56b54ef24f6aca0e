#include "CimXmlServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BasicCredentials.h"
#include "CimNames.h"
#include "CimXmlOperations.h"
#include "Host.h"
#include "Logger.h"
#include "SystemInfo.h"
#include "UsersFile.h"
#include "Utf8Text.h"

namespace vrkcimom::cimxml {

namespace {

const char* const kRealm = "CIM object manager";

struct Answer {
    unsigned status = MHD_HTTP_OK;
    std::string body;
    std::string cimError;  // the CIMError header, "" for none
    bool cim = true;       // a CIM-XML answer (CIMOperation header)
};

// One request in progress on a connection.
struct Exchange {
    std::string body;
    bool tooLarge = false;
    bool answered = false;  // refused before its body arrived
    bool carried = false;   // carried out (a CIM operation's answer, not a refusal)
    std::string principal;
};

int listenOn(int family, unsigned port, int& error) {
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    int rc;
    if (family == AF_INET6) {
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_loopback;
        a.sin6_port = htons(static_cast<std::uint16_t>(port));
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (rc != 0 || ::listen(fd, 64) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

unsigned boundPort(int fd) {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
}

std::optional<std::string> header(MHD_Connection* c, const char* name) {
    const char* v = MHD_lookup_connection_value(c, MHD_HEADER_KIND, name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string unescaped(std::string text) {
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    std::size_t n = MHD_http_unescape(buf.data());
    return std::string(buf.data(), n);
}

Answer refuse(unsigned status, const std::string& cimError) {
    Answer a;
    a.status = status;
    a.cimError = cimError;
    return a;
}

// Every value of one request header (a header may be given more than once).
std::vector<std::string> headerValues(MHD_Connection* c, const char* name) {
    struct Found {
        const char* name;
        std::vector<std::string> values;
    } found{name, {}};
    MHD_get_connection_values(
        c, MHD_HEADER_KIND,
        [](void* cls, MHD_ValueKind, const char* key, const char* value) {
            auto* f = static_cast<Found*>(cls);
            if (key && strcasecmp(key, f->name) == 0) f->values.emplace_back(value ? value : "");
            return MHD_YES;
        },
        &found);
    return found.values;
}

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

using Clock = std::chrono::steady_clock;

// Where a connection is between requests, as the deadlines see it.
enum class Phase {
    Idle,       // accepted, or answered: waiting for a request's first line
    Receiving,  // a request's first line is in, its headers and body are coming
    Answering,  // the request is being carried out (no deadline runs)
    Sending     // the answer is going out
};

struct Tracked {
    int fd = -1;
    unsigned listener = 0;
    Phase phase = Phase::Idle;
    Clock::time_point accepted;
    Clock::time_point since;  // of the phase
    bool served = false;      // a request of it has been answered
    bool refused = false;     // no room was made for it: its request gets 503
    bool closing = false;     // shut down, not yet gone
};

// Which connection makes way for a new one, first: one that never had a
// request answered and is not taking an answer (the oldest first), then one
// kept alive between requests (the longest idle first), last one sending
// its next request or taking an answer (the one accepted first: it has held
// its place the longest).  A request being carried out, which a server
// thread is on, is never cut.
enum class Way { First, Then, Last, Never };

Way makesWay(const Tracked& t) {
    if (t.phase == Phase::Answering) return Way::Never;
    if (!t.served && (t.phase == Phase::Idle || t.phase == Phase::Receiving)) return Way::First;
    if (t.served && t.phase == Phase::Idle) return Way::Then;
    return Way::Last;
}

// Whether `a` makes way before `b`, both making way as `w`.
bool before(Way w, const Tracked& a, const Tracked& b) {
    return w == Way::Then ? a.since < b.since : a.accepted < b.accepted;
}

const char* whyMadeWay(Way w) {
    switch (w) {
        case Way::First:
            return "one that had no request answered, to make room for a new one";
        case Way::Then:
            return "the longest idle one, to make room for a new one";
        default:
            return "the one held the longest (sending a request after an answer, or taking an answer), to make room for a new one";
    }
}

}  // namespace

struct Server::Impl {
    Host& host;
    ServerConfig config;
    std::optional<UsersFile> users;
    std::vector<MHD_Daemon*> daemons;
    unsigned port = 0;
    bool ipv6 = false;
    std::string hostName = VRK::sys::getHostName();
    Logger log{"cimxml"};

    // The connections of both addresses, for the deadlines and the room
    // kept for new clients.
    struct Listener {
        Impl* server;
        unsigned index;
    };
    std::array<Listener, 2> listeners{{{this, 0}, {this, 1}}};
    std::mutex connectionsMutex;
    std::condition_variable reaperWake;
    bool reaperStop = false;
    std::unordered_map<MHD_Connection*, Tracked> connections;
    std::thread reaper;

    Impl(Host& h, ServerConfig c) : host(h), config(std::move(c)) {}
    ~Impl() { stopReaper(); }

    // Shuts the socket down: its daemon sees the end of the stream and
    // closes the connection (the socket stays the daemon's to close).
    // Under connectionsMutex, while the daemon still has the connection.
    void shutDown(Tracked& t, const char* why) {
        if (t.closing) return;
        t.closing = true;
        if (t.phase == Phase::Sending) {
            // Ends the connection with a reset that drops the rest of the
            // answer: the daemon's next send fails after the shutdown and it
            // closes the socket, which a zero linger turns into a reset.
            // Without it the system would still send the whole answer, as
            // slowly as the client takes it.
            const linger reset{1, 0};
            ::setsockopt(t.fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        ::shutdown(t.fd, SHUT_RDWR);
        log.info("closed a connection: %s", why);
    }

    // Room for connection `c` among those of its address: true when they
    // are within the limit, or another has made way.  Under connectionsMutex.
    bool makeRoom(MHD_Connection* c, const Tracked& t) {
        unsigned open = 0;
        Tracked* way = nullptr;
        for (auto& [other, o] : connections) {
            if (o.listener != t.listener || o.closing) continue;
            ++open;
            const Way w = makesWay(o);
            if (other == c || w == Way::Never) continue;
            if (!way || w < makesWay(*way) || (w == makesWay(*way) && before(w, o, *way))) way = &o;
        }
        if (open <= config.connections) return true;
        if (!way) return false;
        shutDown(*way, whyMadeWay(makesWay(*way)));
        return true;
    }

    void started(unsigned listener, MHD_Connection* c) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (!info) return;
        std::lock_guard<std::mutex> lock(connectionsMutex);
        Tracked& t = connections[c];
        t.fd = info->connect_fd;
        t.listener = listener;
        t.accepted = t.since = Clock::now();
        t.refused = !makeRoom(c, t);
    }

    // Whether the request that connection `c` begins may be carried out:
    // false when no room was made for it at its start and none can be now
    // (every other connection is being answered).
    bool admitted(MHD_Connection* c) {
        std::lock_guard<std::mutex> lock(connectionsMutex);
        auto it = connections.find(c);
        if (it == connections.end() || !it->second.refused) return true;
        it->second.refused = !makeRoom(c, it->second);
        return !it->second.refused;
    }

    // A request of `c` has ended; `answered` when it was carried out and
    // its answer went out whole.
    void completed(MHD_Connection* c, bool answered) {
        std::lock_guard<std::mutex> lock(connectionsMutex);
        auto it = connections.find(c);
        if (it == connections.end()) return;
        it->second.phase = Phase::Idle;
        it->second.since = Clock::now();
        it->second.served = it->second.served || answered;
    }

    void moved(MHD_Connection* c, Phase p) {
        std::lock_guard<std::mutex> lock(connectionsMutex);
        auto it = connections.find(c);
        if (it == connections.end()) return;
        it->second.phase = p;
        it->second.since = Clock::now();
    }

    // The answer of `c` is ready to go out; true when it is the
    // connection's last, the connection having held its place `hold`.
    bool sending(MHD_Connection* c) {
        std::lock_guard<std::mutex> lock(connectionsMutex);
        auto it = connections.find(c);
        if (it == connections.end()) return false;
        it->second.phase = Phase::Sending;
        it->second.since = Clock::now();
        return it->second.since - it->second.accepted >= config.hold;
    }

    void ended(MHD_Connection* c) {
        std::lock_guard<std::mutex> lock(connectionsMutex);
        connections.erase(c);
    }

    // Closes the connections past their deadline, a few times a second.
    void reap() {
        const auto tick = std::clamp(std::min({config.idle, config.request, config.answer}) / 5,
                                     std::chrono::milliseconds(10), std::chrono::milliseconds(250));
        std::unique_lock<std::mutex> lock(connectionsMutex);
        while (!reaperWake.wait_for(lock, tick, [&] { return reaperStop; })) {
            const Clock::time_point now = Clock::now();
            for (auto& [c, t] : connections) {
                if (t.phase == Phase::Idle && now - t.since > config.idle)
                    shutDown(t, "no request began in time");
                if (t.phase == Phase::Receiving && now - t.since > config.request)
                    shutDown(t, "the request did not arrive in time");
                if (t.phase == Phase::Sending && now - t.since > config.answer)
                    shutDown(t, "the answer was not taken in time");
            }
        }
    }

    void stopReaper() {
        {
            std::lock_guard<std::mutex> lock(connectionsMutex);
            reaperStop = true;
        }
        reaperWake.notify_all();
        if (reaper.joinable()) reaper.join();
    }

    // The headers of a CIM operation request against its body.
    Answer carry(MHD_Connection* c, const Exchange& x) {
        auto operation = header(c, "CIMOperation");
        if (!operation || !sameName(*operation, "MethodCall")) {
            log.warn("refused a request without \"CIMOperation: MethodCall\"");
            return refuse(MHD_HTTP_BAD_REQUEST, "unsupported-operation");
        }
        if (auto v = header(c, "CIMProtocolVersion"); v && !supportedProtocolVersion(*v)) {
            log.warn("refused a request of protocol version %s", shownText(*v).c_str());
            return refuse(MHD_HTTP_NOT_IMPLEMENTED, "unsupported-protocol-version");
        }
        Request r;
        try {
            r = decodeRequest(x.body, config.limits);
        } catch (const ProtocolError& e) {
            log.warn("refused a request: %s", e.what());
            return refuse(static_cast<unsigned>(e.httpStatus()), e.cimError());
        }
        auto method = header(c, "CIMMethod");
        auto object = header(c, "CIMObject");
        bool matches = method && sameName(unescaped(*method), r.method) && object;
        if (matches) {
            // CIMObject names the namespace of an intrinsic call, the
            // object (NAMESPACE:PATH) of an extrinsic one.
            std::string o = unescaped(*object);
            std::string ns = r.intrinsic ? o : o.substr(0, o.find(':'));
            while (!ns.empty() && ns.front() == '/') ns.erase(0, 1);
            matches = sameName(ns, r.ns);
        }
        if (!matches) {
            log.warn("refused a %s request whose CIMMethod or CIMObject header does not match its body",
                     shownText(r.method).c_str());
            return refuse(MHD_HTTP_BAD_REQUEST, "header-mismatch");
        }
        Answer a;
        a.body = carryOut(host, r, x.principal, hostName);
        log.info("%s in %s for %s", shownText(r.method).c_str(), shownText(r.ns).c_str(),
                 shownUserName(x.principal).c_str());
        return a;
    }

    // Sets the principal of the request; false when it may not pass.
    bool authenticate(MHD_Connection* c, Exchange& x) {
        ParsedCredentials got = parseAuthorization(
            MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION));
        if (got.kind == CredentialsKind::None) {
            if (users) {
                log.warn("refused the credentials (none)");
                return false;
            }
            x.principal = kAnonymousPrincipal;
            return true;
        }
        if (!users) {
            log.warn(
                "refused the credentials of a request: without a users file (--users) none can be checked");
            return false;
        }
        if (got.kind == CredentialsKind::Unusable) {
            log.warn("refused the credentials of a request: not HTTP Basic user:password");
            return false;
        }
        if (!users->check(got.basic->user, got.basic->password)) {
            log.warn("refused the credentials of user %s", shownUserName(got.basic->user).c_str());
            return false;
        }
        x.principal = got.basic->user;
        return true;
    }

    // The framing of the request's body, before any of it is read: an
    // answer when it is refused.
    std::optional<Answer> checkFraming(MHD_Connection* c) {
        auto plain = [](unsigned status) {
            Answer a = refuse(status, "");
            a.cim = false;
            return a;
        };
        std::vector<std::string> encodings = headerValues(c, MHD_HTTP_HEADER_TRANSFER_ENCODING);
        for (const std::string& e : encodings)
            if (strcasecmp(trimmed(e).c_str(), "chunked") != 0) {
                log.warn("refused a request body in transfer encoding %s", shownUserName(e).c_str());
                return plain(MHD_HTTP_NOT_IMPLEMENTED);
            }
        std::vector<std::string> lengths = headerValues(c, MHD_HTTP_HEADER_CONTENT_LENGTH);
        for (std::string& l : lengths) l = trimmed(l);
        for (const std::string& l : lengths) {
            if (l != lengths.front()) {
                log.warn("refused a request with two different Content-Length headers");
                return plain(MHD_HTTP_BAD_REQUEST);
            }
        }
        if (!lengths.empty()) {
            const std::string& length = lengths.front();
            errno = 0;
            char* end = nullptr;
            unsigned long long n = std::strtoull(length.c_str(), &end, 10);
            if (length.empty() || !std::isdigit(static_cast<unsigned char>(length[0])) || errno || *end) {
                log.warn("refused a request whose Content-Length is not a number");
                return plain(MHD_HTTP_BAD_REQUEST);
            }
            if (n > config.limits.bodyBytes) {
                log.warn("refused a request body of %llu bytes", n);
                return plain(MHD_HTTP_CONTENT_TOO_LARGE);
            }
        }
        return std::nullopt;
    }
};

namespace {

// `last`: the connection closes after this answer.
MHD_Result queue(MHD_Connection* c, const Answer& a, bool challenge, bool last = false) {
    MHD_Response* r = MHD_create_response_from_buffer(a.body.size(), const_cast<char*>(a.body.data()),
                                                      MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    if (a.cim && (a.status == MHD_HTTP_OK || !a.cimError.empty())) {
        MHD_add_response_header(r, "CIMOperation", "MethodResponse");
        if (a.status == MHD_HTTP_OK)
            MHD_add_response_header(r, "Content-Type", "application/xml; charset=\"utf-8\"");
    }
    if (!a.cimError.empty()) MHD_add_response_header(r, "CIMError", a.cimError.c_str());
    if (a.status == MHD_HTTP_METHOD_NOT_ALLOWED) MHD_add_response_header(r, "Allow", "POST");
    if (a.status == MHD_HTTP_SERVICE_UNAVAILABLE) MHD_add_response_header(r, "Retry-After", "1");
    if (last) MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
    MHD_Result rc =
        challenge ? MHD_queue_basic_auth_fail_response(c, kRealm, r) : MHD_queue_response(c, a.status, r);
    MHD_destroy_response(r);
    return rc;
}

// An answer given before the request's body is read; the daemon closes
// the connection after it.
MHD_Result answerAtOnce(Server::Impl& s, MHD_Connection* c, Exchange& x, const Answer& a, bool challenge) {
    x.answered = true;
    s.sending(c);
    return queue(c, a, challenge);
}

MHD_Result onRequest(void* cls, MHD_Connection* c, const char*, const char* method, const char*,
                     const char* upload, size_t* uploadSize, void** state) {
    auto& s = *static_cast<Server::Impl*>(cls);
    auto* x = static_cast<Exchange*>(*state);
    if (!x) {
        x = new Exchange;
        *state = x;
        if (!s.admitted(c)) {
            s.log.warn("answered 503: every other connection is being answered");
            Answer a = refuse(MHD_HTTP_SERVICE_UNAVAILABLE, "");
            a.cim = false;
            return answerAtOnce(s, c, *x, a, false);
        }
        if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0) {
            // M-POST (the extension framework) is not spoken; other methods are no CIM operation.
            Answer a = refuse(
                std::strcmp(method, "M-POST") == 0 ? MHD_HTTP_NOT_IMPLEMENTED : MHD_HTTP_METHOD_NOT_ALLOWED,
                "");
            a.cim = false;
            return answerAtOnce(s, c, *x, a, false);
        }
        if (auto refused = s.checkFraming(c)) return answerAtOnce(s, c, *x, *refused, false);
        if (!s.authenticate(c, *x)) {
            Answer a = refuse(MHD_HTTP_UNAUTHORIZED, "");
            a.cim = false;
            return answerAtOnce(s, c, *x, a, true);
        }
        return MHD_YES;
    }
    if (*uploadSize > 0) {
        if (!x->answered && !x->tooLarge) {
            if (x->body.size() + *uploadSize > s.config.limits.bodyBytes) {
                x->tooLarge = true;
                x->body.clear();
                x->body.shrink_to_fit();
            } else {
                x->body.append(upload, *uploadSize);
            }
        }
        *uploadSize = 0;
        return MHD_YES;
    }
    if (x->answered) return MHD_YES;
    if (x->tooLarge) {
        s.log.warn("refused a request body over %zu bytes", s.config.limits.bodyBytes);
        Answer a = refuse(MHD_HTTP_CONTENT_TOO_LARGE, "");
        a.cim = false;
        return queue(c, a, false, s.sending(c));
    }
    s.moved(c, Phase::Answering);
    x->carried = true;
    Answer a;
    try {
        a = s.carry(c, *x);
    } catch (const std::exception& e) {
        s.log.error("a request failed: %s", e.what());
        a = refuse(MHD_HTTP_INTERNAL_SERVER_ERROR, "");
        a.cim = false;
    }
    return queue(c, a, false, s.sending(c));
}

// The first line of a request has arrived.
void* onRequestLine(void* cls, const char*, MHD_Connection* c) {
    static_cast<Server::Impl*>(cls)->moved(c, Phase::Receiving);
    return nullptr;
}

void onCompleted(void* cls, MHD_Connection* c, void** state, MHD_RequestTerminationCode code) {
    auto* x = static_cast<Exchange*>(*state);
    const bool served = x && x->carried && code == MHD_REQUEST_TERMINATED_COMPLETED_OK;
    delete x;
    *state = nullptr;
    static_cast<Server::Impl*>(cls)->completed(c, served);
}

void onConnection(void* cls, MHD_Connection* c, void**, MHD_ConnectionNotificationCode code) {
    auto* l = static_cast<Server::Impl::Listener*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED)
        l->server->started(l->index, c);
    else
        l->server->ended(c);
}

}  // namespace

Server::Server(Host& host, ServerConfig config) : impl_(new Impl(host, std::move(config))) {
    Impl& s = *impl_;
    if (!s.config.usersFile.empty()) s.users = UsersFile::load(s.config.usersFile);
    // Both loopback addresses on one port: a free port of 127.0.0.1 is
    // tried on ::1 as well, and another taken when it is busy there.
    int v4 = -1, v6 = -1, error = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        v4 = listenOn(AF_INET, s.config.port, error);
        if (v4 < 0)
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(s.config.port) + ": " +
                                     std::strerror(error));
        s.port = boundPort(v4);
        v6 = listenOn(AF_INET6, s.port, error);
        if (v6 >= 0 || error != EADDRINUSE || s.config.port != 0) break;
        ::close(v4);
        v4 = -1;
    }
    if (v6 < 0) {
        if (error == EADDRINUSE) {
            ::close(v4);
            throw std::runtime_error("cannot listen on [::1]:" + std::to_string(s.port) + ": " +
                                     std::strerror(error));
        }
        s.log.warn("serving 127.0.0.1 alone: cannot listen on [::1]: %s", std::strerror(error));
    }
    s.reaper = std::thread([&s] { s.reap(); });
    // The daemon's own limit stays above the server's, so the server's
    // room-making always gets to run.  The deadlines are the reaper's; the
    // daemon's activity timeout (no byte moving for 30 s) stands behind them.
    const unsigned limit = s.config.connections + 64;
    const unsigned stalled = 30;
    for (int fd : {v4, v6}) {
        if (fd < 0) continue;
        unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | (fd == v6 ? MHD_USE_IPv6 : 0);
        Impl::Listener* listener = &s.listeners[fd == v6 ? 1 : 0];
        MHD_Daemon* d = MHD_start_daemon(
            flags, 0, nullptr, nullptr, &onRequest, &s, MHD_OPTION_LISTEN_SOCKET, fd,
            MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(s.config.threads ? s.config.threads : 1),
            MHD_OPTION_NOTIFY_COMPLETED, &onCompleted, &s, MHD_OPTION_NOTIFY_CONNECTION, &onConnection,
            listener, MHD_OPTION_URI_LOG_CALLBACK, &onRequestLine, &s, MHD_OPTION_CONNECTION_TIMEOUT, stalled,
            MHD_OPTION_CONNECTION_LIMIT, limit, MHD_OPTION_END);
        if (!d) {
            ::close(fd);
            stop();
            throw std::runtime_error("cannot start serving on port " + std::to_string(s.port));
        }
        s.daemons.push_back(d);
    }
    s.ipv6 = v6 >= 0;
}

Server::~Server() { stop(); }

unsigned Server::port() const { return impl_->port; }
bool Server::servesIPv6() const { return impl_->ipv6; }

void Server::stop() {
    impl_->stopReaper();
    for (MHD_Daemon* d : impl_->daemons) MHD_stop_daemon(d);
    impl_->daemons.clear();
}

}  // namespace vrkcimom::cimxml
