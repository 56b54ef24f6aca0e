#include "Devices.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "SystemPaths.h"

namespace VRK {
namespace sys {
namespace {

// Descriptors of simulated devices are taken from a range no kernel hands out
// to this process, so they can never be confused with real ones.
constexpr int kFirstSimulatedFd = 1 << 24;

struct TestNode {
    SimulatedDeviceFactory factory;
    NodeKind kind;
};

// The registered nodes and kinds.  Every path look-up reads them, and they
// change only when a test or a stand-in registers: a change replaces the
// whole set, so a look-up holds the one in force without copying it.
struct Registered {
    std::map<std::string, TestNode> testNodes;
    std::map<std::string, DeviceKind> kinds;
};

struct Registry {
    std::mutex mutex;
    std::shared_ptr<const Registered> registered = std::make_shared<const Registered>();
    std::map<int, std::shared_ptr<SimulatedDevice>> open;
    int next = kFirstSimulatedFd;
};

// Destroyed with the copy of the seams it belongs to: a plug-in (and the
// libraries only it loads) can be unloaded.
Registry& registry() {
    static Registry r;
    return r;
}

// A node in force for one path: its kind and how to open it.
struct FoundNode {
    NodeKind kind;
    SimulatedDeviceFactory open;
};

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// How to open one node, made only for the node a look-up settles on.
struct Opener {
    const SimulatedDeviceFactory* factory = nullptr;  // a test's node
    const DeviceKind* kind = nullptr;                 // else a kind's node
    const std::string* path = nullptr;
    SimulatedDeviceFactory make() const {
        if (factory) return *factory;
        return [open = kind->open, at = *path] { return open(at); };
    }
};

// Calls `visit(path, kind, opener)` for every simulated node in force; stops
// when it returns true.  The kinds are asked outside the registry's lock.
template <typename Visit>
void forEachNode(Visit visit) {
    Registry& r = registry();
    std::shared_ptr<const Registered> registered;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        registered = r.registered;
    }
    const std::map<std::string, TestNode>& testNodes = registered->testNodes;
    for (const auto& [path, node] : testNodes)
        if (visit(path, node.kind, Opener{&node.factory, nullptr, &path})) return;
#if VRK_SIMULATOR
    if (root().empty()) return;
    for (const auto& entry : registered->kinds) {
        const DeviceKind& kind = entry.second;
        if (!kind.nodes || !kind.open) continue;
        std::vector<SimulatedNode> nodes;
        try {
            nodes = kind.nodes();
        } catch (const std::exception&) {
            continue;  // an unreadable description serves no node
        }
        for (const SimulatedNode& n : nodes) {
            if (testNodes.count(n.path)) continue;  // a test's node wins
            if (visit(n.path, n.kind, Opener{nullptr, &kind, &n.path})) return;
        }
    }
#endif
}

// The node in force for one path: a test's node, else the first kind (in
// name order) that serves the path.  A kind that answers for one path is
// asked only about it; the others are scanned.
std::optional<FoundNode> findNode(const std::string& fixedPath) {
    Registry& r = registry();
    std::shared_ptr<const Registered> registered;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        registered = r.registered;
    }
    auto test = registered->testNodes.find(fixedPath);
    if (test != registered->testNodes.end()) return FoundNode{test->second.kind, test->second.factory};
#if VRK_SIMULATOR
    if (root().empty()) return std::nullopt;
    for (const auto& entry : registered->kinds) {
        const DeviceKind& kind = entry.second;
        if (!kind.nodes || !kind.open) continue;
        std::optional<NodeKind> served;
        try {
            if (kind.find) {
                served = kind.find(fixedPath);
            } else {
                for (const SimulatedNode& n : kind.nodes())
                    if (n.path == fixedPath) {
                        served = n.kind;
                        break;
                    }
            }
        } catch (const std::exception&) {
            continue;  // an unreadable description serves no node
        }
        if (served) return FoundNode{*served, Opener{nullptr, &kind, &fixedPath}.make()};
    }
#endif
    return std::nullopt;
}

// True when some simulated node lies below the directory.
bool holdsNodes(const std::string& fixedDir) {
    const std::string prefix = fixedDir == "/" ? "/" : fixedDir + "/";
    bool holds = false;
    forEachNode([&](const std::string& path, NodeKind, const Opener&) {
        holds = path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
        return holds;
    });
    return holds;
}

NodeKind kindOfMode(mode_t mode) {
    if (S_ISCHR(mode)) return NodeKind::Character;
    if (S_ISBLK(mode)) return NodeKind::Block;
    if (S_ISREG(mode)) return NodeKind::Regular;
    if (S_ISDIR(mode)) return NodeKind::Directory;
    if (S_ISFIFO(mode)) return NodeKind::Fifo;
    if (S_ISLNK(mode)) return NodeKind::Link;
    if (S_ISSOCK(mode)) return NodeKind::Socket;
    return NodeKind::Missing;
}

constexpr struct {
    NodeKind kind;
    const char* name;
} kKindNames[] = {
    {NodeKind::Character, "char"},      {NodeKind::Block, "block"},     {NodeKind::Regular, "regular"},
    {NodeKind::Directory, "directory"}, {NodeKind::Fifo, "fifo"},       {NodeKind::Link, "link"},
    {NodeKind::Socket, "socket"},       {NodeKind::Missing, "missing"},
};

}  // namespace

const char* nodeKindName(NodeKind kind) {
    for (const auto& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "missing";
}

NodeKind nodeKindFromName(const std::string& name) {
    for (const auto& k : kKindNames)
        if (name == k.name) return k.kind;
    return NodeKind::Missing;
}

void registerSimulatedDevice(const std::string& fixedPath, SimulatedDeviceFactory factory, NodeKind kind) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto next = std::make_shared<Registered>(*r.registered);
    if (factory)
        next->testNodes[fixedPath] = TestNode{std::move(factory), kind};
    else
        next->testNodes.erase(fixedPath);
    r.registered = std::move(next);
}

void registerDeviceKind(const std::string& name, DeviceKind kind) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto next = std::make_shared<Registered>(*r.registered);
    if (kind.nodes && kind.open)
        next->kinds[name] = std::move(kind);
    else
        next->kinds.erase(name);
    r.registered = std::move(next);
}

DeviceKind walkedDeviceKind(
    std::function<std::shared_ptr<const void>()> document, NodeWalk walk,
    std::function<std::unique_ptr<SimulatedDevice>(const std::string& fixedPath)> open) {
    DeviceKind kind;
    kind.nodes = [walk] {
        std::vector<SimulatedNode> nodes;
        walk([&](const SimulatedNode& node) {
            nodes.push_back(node);
            return false;
        });
        return nodes;
    };
    kind.open = std::move(open);
    struct Index {
        std::mutex mutex;
        std::shared_ptr<const void> document;   // the one indexed
        std::map<std::string, NodeKind> kinds;  // the first node of each path
        bool unreadable = false;
    };
    auto index = std::make_shared<Index>();
    kind.find = [document = std::move(document), walk, index](const std::string& fixedPath) {
        std::shared_ptr<const void> inForce = document();
        std::lock_guard<std::mutex> lock(index->mutex);
        if (!index->document || index->document != inForce) {
            std::map<std::string, NodeKind> kinds;
            bool unreadable = false;
            try {
                walk([&](const SimulatedNode& node) {
                    kinds.emplace(node.path, node.kind);
                    return false;
                });
            } catch (const std::exception&) {
                unreadable = true;  // serves no node, as its listing does
            }
            index->document = std::move(inForce);
            index->kinds = std::move(kinds);
            index->unreadable = unreadable;
        }
        std::optional<NodeKind> found;
        auto it = index->kinds.find(fixedPath);
        if (!index->unreadable && it != index->kinds.end()) found = it->second;
        return found;
    };
    return kind;
}

bool deviceExists(const std::string& fixedPath) {
    if (findNode(fixedPath)) return true;
    struct stat st;
    return ::stat(mapPath(fixedPath).c_str(), &st) == 0;
}

NodeKind nodeKind(const std::string& fixedPath) {
    const std::string path = withoutTrailingSlash(fixedPath);
    if (auto node = findNode(path)) return node->kind;
    if (holdsNodes(path)) return NodeKind::Directory;
    struct stat st;
    if (::lstat(mapPath(path).c_str(), &st) != 0) return NodeKind::Missing;
    return kindOfMode(st.st_mode);
}

bool listDirectory(const std::string& fixedDir, std::vector<std::string>& names) {
    names.clear();
    const std::string dir = withoutTrailingSlash(fixedDir);
    std::set<std::string> found;
    bool listed = false;
    int err = ENOENT;
    if (DIR* d = ::opendir(mapPath(dir).c_str())) {
        listed = true;
        while (const struct dirent* e = ::readdir(d)) found.insert(e->d_name);
        ::closedir(d);
    } else {
        err = errno;
    }
    const std::string prefix = dir == "/" ? "/" : dir + "/";
    forEachNode([&](const std::string& path, NodeKind, const Opener&) {
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
        const std::string rest = path.substr(prefix.size());
        const std::string name = rest.substr(0, rest.find('/'));
        if (!name.empty()) {
            found.insert(name);
            listed = true;
        }
        return false;
    });
    if (!listed) {
        errno = err;
        return false;
    }
    found.insert(".");
    found.insert("..");
    names.assign(found.begin(), found.end());  // std::string orders bytes as strcmp does
    return true;
}

int openDevice(const std::string& fixedPath, int flags) {
    std::optional<FoundNode> node = findNode(fixedPath);
    if (!node) return ::open(mapPath(fixedPath).c_str(), flags);
    errno = 0;
    std::shared_ptr<SimulatedDevice> device = node->open();
    if (!device) {
        if (errno == 0) errno = ENODEV;
        return -1;
    }
    int fd;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        fd = r.next++;
        r.open[fd] = device;
    }
    device->opened(fd);
    return fd;
}

int ioctlDevice(int fd, unsigned long request, void* arg) {
    if (fd < kFirstSimulatedFd) return ::ioctl(fd, request, arg);
    std::shared_ptr<SimulatedDevice> device;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.open.find(fd);
        if (it != r.open.end()) device = it->second;
    }
    if (!device) {
        errno = EBADF;
        return -1;
    }
    return device->ioctl(request, arg);
}

int closeDevice(int fd) {
    if (fd < kFirstSimulatedFd) return ::close(fd);
    std::shared_ptr<SimulatedDevice> device;  // destroyed outside the lock
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.open.find(fd);
    if (it == r.open.end()) {
        errno = EBADF;
        return -1;
    }
    device = std::move(it->second);
    r.open.erase(it);
    return 0;
}

bool isSimulatedDescriptor(int fd) {
    if (fd < kFirstSimulatedFd) return false;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.open.count(fd) != 0;
}

}  // namespace sys
}  // namespace VRK
