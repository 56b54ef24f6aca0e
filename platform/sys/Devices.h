// The one seam for device commands.
//
// Device nodes are opened, commanded (ioctl) and closed through these calls.
// On the real platform they are open(2), ioctl(2) and close(2) on the mapped
// path.  A simulated device registered for a fixed path answers instead: the
// open gives a descriptor owned by the seam and each ioctl is handed to the
// device object.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace VRK {
namespace sys {

class SimulatedDevice {
public:
    virtual ~SimulatedDevice() = default;
    // Returns what ioctl(2) would: 0 or a positive value on success, -1 with
    // errno set on failure.
    virtual int ioctl(unsigned long request, void* arg) = 0;
};

using SimulatedDeviceFactory = std::function<std::unique_ptr<SimulatedDevice>()>;

// Registers (or, with an empty factory, removes) a simulated device for a
// fixed path.  Each open makes a new device object from the factory.
void registerSimulatedDevice(const std::string& fixedPath, SimulatedDeviceFactory factory);

// True when a simulated device is registered for the path or the mapped path exists.
bool deviceExists(const std::string& fixedPath);

int openDevice(const std::string& fixedPath, int flags);
int ioctlDevice(int fd, unsigned long request, void* arg);
int closeDevice(int fd);

}  // namespace sys
}  // namespace VRK
