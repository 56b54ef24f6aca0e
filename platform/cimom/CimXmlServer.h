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
    // What one client can hold, whatever it sends; no byte arriving moves
    // these times.  A connection begins a request (its first line) within
    // `idle` of being accepted or of its last answer, the keep-alive time,
    // and sends the request's headers and body within `request` of its
    // first line; otherwise it is closed.
    std::chrono::milliseconds idle{5000};
    std::chrono::milliseconds request{10000};
    // Connections open at once on each address.  A new one past it closes
    // one that never had a request answered (the oldest), else one kept
    // alive between requests (the longest idle), so a client that opens
    // many and sends nothing cannot keep others out and a client's request
    // is never cut; when every other one is sending a request after an
    // answer or being answered, the new one's request is answered 503.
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
