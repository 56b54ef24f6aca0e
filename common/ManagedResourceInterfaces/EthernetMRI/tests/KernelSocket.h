// A test device for an interface's "/dev" node that hands every request to
// an AF_INET datagram socket, which selects the interface by the request's
// name: the legacy reads then reach the kernel's own interfaces.
#pragma once

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "Devices.h"

namespace nictest {

class KernelSocket : public VRK::sys::SimulatedDevice {
public:
    KernelSocket() : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~KernelSocket() override {
        if (fd_ >= 0) ::close(fd_);
    }
    int ioctl(unsigned long request, void* arg) override { return ::ioctl(fd_, request, arg); }

    // Makes "/dev/<name>" such a device (an empty name removes nothing).
    static void attach(const std::string& name) {
        VRK::sys::registerSimulatedDevice("/dev/" + name, [] { return std::make_unique<KernelSocket>(); });
    }
    static void detach(const std::string& name) {
        VRK::sys::registerSimulatedDevice("/dev/" + name, nullptr);
    }

private:
    int fd_;
};

}  // namespace nictest
