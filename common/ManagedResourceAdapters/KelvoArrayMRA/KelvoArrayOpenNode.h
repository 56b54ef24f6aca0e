// A controller node opened read-write through the device seam, closed when
// the object goes (fd() is negative when the open failed).
#pragma once

#include <fcntl.h>

#include <string>

#include "Devices.h"

class KelvoArrayOpenNode {
public:
    explicit KelvoArrayOpenNode(const std::string& path) : _fd(VRK::sys::openDevice(path, O_RDWR)) {}
    ~KelvoArrayOpenNode() {
        if (_fd >= 0) VRK::sys::closeDevice(_fd);
    }
    KelvoArrayOpenNode(const KelvoArrayOpenNode&) = delete;
    KelvoArrayOpenNode& operator=(const KelvoArrayOpenNode&) = delete;
    int fd() const { return _fd; }

private:
    int _fd;
};
