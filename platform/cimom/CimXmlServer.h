// CIM operations over HTTP on the loopback interface: a server that takes
// CIM-XML requests on 127.0.0.1 and ::1 and carries them out on the host.
//
// The principal of a request is the user name of its HTTP Basic
// credentials.  With a users file, a request whose credentials are missing
// or wrong is answered 401 and reaches no provider.  Without one, no
// credentials can be checked: a request that brings some is answered 401,
// and one without runs as kAnonymousPrincipal, which is granted nothing and
// may only read (every change and every method answers 2, access denied).
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "CimXmlRequest.h"

namespace vrkcimom {
class Host;
}

namespace vrkcimom::cimxml {

struct ServerConfig {
    unsigned port = 5988;   // 0: a free port, the same on both addresses
    std::string usersFile;  // "" for none
    Limits limits;
    unsigned threads = 4;  // requests served at once, per address
    // What one client can hold, whatever it sends or reads; no byte
    // arriving or taken moves these times.  A connection begins a request
    // (its first line) within `idle` of being accepted or of its last
    // answer, the keep-alive time, sends the request's headers and body
    // within `request` of its first line, and takes each answer whole
    // within `answer` of its being ready; otherwise it is closed.  An answer
    // ready `hold` or more after the connection was accepted is its last
    // (Connection: close), so one connection holds its place for about that
    // long at most, however many requests it keeps alive.
    std::chrono::milliseconds idle{5000};
    std::chrono::milliseconds request{10000};
    std::chrono::milliseconds answer{10000};
    std::chrono::milliseconds hold{60000};
    // Connections open at once on each address.  A new one past it closes
    // one that never had a request answered and is not taking an answer
    // (the oldest), else one kept alive between requests (the longest
    // idle), else one sending its next request or taking an answer (the one
    // held the longest), so that no set of clients, silent, trickling or
    // slow to read, keeps a new one out.  A request being carried out is
    // never cut: when every other connection's is, the new one's request is
    // answered 503.
    unsigned connections = 200;
};

class Server {
public:
    // Listens at once; throws std::runtime_error when it cannot (the port
    // is taken), ConfigError for a users file it cannot use.
    Server(Host& host, ServerConfig config);
    ~Server();  // stop()
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    unsigned port() const;
    // Whether ::1 is served as well as 127.0.0.1 (a machine without IPv6
    // has 127.0.0.1 alone).
    bool servesIPv6() const;
    // Finishes the requests in progress and closes the sockets.  Idempotent.
    void stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vrkcimom::cimxml
