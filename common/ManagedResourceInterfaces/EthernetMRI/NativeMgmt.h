// The driver-management globals of the native NIC reads and their handle
// helpers.  The elxnet and nmlx4_en drivers are reached through one
// management handle, open only for the span of one read, and one request
// record per family, reused by every read.
//
// Locking: the globals are guarded by nativeMgmtMutex().  The helpers below
// do not take it; the interface layer holds it from the open of a handle to
// its close, so reads from any thread never overlap.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "NativeRecords.h"
#include "vmkmgmt.h"

extern vmk_MgmtCallbackInfo elxnet_mgmtCallbacks[VRK::eth::elxnet::CallbackCount];
extern vmk_MgmtCallbackInfo nmlx_en_MgmtCallbacks[VRK::eth::nmlx::CallbackCount];
extern vmk_MgmtApiSignature mgmtSig;           // elxnet
extern vmk_MgmtApiSignature nmlx4_en_MgmtSig;  // nmlx4_en
extern vmk_MgmtUserHandle mgmtHandle;
extern elxnet_mgmt_parm mgmtParm;
extern nmlx_mgmt_parm nmlx_mgmtParm;

// Opens mgmtHandle with the elxnet signature (cookie 401); on failure writes
// " elx_native_mgmt Initialization Failed!" to standard output.  The open
// result.
int elx_native_mgmt_init();
// The same with the nmlx4_en signature (cookie 444); the failure text ends
// the line.
int nmlx_native_mgmt_init();
// Closes mgmtHandle (either family's).
int elx_native_mgmt_deinit();
// Opens the elxnet handle, invokes callback 21 for the PCI address text into
// a local buffer of 167 bytes and closes the handle: the invoke result (the
// open result when the open fails).  Takes nativeMgmtMutex() itself.
int sample_native_function(const std::string& pciAddress);

namespace VRK {
namespace eth {

// The lock of the globals above.
std::mutex& nativeMgmtMutex();

// The texts the handle helpers write when an open fails.
extern const char* const ElxnetInitFailedText;
extern const char* const NmlxInitFailedText;

// The name of an nmlx4_en callback as it is logged
// ("NMLX_EN_MGMTIF_CB_GET_LINK_STATUS"), "" for an id without one.
const char* nmlxCallbackName(uint64_t id);

}  // namespace eth
}  // namespace VRK
