// Working copies of the built-in simulated servers.  A run never writes to a
// checked-in server: `cimhost init DIR [SERVER]` makes a copy to use in
// place, and a run without --root works on a fresh temporary copy.
#pragma once

#include <string>
#include <vector>

namespace vrkcimom {

// The directory holding the built-in servers: <prefix>/share/vrk/servers
// next to the installed program, else the source tree's sim/servers.
std::string builtinServersDir();

// The names of the built-in servers, in name order.
std::vector<std::string> builtinServers();

// Copies built-in server `server` into `dir` (created; must be absent or
// empty, and not among the built-in servers).  Throws std::runtime_error
// with the reason.
void makeWorkingCopy(const std::string& dir, const std::string& server = "standard");

// A temporary working copy, removed again when the object goes.
class TemporaryServer {
public:
    explicit TemporaryServer(const std::string& server = "standard");
    ~TemporaryServer();
    TemporaryServer(const TemporaryServer&) = delete;
    TemporaryServer& operator=(const TemporaryServer&) = delete;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace vrkcimom
