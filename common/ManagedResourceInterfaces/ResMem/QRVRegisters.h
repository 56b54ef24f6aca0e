// The ROM call driver's register block and the small records the ROM call
// wrappers of ResMemory fill.
//
// "/dev/qzxqrv" takes one ROM call per ioctl (request 0): the caller loads
// the register images, the driver makes the call and hands the resulting
// registers back in the same 32-byte block.  A call is named by AX = AH*256 +
// AL; the carry bit (bit 0 of eflags) set on return means the call failed.
#pragma once

#include <cstddef>
#include <cstdint>

// The driver's ioctl argument: 32 bytes, little-endian, no padding.
struct _CMN_REGISTERS {
    uint32_t eax;  // AL sub-function, AH function class; the main result
    uint32_t ebx;  // BL, BH, upper word: arguments and secondary results
    uint32_t ecx;  // returned data of some calls (the SPD-update event)
    uint32_t edx;
    uint32_t esi;
    uint32_t edi;
    uint16_t word0;   // passed through, always 0
    uint16_t word1;   // passed through, always 0
    uint32_t eflags;  // bit 0: carry, set when the call failed
};
static_assert(sizeof(_CMN_REGISTERS) == 32, "register block is 32 bytes");
static_assert(offsetof(_CMN_REGISTERS, eax) == 0 && offsetof(_CMN_REGISTERS, ebx) == 4 &&
                  offsetof(_CMN_REGISTERS, ecx) == 8 && offsetof(_CMN_REGISTERS, edx) == 12 &&
                  offsetof(_CMN_REGISTERS, esi) == 16 && offsetof(_CMN_REGISTERS, edi) == 20 &&
                  offsetof(_CMN_REGISTERS, word0) == 24 && offsetof(_CMN_REGISTERS, word1) == 26 &&
                  offsetof(_CMN_REGISTERS, eflags) == 28,
              "register block offsets");

namespace qrv {

// The device node and its one ioctl request.
constexpr const char* DevicePath = "/dev/qzxqrv";
constexpr unsigned long IoctlRequest = 0;
constexpr uint32_t Carry = 0x1;

// The ROM calls ResMemory makes (AX).
enum Function : uint16_t {
    QUERY_MODE = 0x0201,        // active memory-protection mode
    SUBSYSTEM_STATUS = 0x0203,  // raw memory-subsystem status 0-3
    BOARD_STATUS = 0x0204,      // BL = board
    READ_SPD_BYTE = 0x0206,     // BL = board, BH = DIMM, upper EBX word = offset
    CAPABILITIES = 0x0209,
    RESILIENCY_GROUPS = 0x0214,  // four board masks, one per mirror group
    CONFIGURED_MODE = 0x0215,    // the mode chosen in the setup utility
    MODULE_DATA = 0x0216,        // BL = board, BH = DIMM
    RESILIENCY_GROUP = 0x0218,   // BL = group (from 1)
    GET_EVENT = 0x0A01,          // one entry of the memory-event queue
};

inline uint16_t ax(const _CMN_REGISTERS& r) { return static_cast<uint16_t>(r.eax & 0xFFFF); }
inline uint8_t bl(const _CMN_REGISTERS& r) { return static_cast<uint8_t>(r.ebx & 0xFF); }
inline uint8_t bh(const _CMN_REGISTERS& r) { return static_cast<uint8_t>((r.ebx >> 8) & 0xFF); }
inline uint16_t upperEbx(const _CMN_REGISTERS& r) { return static_cast<uint16_t>(r.ebx >> 16); }

}  // namespace qrv

// Results of the wrappers (in-memory records).
struct _BOARDSTATUS {
    uint32_t status;
    uint8_t flag0, flag1, flag2, flag3;
    uint32_t mirrorGroup;  // management-processor route only
};

struct _MODULEDATA {
    uint32_t present;  // 1: a module is installed
    uint32_t state;    // 0 good, 1 degraded, 2 failed
    uint32_t usage;    // 0 not in use, 1 in use, 2 partly in use
    uint32_t spare;    // 0 none, 1 or 2: holds spare or mirror-copy capacity
    uint32_t rawStatus;
    uint8_t infoLow, infoHigh, infoExtra;
};

struct _SPDREADDATA {
    uint32_t status;  // 0: the byte is valid
    uint8_t value;
};

struct _SRESILIENCYGROUPS {
    uint8_t groupMask[4];  // one board mask per mirror group
};

struct _SRESILIENCYGROUPS32 {
    uint32_t groupMask;  // bit n-1 set for board n in the group
    uint8_t group;
    uint8_t maxGroup;
};

// What an SPD-update event (AX 8) carries in EBX and ECX.
struct _EVENT_SPDBYTEUPDATE_DATA {
    uint8_t dimm;       // EBX bits 0-7
    uint8_t board;      // EBX bits 8-15
    uint8_t offset;     // ECX bits 0-7
    uint8_t operation;  // ECX bits 8-15: 1 set, 2 or, 3 and, 4 add, 5 subtract, 6 and-then-or
    uint8_t value;      // ECX bits 16-23
    uint8_t value2;     // ECX bits 24-31
};
