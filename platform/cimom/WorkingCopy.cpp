/*
 * Finds the built-in servers and copies one of them into a directory a run may write to.
 * makeWorkingCopy checks the name, the source and the target in that order, so a refused request
 * creates nothing. TemporaryServer makes a fresh directory, fills it through makeWorkingCopy and
 * owns it until its destructor removes it.
 */
#include "WorkingCopy.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "BuiltinServers.h"
#include "Utf8Text.h"

namespace fs = std::filesystem;

namespace vrkcimom {

std::string builtinServersDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = (exe.parent_path() / VRK_INSTALLED_SERVERS).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return VRK_SERVERS_DIR;
}

std::vector<std::string> builtinServers() {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec, a directory that cannot be opened gives an empty list instead of an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(builtinServersDir(), ec))
        if (e.is_directory(ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void makeWorkingCopy(const std::string& dir, const std::string& server) {
    // The server name picks a directory below the built-in servers; it may
    // not climb out of it.
    if (server.empty() || server.find('/') != std::string::npos || server == "." || server == "..")
        throw std::runtime_error("bad server name \"" + shownText(server) + "\"");
    fs::path source = fs::path(builtinServersDir()) / server;
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        std::string names;
        for (const std::string& n : builtinServers()) names += (names.empty() ? "" : ", ") + n;
        throw std::runtime_error("no built-in server \"" + shownText(server) +
                                 "\" (the built-in servers: " + names + ")");
    }
    // A copy there would be taken for a built-in server, and never written.
    if (vrksim::amongBuiltinServers(dir))
        throw std::runtime_error(shownText(dir) +
                                 " lies among the built-in servers; make the working copy elsewhere");
    fs::path target(dir);
    if (fs::exists(target, ec)) {
        if (!fs::is_directory(target, ec) || !fs::is_empty(target, ec))
            throw std::runtime_error(shownText(dir) + " exists and is not an empty directory");
    } else if (!fs::create_directories(target, ec) || ec) {
        throw std::runtime_error("cannot create " + shownText(dir) + ": " + ec.message());
    }
    // Symbolic links are copied as links, not followed.
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec)
        throw std::runtime_error("cannot copy " + source.string() + " to " + shownText(dir) + ": " +
                                 ec.message());
}

TemporaryServer::TemporaryServer(const std::string& server) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/cimhost.XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, NUL-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary directory in " + pattern);
    root_ = buf.data();
    try {
        makeWorkingCopy(root_, server);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the directory is
        // removed here. The ec form keeps a failed removal from replacing the exception that is
        // passed on.
        std::error_code ec;
        fs::remove_all(root_, ec);
        throw;
    }
}

TemporaryServer::~TemporaryServer() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

}  // namespace vrkcimom
