/*
 * Calls the native NIC drivers through the driver-management library and turns their statistics
 * into record counters. A session takes the lock, then opens the handle; invoke fills the family's
 * request record and accepts a result only when both the call and the driver report 0. The request
 * records and mgmtHandle are shared outside the class, so the lock has to cover everything from
 * open to close. statisticsRead chains three invokes in one session and writes the record last.
 */
#include "NativeSession.h"

#include <algorithm>
#include <cstring>

#include "NativeMgmt.h"

namespace VRK {
namespace eth {
namespace {

// Linear search by id in the family's table; nullptr for an id the family does not register, which
// invoke turns into false.
const vmk_MgmtCallbackInfo* descriptorOf(NativeFamily family, uint64_t id) {
    const vmk_MgmtCallbackInfo* table =
        family == NativeFamily::Elxnet ? elxnet_mgmtCallbacks : nmlx_en_MgmtCallbacks;
    const std::size_t count = family == NativeFamily::Elxnet ? elxnet::CallbackCount : nmlx::CallbackCount;
    for (std::size_t i = 0; i < count; ++i)
        if (vmk_MgmtCallbackIdOf(table[i]) == id) return &table[i];
    return nullptr;
}

}  // namespace

// _lock is the first member, so it is taken before the open and released after the destructor
// body. The mutex is not recursive: a thread must not start a second session while it holds one.
NativeSession::NativeSession(NativeFamily family, const Logger& logger)
    : _lock(nativeMgmtMutex()), _family(family), _logger(logger) {
    if (family == NativeFamily::Elxnet) {
        _open = elx_native_mgmt_init() == 0;
        if (!_open) _logger.info("%s", ElxnetInitFailedText);
    } else {
        _open = nmlx_native_mgmt_init() == 0;
        if (!_open) _logger.info("%s", NmlxInitFailedText);
    }
}

NativeSession::~NativeSession() {
    if (_open) elx_native_mgmt_deinit();
}

bool NativeSession::invoke(uint64_t id, const net_if& rec, std::vector<unsigned char>& result) {
    const vmk_MgmtCallbackInfo* d = descriptorOf(_family, id);
    if (!_open || d == nullptr) return false;
    result.assign(d->parmSizes[1], 0);
    int rc;
    uint32_t status;
    if (_family == NativeFamily::Elxnet) {
        // The record is reused, so clearing it removes the previous text and status. Copying at
        // most size - 1 characters (19 here) keeps the final zero.
        std::memset(&mgmtParm, 0, sizeof mgmtParm);
        std::strncpy(mgmtParm.pciAddress, rec.busdevfunc.c_str(), sizeof mgmtParm.pciAddress - 1);
        mgmtParm.resultLength = d->parmSizes[1];
        rc = vmk_MgmtUserCallbackInvokeInt(mgmtHandle, 0, id, 2, &mgmtParm, result.data());
        status = mgmtParm.status;
    } else {
        std::memset(&nmlx_mgmtParm, 0, sizeof nmlx_mgmtParm);
        std::strncpy(nmlx_mgmtParm.ifName, rec.if_name.c_str(), sizeof nmlx_mgmtParm.ifName - 1);
        rc = vmk_MgmtUserCallbackInvokeInt(mgmtHandle, 0, id, 2, &nmlx_mgmtParm, result.data());
        status = nmlx_mgmtParm.status;
    }
    if (rc == 0 && status == 0) return true;
    if (_family == NativeFamily::Nmlx)
        _logger.info("vmk_MgmtUserCallbackInvoke failed for %s", nmlxCallbackName(id));
    return false;
}

int statisticsRead(NativeFamily family, net_if& rec) {
    const bool elx = family == NativeFamily::Elxnet;
    NativeSession session(family, rec.logger);
    if (!session.isOpen()) return 1;
    std::vector<unsigned char> count, names, values;
    if (!session.invoke(elx ? elxnet::StatisticsCount : nmlx::StatisticsCount, rec, count)) return 1;
    if (!session.invoke(elx ? elxnet::StatisticsNames : nmlx::StatisticsNames, rec, names)) return 1;
    if (!session.invoke(elx ? elxnet::StatisticsValues : nmlx::StatisticsValues, rec, values)) return 1;
    const uint32_t n = u32At(count, 0);
    // Returning here, before the loop that stores sums, leaves the old counters in place.
    if (n == 0) return 1;
    // A driver may report more counters than the buffers hold.
    const std::size_t slots = std::min<std::size_t>(n, elx ? elxnet::StatisticsSlots : nmlx::StatisticsSlots);
    // Summing into a local array starts from 0, so repeated reads replace the counters instead of
    // accumulating.
    uint64_t sums[CounterCount] = {};
    sumNativeCounters(family, names.data(), names.size(), elx ? elxnet::NameSlotWidth : nmlx::NameSlotWidth,
                      values.data(), values.size(), slots, sums);
    for (int c = 0; c < CounterCount; ++c) rec.counter(static_cast<Counter>(c)) = sums[c];
    return 0;
}

uint32_t u32At(const std::vector<unsigned char>& buffer, std::size_t at) {
    uint32_t v = 0;
    if (at + sizeof v <= buffer.size()) std::memcpy(&v, buffer.data() + at, sizeof v);
    return v;
}

uint8_t u8At(const std::vector<unsigned char>& buffer, std::size_t at) {
    return at < buffer.size() ? buffer[at] : 0;
}

}  // namespace eth
}  // namespace VRK
