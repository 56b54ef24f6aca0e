// Runs a piece of a test in a forked child process: for what must not touch
// the test process itself (dropping privileges, a mount namespace of its
// own, being killed).  The child's answer comes back through a pipe.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace vrktest {

struct ChildResult {
    bool exited = false;  // false: killed by a signal
    int status = -1;      // exit status, or the signal number
    std::string text;     // what the body returned
};

struct Child {
    pid_t pid = -1;
    int fd = -1;  // read end of the child's answer
};

// The body runs in the child and returns a text (by convention "" when all
// went well, else what went wrong); the child then ends at once, without
// running the test program's exit handlers.  startChild returns at once;
// finishChild waits for the child and collects its answer.
inline Child startChild(const std::function<std::string()>& body) {
    Child child;
    int fds[2];
    if (::pipe(fds) != 0) return child;
    // Nothing buffered may be written twice.
    std::fflush(nullptr);
    child.pid = ::fork();
    if (child.pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return child;
    }
    if (child.pid == 0) {
        ::close(fds[0]);
        std::string text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
        } catch (...) {
            text = "unknown exception";
        }
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            ssize_t n = ::write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    child.fd = fds[0];
    return child;
}

inline ChildResult finishChild(const Child& child) {
    ChildResult result;
    if (child.pid < 0) {
        result.text = "the child process could not be started";
        return result;
    }
    char buf[512];
    ssize_t n;
    while ((n = ::read(child.fd, buf, sizeof buf)) > 0) result.text.append(buf, static_cast<std::size_t>(n));
    ::close(child.fd);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0) {
    }
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return result;
}

inline ChildResult inChild(const std::function<std::string()>& body) { return finishChild(startChild(body)); }

}  // namespace vrktest
