// The installer tests' loopback HTTP(S) server (loopback_server.py), a
// child of the test process for as long as the object lives.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace wztest {

class LoopbackServer {
public:
    // Serves the files of `dir`; the ports are 0 when the server did not start.
    explicit LoopbackServer(const std::string& dir) {
        int out[2];
        if (::pipe(out) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            const std::string script =
                VRK_SOURCE_DIR "/common/Providers/WZInstaller/tests/loopback_server.py";
            ::execlp("python3", "python3", script.c_str(), dir.c_str(), "300", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        auto number = [&](const std::string& key) {
            const std::size_t at = line.find("\"" + key + "\": ");
            return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + key.size() + 4);
        };
        http = number("http");
        https = number("https");
        untrusted = number("untrusted");
        ca = dir + "/ca.pem";
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    int http = 0, https = 0, untrusted = 0;
    std::string ca;

private:
    pid_t _pid = -1;
};

}  // namespace wztest
