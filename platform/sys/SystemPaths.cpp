/*
 * Keeps a process-wide root behind one mutex and joins it in front of the paths callers ask for.
 * An installed root wins over the environment, which is otherwise read afresh on each call.
 */
#include "SystemPaths.h"

#include <cstdlib>
#include <mutex>

namespace VRK {
namespace sys {
namespace {

std::mutex& rootMutex() {
    static std::mutex m;
    return m;
}
bool& rootOverridden() {
    static bool b = false;
    return b;
}
std::string& rootOverride() {
    static std::string s;
    return s;
}

}  // namespace

std::string root() {
#if VRK_SIMULATOR
    std::lock_guard<std::mutex> lock(rootMutex());
    if (rootOverridden()) return rootOverride();
    const char* env = std::getenv("VRK_ROOT");
    std::string r = env ? env : "";
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
#else
    return "";
#endif
}

void setRoot(const std::string& r) {
    std::lock_guard<std::mutex> lock(rootMutex());
    // The flag marks the override, not the string, so setRoot("") hides VRK_ROOT too.
    rootOverridden() = true;
    rootOverride() = r;
    while (rootOverride().size() > 1 && rootOverride().back() == '/') rootOverride().pop_back();
}

std::string mapPath(const std::string& fixedPath) {
    std::string r = root();
    if (r.empty()) return fixedPath;
    if (!fixedPath.empty() && fixedPath[0] == '/') return r + fixedPath;
    return r + "/" + fixedPath;
}

}  // namespace sys
}  // namespace VRK
