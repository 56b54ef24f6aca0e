#include "BuiltinServers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace vrksim {
namespace {

// The directory with its links followed, as far as it exists.
fs::path resolved(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    if (ec) p = dir;
    fs::path canonical = fs::weakly_canonical(p, ec);
    p = ec ? p.lexically_normal() : canonical;
    if (!p.has_filename() && p.has_parent_path()) p = p.parent_path();  // "dir/"
    return p;
}

// Whether `p` ends with the components of `suffix`.
bool endsWith(const fs::path& p, const fs::path& suffix) {
    std::vector<fs::path> a(p.begin(), p.end()), b(suffix.begin(), suffix.end());
    if (b.empty() || a.size() < b.size()) return false;
    return std::equal(b.begin(), b.end(), a.end() - static_cast<std::ptrdiff_t>(b.size()));
}

// Whether `p` is a directory of built-in servers.
bool holdsServers(const fs::path& p) {
    static const fs::path source = resolved(VRK_SERVERS_DIR);
    if (p == source || endsWith(p, VRK_INSTALL_SERVERSDIR)) return true;
    std::error_code ec;
    return p.filename() == "servers" && p.parent_path().filename() == "sim" &&
           fs::is_directory(p.parent_path() / "tools", ec);
}

}  // namespace

std::string builtinServerOf(const std::string& dir) {
    const fs::path p = resolved(dir);
    for (fs::path child = p, parent = p.parent_path(); child != parent;
         child = parent, parent = parent.parent_path())
        if (holdsServers(parent)) return child.filename().string();
    return "";
}

bool amongBuiltinServers(const std::string& dir) {
    for (fs::path p = resolved(dir);; p = p.parent_path()) {
        if (holdsServers(p)) return true;
        if (p == p.parent_path()) return false;
    }
}

}  // namespace vrksim
