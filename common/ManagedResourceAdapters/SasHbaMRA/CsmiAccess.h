// The lowest layer of the SAS HBA data library: finds the SAS adapters,
// opens one handle per adapter on its driver's control node and sends the
// CSMI requests through it.
//
// Two driver families each have one control node, opened read-only: kind 0
// "/dev/mptctl_sas" for the adapters named "ioc%d" in "/proc/mpt", kind 1
// "/dev/mpt2ctl" for every further adapter the PCI inventory counts.
//
// The state below is process-wide and unguarded: callers never run two
// calls of the library at once (the SAS HBA provider holds its mutex).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "CsmiIoctl.h"
#include "Logger.h"

// ---- process-wide state --------------------------------------------------------------
// One (descriptor, controller number) pair per adapter opened; never removed.
struct SasMapperEntry {
    int fd;
    uint32_t controller;
};
extern std::vector<SasMapperEntry> mapper;
extern int mapper_array_cnt;  // mapper.size()

// The current controller number is the second word of this block.
struct SasIocNumBlock {
    uint32_t uReserved0;
    uint32_t uControllerNumber;
    uint8_t abReserved[180];
};
static_assert(sizeof(SasIocNumBlock) == 188, "iocNum block");
extern SasIocNumBlock iocNum;

// The enumeration: the limit (the host count, set at the first
// SasGetNextHba after a reset), the last index tried, and the "/proc/mpt"
// names of the current scan.  All three are reset at the start of each
// enumeration (SasResetEnumeration), so every enumeration finds the
// adapters afresh.
extern int gSasEnumLimit;
extern int gSasEnumPosition;
extern std::vector<std::string> gSasNameList;
extern bool gSasNameListHeld;

// "VRKSASHBA", made when the library is loaded.  The library itself writes
// nothing to it: its callers see failures in its results.
extern Logger gSasMRALog;

// ---- memory ------------------------------------------------------------------------------
// Zero-filled block of `size` bytes into *out; 0, or -1 (and null) when memory is short.
int SasGetMemory(int size, void** out);
// Frees the block when it is not null; returns null.
void* SasFreeMemory(const void* mem);

// ---- handles and enumeration ---------------------------------------------------------------
// Opens the control node of `kind` and checks that the adapter answers the
// controller-configuration request; 0 with the handle, or -1 with none.
int OpenSasHandle(int kind, SasHandle** out);
// Closes the descriptor and frees the handle (the mapper pair stays); 0.
int CloseSasHandle(SasHandle* handle);
// The next adapter of the enumeration as an open handle and its index;
// 0 with a null handle when there is none.  `previous` is not used.
int SasGetNextHba(SasHandle* previous, SasHandle** out, int* outIndex, int hostCount);
// Starts a new enumeration: limit and position -1, no name list.
void SasResetEnumeration();
// PCI functions of class 01h with subclass 07h (SAS) or 00h (SCSI).
int GetSasHostCount();

// ---- requests ------------------------------------------------------------------------------
// Sends one request: the controller number from `mapper` (the last pair of
// the handle's descriptor, else the current one) and direction 0 go into
// the header.  The ioctl's result when not 0; else -1 for a nonzero CSMI
// return code, 0 for success.  `size` and `reserved` are not used.
int SasDeviceIoControl(SasHandle* handle, unsigned code, void* buffer, int size, void* reserved);

// The CSMI wrappers: each sets the header (length, time-out 60, return
// code 0) of the caller's zero-filled buffer and sends it.  A caller-sized
// request (RAID configuration, location) is refused with -1 and no request
// when its size is below the header or above 65536 bytes.
int CsmiSasGetDriverInfo(SasHandle* handle, CsmiDriverInfoBuffer* buffer);
int CsmiSasGetControllerConfig(SasHandle* handle, CsmiControllerConfigBuffer* buffer);
int CsmiSasGetControllerStatus(SasHandle* handle, CsmiControllerStatusBuffer* buffer);
int CsmiSasGetRaidInfo(SasHandle* handle, CsmiRaidInfoBuffer* buffer);
int CsmiSasGetRaidConfig(SasHandle* handle, int size, void* buffer);
int CsmiSasGetPhyInfo(SasHandle* handle, CsmiPhyInfoBuffer* buffer);
// -2 when the request went through but the connection status or the SMP
// function result is not 0.
int CsmiSasSmpPassThru(SasHandle* handle, CsmiSmpPassThruBuffer* buffer);
// The buffer is CSMI_SSP_BUFFER_BYTES + uDataLength bytes; -2 when the
// connection status or the second response-length byte is not 0.  `out`
// is not used (no caller passes one).
int CsmiSasSspPassThru(SasHandle* handle, void** out, CsmiSspPassThruBuffer* buffer);
// The buffer is CSMI_STP_BUFFER_BYTES + uDataLength bytes.
int CsmiSasStpPassThru(SasHandle* handle, void** out, CsmiStpPassThruBuffer* buffer);
int CsmiSasGetSataSignature(SasHandle* handle, CsmiSataSignatureBuffer* buffer);
int CsmiSasGetScsiAddress(SasHandle* handle, CsmiScsiAddressBuffer* buffer);
int CsmiSasGetDeviceAddress(SasHandle* handle, CsmiDeviceAddressBuffer* buffer);
int CsmiSasGetConnectorInfo(SasHandle* handle, CsmiConnectorInfoBuffer* buffer);
int CsmiSasGetLocation(SasHandle* handle, int size, void* buffer);
int CsmiSasGetKelvoCarrierInfo(SasHandle* handle, CsmiCarrierInfoBuffer* buffer);
int CsmiSasReadI2C(SasHandle* handle, CsmiCarrierBusBuffer* buffer);

// Largest caller-sized request.
#define CSMI_MAX_CALLER_BUFFER 65536

// ---- physical locations -----------------------------------------------------------------
// The slot number (byte 2 of the function's location): 0 embedded, 0xFF
// for a function the PCI inventory does not list.
int GetPciSlotNumber(int segment, int bus, int device, int function);
