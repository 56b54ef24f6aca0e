/* The hypervisor's driver-management library (libvmkmgmt): the calls the
 * Ethernet interface layer makes to reach the native NIC drivers, and the
 * records it hands over.  A management handle is opened with a driver's
 * signature record (its name, vendor and callback descriptor table) and a
 * cookie, a numbered callback of the driver is invoked with a request record
 * and a result buffer, and the handle is closed again.
 *
 * The records are laid out as the 32-bit target passes them: the signature
 * is 76 bytes with the descriptor table's address in its last word, a
 * descriptor 52 bytes with its 64-bit callback id at offset 44.  A 64-bit
 * build cannot put an address into the 32-bit word; it carries the table's
 * address beside the record (vmk_MgmtApiSignature::callbackTable) and leaves
 * the word 0.  Checked against the real library's header before a build for
 * the target. */
#ifndef VRK_VMKMGMT_H
#define VRK_VMKMGMT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VMK_MGMT_NAME_LEN 32
#define VMK_MGMT_MAX_PARMS 4

/* One callback of a driver (52 bytes). */
typedef struct vmk_MgmtCallbackInfo {
    uint32_t location;                      /*  0: 1 */
    uint32_t callback;                      /*  4: the callback's address in the driver, 0 from user space */
    uint8_t synchronous;                    /*  8: 1 */
    uint8_t numParms;                       /*  9: 2 */
    uint8_t reserved[2];                    /* 10: 0 */
    uint32_t parmSizes[VMK_MGMT_MAX_PARMS]; /* 12 */
    uint32_t parmTypes[VMK_MGMT_MAX_PARMS]; /* 28 */
    uint32_t callbackId[2];                 /* 44: the 64-bit callback id, low word first */
} vmk_MgmtCallbackInfo;

/* A driver's management signature as the target passes it (76 bytes). */
typedef struct vmk_MgmtSignatureRecord {
    /* clang-format off */
    uint32_t version;               /*  0 */
    char name[VMK_MGMT_NAME_LEN];   /*  4: zero-padded */
    char vendor[VMK_MGMT_NAME_LEN]; /* 36: zero-padded */
    uint32_t numCallbacks;          /* 68 */
    uint32_t callbacks;             /* 72: address of the descriptor table (32-bit target; 0 on a 64-bit build) */
    /* clang-format on */
} vmk_MgmtSignatureRecord;

typedef struct vmk_MgmtApiSignature {
    vmk_MgmtSignatureRecord record;
#if UINTPTR_MAX > 0xFFFFFFFFu
    const vmk_MgmtCallbackInfo* callbackTable; /* the table, which the 32-bit word cannot address here */
#endif
} vmk_MgmtApiSignature;

/* A management handle. */
typedef uint32_t vmk_MgmtUserHandle;

/* 0 when the handle is open. */
int vmk_MgmtUserInit(vmk_MgmtApiSignature* signature, uint64_t cookie, vmk_MgmtUserHandle* handle);
/* Invokes callback `callbackId` of the driver behind `handle` with the
 * request record `parm1` and the result buffer `parm2` (sized as the
 * callback's descriptor says); 0 when the call reached the driver, whose own
 * verdict is the status word of the request record. */
int vmk_MgmtUserCallbackInvokeInt(vmk_MgmtUserHandle handle, uint64_t instanceId, uint64_t callbackId,
                                  uint32_t numParms, void* parm1, void* parm2);
/* Closes the handle. */
int vmk_MgmtUserDestroy(vmk_MgmtUserHandle handle);

#ifdef __cplusplus
}

static_assert(sizeof(vmk_MgmtCallbackInfo) == 52, "callback descriptor is 52 bytes");
static_assert(offsetof(vmk_MgmtCallbackInfo, callback) == 4, "descriptor: function address at 4");
static_assert(offsetof(vmk_MgmtCallbackInfo, synchronous) == 8, "descriptor: byte at 8");
static_assert(offsetof(vmk_MgmtCallbackInfo, numParms) == 9, "descriptor: parameter count at 9");
static_assert(offsetof(vmk_MgmtCallbackInfo, parmSizes) == 12, "descriptor: sizes at 12");
static_assert(offsetof(vmk_MgmtCallbackInfo, parmTypes) == 28, "descriptor: type codes at 28");
static_assert(offsetof(vmk_MgmtCallbackInfo, callbackId) == 44, "descriptor: callback id at 44");
static_assert(sizeof(vmk_MgmtSignatureRecord) == 76, "signature record is 76 bytes");
static_assert(offsetof(vmk_MgmtSignatureRecord, name) == 4, "signature: name at 4");
static_assert(offsetof(vmk_MgmtSignatureRecord, vendor) == 36, "signature: vendor at 36");
static_assert(offsetof(vmk_MgmtSignatureRecord, numCallbacks) == 68, "signature: callback count at 68");
static_assert(offsetof(vmk_MgmtSignatureRecord, callbacks) == 72, "signature: table address at 72");
#if UINTPTR_MAX <= 0xFFFFFFFFu
static_assert(sizeof(vmk_MgmtApiSignature) == 76, "the target passes the 76-byte record itself");
#endif

/* The 64-bit callback id of a descriptor. */
inline uint64_t vmk_MgmtCallbackIdOf(const vmk_MgmtCallbackInfo& info) {
    return static_cast<uint64_t>(info.callbackId[1]) << 32 | info.callbackId[0];
}
/* The descriptor table a signature names. */
inline const vmk_MgmtCallbackInfo* vmk_MgmtCallbackTableOf(const vmk_MgmtApiSignature& signature) {
#if UINTPTR_MAX > 0xFFFFFFFFu
    return signature.callbackTable;
#else
    return reinterpret_cast<const vmk_MgmtCallbackInfo*>(static_cast<uintptr_t>(signature.record.callbacks));
#endif
}
#endif

#endif /* VRK_VMKMGMT_H */
