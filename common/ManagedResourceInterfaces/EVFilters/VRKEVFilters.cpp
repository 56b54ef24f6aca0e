/*
 * Packs and unpacks flag vectors in two helpers, readFlags() and writeFlags(), to which the filter
 * getters and setters add just a variable name and a flag count. The calls share one Filters
 * object, whose mutex is held for the whole BMC exchange, so exchanges from several threads run
 * one after another. Each read or write takes its own lease on the session and so works without a
 * prior init(); a reference from init() keeps the handle open between calls until close().
 */
#include "VRKEVFilters.h"

#include <cstring>
#include <mutex>
#include <string>

#include "Logger.h"
#include "SharedBmcSession.h"

namespace VRK {
namespace {

constexpr int kBmcClient = 1;
constexpr std::size_t kIqrvMax = 255;

// The value 1 is absent because only init() returns it, for a handle that could not be opened.
enum Result { OK = 0, NO_BMC = 2, READ_FAILED = 3, WRITE_FAILED = 4 };

struct Filters {
    std::mutex mutex;
    SharedBmcSession session{kBmcClient};
    Logger logger{"VRKEVFilters"};
};

// Destroyed with the library: a plug-in that alone loads it can be unloaded.
Filters& filters() {
    static Filters f;
    return f;
}

// Reads `count` flags from `variable`.
int readFlags(const char* variable, std::size_t count, std::vector<bool>* out) {
    if (!out) return READ_FAILED;
    out->clear();
    Filters& f = filters();
    std::lock_guard<std::mutex> lock(f.mutex);
    // Declared after the lock, so the lease ends first and the session is still guarded while it
    // is given back.
    BmcSessionLease lease(f.session);
    if (lease.result() != 0) return NO_BMC;
    // 32 bytes hold the largest count in use, 256 flags; a larger count needs a larger array here
    // and in writeFlags().
    unsigned char bytes[32];
    std::size_t size = count / 8;
    // Goes in as the room available and comes back as the number of bytes read, which may be
    // fewer.
    uint16_t length = static_cast<uint16_t>(size);
    int rc = BMC_EV_get(lease.handle(), variable, bytes, &length);
    if (rc == BMC_E_EV_NOT_FOUND) {
        length = 0;  // every member included
    } else if (rc != 0) {
        f.logger.warn("reading ROM variable %s failed: %s", variable, BMC_strerror(rc));
        return READ_FAILED;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t byte = i / 8;
        // The length test comes first, so bytes the read did not fill are never looked at. With
        // count 16 and length 1, flags 0 to 7 come from bytes[0] and flags 8 to 15 are true.
        out->push_back(byte >= length || (bytes[byte] >> (i % 8) & 1) != 0);
    }
    return OK;
}

int writeFlags(const char* variable, std::size_t count, const std::vector<bool>& flags) {
    // Checked before the lease, so a wrong count gives 4 even when the BMC cannot be reached.
    if (flags.size() != count) return WRITE_FAILED;
    unsigned char bytes[32] = {};
    for (std::size_t i = 0; i < count; ++i)
        if (flags[i]) bytes[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
    Filters& f = filters();
    std::lock_guard<std::mutex> lock(f.mutex);
    BmcSessionLease lease(f.session);
    if (lease.result() != 0) return NO_BMC;
    int rc = BMC_EV_set(lease.handle(), variable, bytes, static_cast<uint16_t>(count / 8));
    if (rc != 0) {
        f.logger.warn("writing ROM variable %s failed: %s", variable, BMC_strerror(rc));
        return WRITE_FAILED;
    }
    return OK;
}

}  // namespace

int VRKEVFilters::init() {
    Filters& f = filters();
    std::lock_guard<std::mutex> lock(f.mutex);
    int rc = f.session.acquire();
    if (rc != 0) {
        f.logger.error("BMC_open() failed: %s", BMC_strerror(rc));
        return 1;
    }
    return 0;
}

int VRKEVFilters::close() {
    Filters& f = filters();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.session.release();
    return 0;
}

int VRKEVFilters::getMPEVFilter(std::vector<bool>* flags) { return readFlags("ZKHVM3", 8, flags); }
int VRKEVFilters::setMPEVFilter(std::vector<bool> flags) { return writeFlags("ZKHVM3", 8, flags); }
int VRKEVFilters::getPSEVFilter(std::vector<bool>* flags) { return readFlags("ZKHVM2", 16, flags); }
int VRKEVFilters::setPSEVFilter(std::vector<bool> flags) { return writeFlags("ZKHVM2", 16, flags); }
int VRKEVFilters::getEthEVFilter(std::vector<bool>* flags) { return readFlags("ZKHVM4", 256, flags); }
int VRKEVFilters::setEthEVFilter(std::vector<bool> flags) { return writeFlags("ZKHVM4", 256, flags); }
int VRKEVFilters::getFcEVFilter(std::vector<bool>* flags) { return readFlags("ZKHVM5", 256, flags); }
int VRKEVFilters::setFcEVFilter(std::vector<bool> flags) { return writeFlags("ZKHVM5", 256, flags); }

int VRKEVFilters::get_iQRV_EV(unsigned char* buffer) {
    if (!buffer) return READ_FAILED;
    Filters& f = filters();
    std::lock_guard<std::mutex> lock(f.mutex);
    BmcSessionLease lease(f.session);
    if (lease.result() != 0) return NO_BMC;
    std::memset(buffer, 0xFF, 4);
    uint16_t length = kIqrvMax;
    int rc = BMC_EV_get(lease.handle(), "ZKHIQRV", buffer, &length);
    if (rc == BMC_E_EV_NOT_FOUND) {
        // Fills the four bytes again, so the answer for a missing variable does not depend on what
        // the failed read left in the buffer.
        std::memset(buffer, 0xFF, 4);
        return OK;
    }
    if (rc != 0) {
        f.logger.warn("reading ROM variable ZKHIQRV failed: %s", BMC_strerror(rc));
        return READ_FAILED;
    }
    return OK;
}

}  // namespace VRK
