/*
 * Describes the elxnet and nmlx4_en management interfaces to the driver-management library and
 * opens and closes the one handle used for both. Static initialisation runs from top to bottom:
 * the callback tables are filled, then the signatures that point at them are made. An open passes
 * one family's signature and cookie and stores the result in mgmtHandle, which later invokes and
 * the close use, so one family's handle has to be closed before the other's is opened.
 */
#include "NativeMgmt.h"

#include <cstdio>
#include <cstring>

#include "LastingObject.h"

// Filled from the driver tables below, before the signatures are made.
vmk_MgmtCallbackInfo elxnet_mgmtCallbacks[VRK::eth::elxnet::CallbackCount];
vmk_MgmtCallbackInfo nmlx_en_MgmtCallbacks[VRK::eth::nmlx::CallbackCount];

namespace {

using namespace VRK::eth;

constexpr uint32_t kSignatureVersion = 0x01000000;
constexpr uint64_t kElxnetCookie = 401;
constexpr uint64_t kNmlxCookie = 444;

vmk_MgmtCallbackInfo descriptor(uint64_t id, uint32_t requestSize, uint32_t resultSize, uint32_t requestType,
                                uint32_t resultType) {
    vmk_MgmtCallbackInfo d{};
    d.location = 1;
    d.callback = 0;
    d.synchronous = 1;
    d.numParms = 2;
    // Parameter 0 is the request and parameter 1 the result buffer; sizes and types use the same
    // index.
    d.parmSizes[0] = requestSize;
    d.parmSizes[1] = resultSize;
    d.parmTypes[0] = requestType;
    d.parmTypes[1] = resultType;
    // The 64-bit id is stored as two 32-bit words, low word first: id 21 gives 21 and 0.
    d.callbackId[0] = static_cast<uint32_t>(id);
    d.callbackId[1] = static_cast<uint32_t>(id >> 32);
    return d;
}

void fillElxnet(vmk_MgmtCallbackInfo* table) {
    for (std::size_t i = 0; i < elxnet::CallbackCount; ++i) {
        const uint64_t id = elxnet::FirstCallback + i;
        // Entry i describes id FirstCallback + i, so ResultSizes must stay in id order. One
        // callback has type 2 for both parameters; the others pair 2 with 1.
        table[i] = descriptor(id, elxnet::RequestSize, elxnet::ResultSizes[i], 2,
                              id == elxnet::TwoOutputCallback ? 2 : 1);
    }
}

void fillNmlx(vmk_MgmtCallbackInfo* table) {
    for (std::size_t i = 0; i < nmlx::CallbackCount; ++i) {
        const uint64_t id = nmlx::FirstCallback + i;
        // ShortRequestCallback differs in both request size and request type, 0 in place of 2; its
        // result is described like the others.
        table[i] = id == nmlx::ShortRequestCallback
                       ? descriptor(id, nmlx::ShortRequestSize, nmlx::ResultSizes[i], 0, 1)
                       : descriptor(id, nmlx::RequestSize, nmlx::ResultSizes[i], 2, 1);
    }
}

vmk_MgmtApiSignature signature(const char* name, const char* vendor, uint32_t count,
                               const vmk_MgmtCallbackInfo* table) {
    vmk_MgmtApiSignature s{};
    s.record.version = kSignatureVersion;
    std::strncpy(s.record.name, name, sizeof s.record.name);
    std::strncpy(s.record.vendor, vendor, sizeof s.record.vendor);
    s.record.numCallbacks = count;
#if UINTPTR_MAX > 0xFFFFFFFFu
    // A 64-bit pointer does not fit the record's 32-bit field, so it is kept beside the record.
    // Either way the signature refers to the table and holds no copy, so the table has to outlive
    // it.
    s.callbackTable = table;
#else
    s.record.callbacks = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(table));
#endif
    return s;
}

// Exists for its side effect. It must stay above the signatures, and initialisers in other source
// files must not open a handle, since their order relative to this one is not defined.
const bool kTablesFilled = [] {
    fillElxnet(elxnet_mgmtCallbacks);
    fillNmlx(nmlx_en_MgmtCallbacks);
    return true;
}();

struct NmlxName {
    uint64_t id;
    const char* name;
};

const NmlxName kNmlxNames[] = {
    {nmlx::DriverInfo, "NMLX_EN_MGMTIF_CB_GET_DRVINFO"},
    {nmlx::PermanentMac, "NMLX_EN_MGMTIF_CB_GET_PERMENANT_MACADDR"},
    {nmlx::UplinkStatus, "NMLX_EN_MGMTIF_CB_GET_UPLINK_STATUS"},
    {nmlx::LinkStatus, "NMLX_EN_MGMTIF_CB_GET_LINK_STATUS"},
    {nmlx::WakeOnLan, "NMLX_EN_MGMTIF_CB_GET_WOL"},
    {nmlx::Coalesce, "NMLX_EN_MGMTIF_CB_GET_COALESCE"},
    {nmlx::StatisticsCount, "NMLX_EN_MGMTIF_CB_GET_STAT_COUNT"},
    {nmlx::StatisticsNames, "NMLX_EN_MGMTIF_CB_GET_STAT_STRINGS"},
    {nmlx::StatisticsValues, "NMLX_EN_MGMTIF_CB_GET_STAT_COUNTERS"},
};

}  // namespace

vmk_MgmtApiSignature mgmtSig =
    signature("elxnetMgmtToKernel", "emulex", elxnet::CallbackCount, elxnet_mgmtCallbacks);
vmk_MgmtApiSignature nmlx4_en_MgmtSig =
    signature("nmlx4_en_mgmtIF", "Mellanox", nmlx::CallbackCount, nmlx_en_MgmtCallbacks);
vmk_MgmtUserHandle mgmtHandle = 0;
elxnet_mgmt_parm mgmtParm{};
nmlx_mgmt_parm nmlx_mgmtParm{};

namespace VRK {
namespace eth {

const char* const ElxnetInitFailedText = " elx_native_mgmt Initialization Failed!";
const char* const NmlxInitFailedText = " nmlx_native_mgmt Initialization Failed!";

std::mutex& nativeMgmtMutex() {
    // The first call creates the mutex; C++ makes concurrent first calls wait, so all callers get
    // the same one.
    static std::mutex* m = VRK::sys::lasting(new std::mutex);  // outlives every caller's static destructors
    return *m;
}

const char* nmlxCallbackName(uint64_t id) {
    for (const NmlxName& n : kNmlxNames)
        if (n.id == id) return n.name;
    return "";
}

}  // namespace eth
}  // namespace VRK

int elx_native_mgmt_init() {
    const int rc = vmk_MgmtUserInit(&mgmtSig, kElxnetCookie, &mgmtHandle);
    if (rc != 0) {
        std::fputs(VRK::eth::ElxnetInitFailedText, stdout);
        // The text has no line end, so without the flush it could sit in the buffer of standard
        // output.
        std::fflush(stdout);
    }
    return rc;
}

int nmlx_native_mgmt_init() {
    const int rc = vmk_MgmtUserInit(&nmlx4_en_MgmtSig, kNmlxCookie, &mgmtHandle);
    if (rc != 0) {
        std::printf("%s\n", VRK::eth::NmlxInitFailedText);
        std::fflush(stdout);
    }
    return rc;
}

// mgmtHandle keeps its old value after the close, so call this once for each successful open and
// not after a failed one.
int elx_native_mgmt_deinit() { return vmk_MgmtUserDestroy(mgmtHandle); }

int sample_native_function(const std::string& pciAddress) {
    // Held to the end because the handle and mgmtParm are shared. The mutex is not recursive: a
    // caller already holding it would deadlock.
    std::lock_guard<std::mutex> lock(VRK::eth::nativeMgmtMutex());
    const int opened = elx_native_mgmt_init();
    if (opened != 0) return opened;
    unsigned char result[elxnet::ResultSizes[elxnet::LinkStatus - elxnet::FirstCallback]] = {};
    // The request record is reused between reads; clearing it keeps an earlier read's fields out
    // of this one.
    std::memset(&mgmtParm, 0, sizeof mgmtParm);
    std::strncpy(mgmtParm.pciAddress, pciAddress.c_str(), sizeof mgmtParm.pciAddress - 1);
    mgmtParm.resultLength = sizeof result;
    const int rc = vmk_MgmtUserCallbackInvokeInt(mgmtHandle, 0, elxnet::LinkStatus, 2, &mgmtParm, result);
    // Closes the handle whether or not the invoke succeeded; the close result is dropped so the
    // caller sees that of the invoke.
    elx_native_mgmt_deinit();
    return rc;
}
