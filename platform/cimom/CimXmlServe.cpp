#include "CimXmlServe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "CimXmlServer.h"
#include "Host.h"
#include "IndicationExport.h"

namespace {

int g_stopPipe[2] = {-1, -1};

extern "C" void onStopSignal(int) {
    const char byte = 1;
    int saved = errno;
    if (::write(g_stopPipe[1], &byte, 1) < 0) {
    }
    errno = saved;
}

}  // namespace

extern "C" int vrkcimxml_serve(vrkcimom::Host* host, const vrkcimom::cimxml::ServeOptions* options,
                               std::string* error) {
    using namespace vrkcimom::cimxml;
    if (::pipe2(g_stopPipe, O_CLOEXEC) != 0) {
        *error = "cannot make a pipe";
        return 1;
    }
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    struct sigaction oldInt {
    }, oldTerm{};
    ::sigaction(SIGINT, &stop, &oldInt);
    ::sigaction(SIGTERM, &stop, &oldTerm);
    int rc = 0;
    try {
        ServerConfig config;
        config.port = options->port;
        config.usersFile = options->usersFile;
        IndicationExporter exporter(*host);
        Server server(*host, config);
        std::cout << "serving CIM-XML on http://127.0.0.1:" << server.port();
        if (server.servesIPv6()) std::cout << " and http://[::1]:" << server.port();
        std::cout << std::endl;
        for (;;) {
            pollfd p{g_stopPipe[0], POLLIN, 0};
            if (::poll(&p, 1, -1) > 0) break;
            if (errno != EINTR) break;
        }
        server.stop();
    } catch (const std::exception& e) {
        *error = e.what();
        rc = 1;
    }
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGTERM, &oldTerm, nullptr);
    ::close(g_stopPipe[0]);
    ::close(g_stopPipe[1]);
    return rc;
}
