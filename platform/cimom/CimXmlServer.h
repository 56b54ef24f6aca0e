// CIM operations over HTTP on the loopback interface: a server that takes
// CIM-XML requests on 127.0.0.1 and ::1 and carries them out on the host.
//
// The principal of a request is the user name of its HTTP Basic
// credentials.  With a users file, a request whose credentials are missing
// or wrong is answered 401 and reaches no provider; without one, any user
// name is taken (no credentials: the host's default principal).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "CimXmlRequest.h"

namespace vrkcimom {
class Host;
}

namespace vrkcimom::cimxml {

struct ServerConfig {
    unsigned port = 5988;        // 0: a free port, the same on both addresses
    std::string usersFile;       // "" for none
    Limits limits;
    unsigned threads = 4;        // requests served at once
};

class Server {
public:
    // Listens at once; throws std::runtime_error when it cannot (the port
    // is taken), ConfigError for a users file it cannot use.
    Server(Host& host, ServerConfig config);
    ~Server();   // stop()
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
