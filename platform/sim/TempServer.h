// Test helper: a simulated server in a fresh temporary directory, made the
// root of the path mapping for the test's lifetime.  Optionally starts as a
// copy of one of the checked-in servers (sim/servers/<name>).
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SimState.h"
#include "SystemPaths.h"

namespace vrksim {

class TempServer {
public:
    explicit TempServer(const std::string& from = "") {
        char tmpl[] = "/tmp/vrk-server-XXXXXX";
        _dir = mkdtemp(tmpl);
        if (!from.empty()) std::filesystem::copy(from, _dir, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(_dir + "/sim");
        VRK::sys::setRoot(_dir);
        clearFaults();
        clearCalls();
    }
    ~TempServer() {
        VRK::sys::setRoot("");
        clearFaults();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    TempServer(const TempServer&) = delete;
    TempServer& operator=(const TempServer&) = delete;

    const std::string& dir() const { return _dir; }
    // Writes a file under the root (directories made as needed).
    void write(const std::string& relative, const std::string& content) const {
        std::filesystem::path p = _dir + "/" + relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void remove(const std::string& relative) const { std::filesystem::remove(_dir + "/" + relative); }

private:
    std::string _dir;
};

// Test helper: the calls recorded up to `limit` (0: none, as in cimhost) for
// the helper's lifetime, the limit before it after.
class CallLimitFor {
public:
    explicit CallLimitFor(std::size_t limit) : _before(callLimit()) { setCallLimit(limit); }
    ~CallLimitFor() { setCallLimit(_before); }
    CallLimitFor(const CallLimitFor&) = delete;
    CallLimitFor& operator=(const CallLimitFor&) = delete;

private:
    std::size_t _before;
};

}  // namespace vrksim
