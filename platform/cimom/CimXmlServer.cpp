#include "CimXmlServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "CimNames.h"
#include "CimXmlOperations.h"
#include "Host.h"
#include "Logger.h"
#include "SystemInfo.h"
#include "UsersFile.h"

namespace vrkcimom::cimxml {

namespace {

const char* const kRealm = "CIM object manager";

struct Answer {
    unsigned status = MHD_HTTP_OK;
    std::string body;
    std::string cimError;   // the CIMError header, "" for none
    bool cim = true;        // a CIM-XML answer (CIMOperation header)
};

// One request in progress on a connection.
struct Exchange {
    std::string body;
    bool tooLarge = false;
    bool answered = false;   // refused before its body arrived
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

    Impl(Host& h, ServerConfig c) : host(h), config(std::move(c)) {}

    // The headers of a CIM operation request against its body.
    Answer carry(MHD_Connection* c, const Exchange& x) {
        auto operation = header(c, "CIMOperation");
        if (!operation || !sameName(*operation, "MethodCall")) {
            log.warn("refused a request without \"CIMOperation: MethodCall\"");
            return refuse(MHD_HTTP_BAD_REQUEST, "unsupported-operation");
        }
        if (auto v = header(c, "CIMProtocolVersion"); v && !supportedProtocolVersion(*v)) {
            log.warn("refused a request of protocol version %s", v->c_str());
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
                     r.method.c_str());
            return refuse(MHD_HTTP_BAD_REQUEST, "header-mismatch");
        }
        Answer a;
        a.body = carryOut(host, r, x.principal, hostName);
        log.info("%s in %s for %s", r.method.c_str(), r.ns.c_str(),
                 x.principal.empty() ? host.defaultPrincipal().c_str() : x.principal.c_str());
        return a;
    }

    // The principal of the request, or false when it may not pass.
    bool authenticate(MHD_Connection* c, Exchange& x) {
        char* password = nullptr;
        char* user = MHD_basic_auth_get_username_password(c, &password);
        std::string name = user ? user : "";
        std::string secret = password ? password : "";
        if (password) {
            std::memset(password, 0, std::strlen(password));
            MHD_free(password);
        }
        if (user) MHD_free(user);
        bool ok = true;
        if (users) {
            ok = !name.empty() && users->check(name, secret);
            if (!ok) log.warn("refused the credentials %s%s", name.empty() ? "(none)" : "of user ", name.c_str());
        }
        std::fill(secret.begin(), secret.end(), '\0');
        x.principal = name;
        return ok;
    }
};

namespace {

MHD_Result queue(MHD_Connection* c, const Answer& a, bool challenge) {
    MHD_Response* r = MHD_create_response_from_buffer(a.body.size(), const_cast<char*>(a.body.data()),
                                                      MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    if (a.cim && (a.status == MHD_HTTP_OK || !a.cimError.empty())) {
        MHD_add_response_header(r, "CIMOperation", "MethodResponse");
        if (a.status == MHD_HTTP_OK) MHD_add_response_header(r, "Content-Type", "application/xml; charset=\"utf-8\"");
    }
    if (!a.cimError.empty()) MHD_add_response_header(r, "CIMError", a.cimError.c_str());
    if (a.status == MHD_HTTP_METHOD_NOT_ALLOWED) MHD_add_response_header(r, "Allow", "POST");
    MHD_Result rc = challenge ? MHD_queue_basic_auth_fail_response(c, kRealm, r) : MHD_queue_response(c, a.status, r);
    MHD_destroy_response(r);
    return rc;
}

MHD_Result onRequest(void* cls, MHD_Connection* c, const char*, const char* method, const char*, const char* upload,
                     size_t* uploadSize, void** state) {
    auto& s = *static_cast<Server::Impl*>(cls);
    auto* x = static_cast<Exchange*>(*state);
    if (!x) {
        x = new Exchange;
        *state = x;
        if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0) {
            x->answered = true;
            // M-POST (the extension framework) is not spoken; other methods are no CIM operation.
            Answer a = refuse(std::strcmp(method, "M-POST") == 0 ? MHD_HTTP_NOT_IMPLEMENTED : MHD_HTTP_METHOD_NOT_ALLOWED, "");
            a.cim = false;
            return queue(c, a, false);
        }
        if (!s.authenticate(c, *x)) {
            x->answered = true;
            Answer a = refuse(MHD_HTTP_UNAUTHORIZED, "");
            a.cim = false;
            return queue(c, a, true);
        }
        if (auto length = header(c, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
            errno = 0;
            char* end = nullptr;
            unsigned long long n = std::strtoull(length->c_str(), &end, 10);
            if (errno || *end || n > s.config.limits.bodyBytes) {
                x->answered = true;
                s.log.warn("refused a request body of %s bytes", length->c_str());
                Answer a = refuse(MHD_HTTP_CONTENT_TOO_LARGE, "");
                a.cim = false;
                return queue(c, a, false);
            }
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
        return queue(c, a, false);
    }
    Answer a;
    try {
        a = s.carry(c, *x);
    } catch (const std::exception& e) {
        s.log.error("a request failed: %s", e.what());
        a = refuse(MHD_HTTP_INTERNAL_SERVER_ERROR, "");
        a.cim = false;
    }
    return queue(c, a, false);
}

void onCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*state);
    *state = nullptr;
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
            throw std::runtime_error("cannot listen on [::1]:" + std::to_string(s.port) + ": " + std::strerror(error));
        }
        s.log.warn("serving 127.0.0.1 alone: cannot listen on [::1]: %s", std::strerror(error));
    }
    for (int fd : {v4, v6}) {
        if (fd < 0) continue;
        unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | (fd == v6 ? MHD_USE_IPv6 : 0);
        MHD_Daemon* d = MHD_start_daemon(
            flags, 0, nullptr, nullptr, &onRequest, &s, MHD_OPTION_LISTEN_SOCKET, fd, MHD_OPTION_THREAD_POOL_SIZE,
            static_cast<unsigned>(s.config.threads ? s.config.threads : 1), MHD_OPTION_NOTIFY_COMPLETED, &onCompleted,
            nullptr, MHD_OPTION_CONNECTION_TIMEOUT, 60u, MHD_OPTION_CONNECTION_LIMIT, 256u, MHD_OPTION_END);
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
    for (MHD_Daemon* d : impl_->daemons) MHD_stop_daemon(d);
    impl_->daemons.clear();
}

}  // namespace vrkcimom::cimxml
