// One span of driver-management use: holds the driver-management lock,
// opens the family's handle, and closes it again when it ends.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "Logger.h"
#include "NicDecoders.h"
#include "net_if.h"

namespace VRK {
namespace eth {

class NativeSession {
public:
    NativeSession(NativeFamily family, const Logger& logger);
    ~NativeSession();
    NativeSession(const NativeSession&) = delete;
    NativeSession& operator=(const NativeSession&) = delete;

    bool isOpen() const { return _open; }
    // Invokes callback `id` for the record (keyed by its PCI address text
    // for elxnet, by its name for nmlx4_en) into `result`, sized as the
    // callback's descriptor says: true when the call reached the driver and
    // the driver's status is 0.
    bool invoke(uint64_t id, const net_if& rec, std::vector<unsigned char>& result);

private:
    std::unique_lock<std::mutex> _lock;
    NativeFamily _family;
    Logger _logger;
    bool _open = false;
};

// One callback read for the record: opens the family's handle, invokes the
// callback and, when that succeeded, hands the result to `apply` before the
// handle is closed.  0, or 1 when the open or the call failed (the record
// is then unchanged).
template <typename Apply>
int callbackRead(NativeFamily family, uint64_t id, net_if& rec, Apply apply) {
    NativeSession session(family, rec.logger);
    std::vector<unsigned char> result;
    if (!session.isOpen() || !session.invoke(id, rec, result)) return 1;
    apply(result);
    return 0;
}

// The statistics read of a family: count, names and values under one
// handle; every counter member is overwritten with its sum.  0, or 1 with
// no counter changed when a call failed or the count is 0.
int statisticsRead(NativeFamily family, net_if& rec);

// Little-endian fields of a result buffer; 0 for a field outside it.
uint32_t u32At(const std::vector<unsigned char>& buffer, std::size_t at);
uint8_t u8At(const std::vector<unsigned char>& buffer, std::size_t at);

}  // namespace eth
}  // namespace VRK
