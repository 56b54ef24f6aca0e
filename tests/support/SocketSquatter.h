// A process of another user ("nobody") that listens on a UNIX-domain socket
// name, as any local user can in a shared directory: accepting every
// connection and closing it at once, or accepting none, so that its backlog
// fills and stays full.  The name is bound here and handed to nobody (the
// socket file and the listener both are nobody's); making one needs root,
// which a test checks with possible() and skips without.
#pragma once

#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vrktest {

class SocketSquatter {
public:
    enum class Accepts { every, none };

    static bool possible() { return ::geteuid() == 0 && ::getpwnam("nobody") != nullptr; }

    // Listens at `path` with `backlog` (a backlog of 1 is full after two
    // connections) until the object goes; the socket file stays.
    SocketSquatter(const std::string& path, Accepts accepts, int backlog = 1) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) return;
        _uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        int ready[2];
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::lchown(path.c_str(), _uid, gid) != 0 || ::pipe(ready) != 0) {
            if (fd >= 0) ::close(fd);
            return;
        }
        _pid = ::fork();
        if (_pid == 0) {
            // Only calls that take no lock: the test has threads.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::setgid(gid) != 0 || ::setuid(_uid) != 0 || ::listen(fd, backlog) != 0) ::_exit(3);
            (void)!::write(ready[1], "r", 1);
            for (;;) {
                if (accepts == Accepts::none) {
                    ::pause();
                    continue;
                }
                const int peer = ::accept(fd, nullptr, nullptr);
                if (peer >= 0) ::close(peer);
            }
        }
        ::close(fd);
        ::close(ready[1]);
        char c = 0;
        _listening = _pid > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~SocketSquatter() { stop(); }
    // Ends the listener now: a connect it holds is refused.
    void stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    SocketSquatter(const SocketSquatter&) = delete;
    SocketSquatter& operator=(const SocketSquatter&) = delete;

    bool listening() const { return _listening; }
    uid_t uid() const { return _uid; }

private:
    pid_t _pid = -1;
    uid_t _uid = 0;
    bool _listening = false;
};

}  // namespace vrktest
