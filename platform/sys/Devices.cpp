#include "Devices.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "SystemPaths.h"

namespace VRK {
namespace sys {
namespace {

// Descriptors of simulated devices are taken from a range no kernel hands out
// to this process, so they can never be confused with real ones.
constexpr int kFirstSimulatedFd = 1 << 24;

struct Registry {
    std::mutex mutex;
    std::map<std::string, SimulatedDeviceFactory> factories;
    std::map<int, std::shared_ptr<SimulatedDevice>> open;
    int next = kFirstSimulatedFd;
};

// Destroyed with the copy of the seams it belongs to: a plug-in (and the
// libraries only it loads) can be unloaded.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void registerSimulatedDevice(const std::string& fixedPath, SimulatedDeviceFactory factory) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (factory)
        r.factories[fixedPath] = std::move(factory);
    else
        r.factories.erase(fixedPath);
}

bool deviceExists(const std::string& fixedPath) {
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.factories.count(fixedPath)) return true;
    }
    struct stat st;
    return ::stat(mapPath(fixedPath).c_str(), &st) == 0;
}

int openDevice(const std::string& fixedPath, int flags) {
    Registry& r = registry();
    SimulatedDeviceFactory factory;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.factories.find(fixedPath);
        if (it != r.factories.end()) factory = it->second;
    }
    if (!factory) return ::open(mapPath(fixedPath).c_str(), flags);
    std::shared_ptr<SimulatedDevice> device = factory();
    if (!device) {
        errno = ENODEV;
        return -1;
    }
    std::lock_guard<std::mutex> lock(r.mutex);
    int fd = r.next++;
    r.open[fd] = std::move(device);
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
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.open.erase(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    return 0;
}

}  // namespace sys
}  // namespace VRK
