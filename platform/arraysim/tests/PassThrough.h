// Test helper: one pass-through request to a simulated node, in the form a
// 64-bit command library sends it (the request bytes with the buffer pointer
// beside them).
#pragma once

#include <cstring>
#include <vector>

#include "ArrayDriverRequests.h"
#include "Devices.h"

namespace arraysim {
namespace test {

struct Sent {
    int rc = 0;
    DriverRequest request{};
};

inline Sent send(int fd, std::vector<std::uint8_t> cdb, Direction direction, void* buffer, std::uint16_t size,
                 const std::uint8_t* lun = nullptr) {
    WideRequest wide{};
    DriverRequest& r = wide.request;
    if (lun) std::memcpy(r.lun, lun, 8);
    r.cdbLength = static_cast<std::uint8_t>(cdb.size());
    r.type = static_cast<std::uint8_t>(0x20 | static_cast<std::uint8_t>(direction) << 6);
    std::memcpy(r.cdb, cdb.data(), cdb.size());
    r.bufferSize = size;
    wide.buffer = buffer;
    Sent s;
    s.rc = VRK::sys::ioctlDevice(fd, kPassThroughRequest, &wide);
    s.request = r;
    return s;
}

// The ZORC 10-byte read form: opcode, index, buffer size.
inline std::vector<std::uint8_t> zorc10(std::uint8_t opcode, int index, std::uint16_t size) {
    return {0x26,
            static_cast<std::uint8_t>(index),
            0,
            0,
            0,
            0,
            opcode,
            static_cast<std::uint8_t>(size >> 8),
            static_cast<std::uint8_t>(size),
            static_cast<std::uint8_t>(index >> 8)};
}

// A 16-byte ZORC read form with the given bytes 1-15.
inline std::vector<std::uint8_t> zorc16(std::initializer_list<std::uint8_t> rest, std::uint8_t first = 0x26) {
    std::vector<std::uint8_t> cdb(16, 0);
    cdb[0] = first;
    std::size_t i = 1;
    for (std::uint8_t b : rest) cdb[i++] = b;
    return cdb;
}

}  // namespace test
}  // namespace arraysim
