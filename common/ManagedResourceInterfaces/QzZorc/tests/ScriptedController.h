// Test helper: a scripted controller node registered with the device seam.
// It keeps every pass-through request it receives and lets the test answer
// each one.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Devices.h"
#include "QzZorcTypes.h"

namespace zorctest {

struct Received {
    zorc_passthru_request_t request;    // as the library sent it
    std::vector<std::uint8_t> written;  // the buffer of a write command
    std::vector<std::uint8_t> cdb() const { return {request.cdb, request.cdb + request.cdb_length}; }
    int direction() const { return request.type >> 6; }
};

class ScriptedController {
public:
    // Fills the caller's buffer (never more than request.buffer_size bytes)
    // and the driver's fields of the reply; returns the ioctl's result.
    using Answer = std::function<int(const Received&, std::uint8_t* buffer, zorc_passthru_request_t& reply)>;

    explicit ScriptedController(std::string path = "/dev/zorc-test") : path_(std::move(path)) {
        VRK::sys::registerSimulatedDevice(path_, [this] { return std::make_unique<Node>(this); });
    }
    ~ScriptedController() { VRK::sys::registerSimulatedDevice(path_, nullptr); }

    void answer(Answer a) { answer_ = std::move(a); }
    std::function<int(unsigned long, void*)> otherIoctl;

    int open() const { return VRK::sys::openDevice(path_, O_RDWR); }
    std::vector<Received> received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.clear();
    }

private:
    struct Node : VRK::sys::SimulatedDevice {
        explicit Node(ScriptedController* c) : c(c) {}
        int ioctl(unsigned long request, void* arg) override {
            if (request != ZORC_PASSTHRU_IOCTL) {
                if (c->otherIoctl) return c->otherIoctl(request, arg);
                errno = ENOTTY;
                return -1;
            }
            auto* wide = static_cast<zorc_passthru_wide_request_t*>(arg);
            Received r;
            r.request = wide->request;
            auto* buffer = static_cast<std::uint8_t*>(wide->buffer);
            if (r.direction() == ZORC_XFER_WRITE) r.written.assign(buffer, buffer + r.request.buffer_size);
            {
                std::lock_guard<std::mutex> lock(c->mutex_);
                c->received_.push_back(r);
            }
            return c->answer_ ? c->answer_(r, buffer, wide->request) : 0;
        }
        ScriptedController* c;
    };

    std::string path_;
    Answer answer_;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
};

inline void putLe32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace zorctest
