// The array-controller driver's requests as the simulated controller reads
// them: the pass-through request, the PCI-information and logical-unit
// blocks, and the blink buffer.  Layouts are the driver's (host byte order,
// the 32-bit target's sizes); the command library declares its own.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <linux/ioctl.h>
#endif

namespace arraysim {

// _IOWR('B', 11, 84), _IOR('B', 1, 8) and _IOR('B', 0x11, 12).
constexpr unsigned long kPassThroughRequest = 0xC054420BUL;
constexpr unsigned long kPciInfoRequest = 0x80084201UL;
constexpr unsigned long kLogicalUnitRequest = 0x800C4211UL;

// One pass-through request.  The buffer address at 80 is 32 bits wide on
// the target.
struct DriverRequest {
    std::uint8_t lun[8];
    std::uint8_t cdbLength;
    std::uint8_t type;  // bits 0-2 0 (a command), 3-5 4 (simple queueing), 6-7 direction
    std::uint16_t timeout;
    std::uint8_t cdb[16];
    std::uint8_t scsiStatus;
    std::uint8_t senseLength;
    std::uint16_t commandStatus;
    std::uint32_t residual;
    std::uint16_t reserved;
    std::uint8_t offendingSize;
    std::uint8_t offendingNumber;
    std::uint32_t offendingValue;
    std::uint8_t sense[32];
    std::uint16_t bufferSize;
    std::uint16_t padding;
    std::uint32_t bufferAddress;
};
static_assert(sizeof(DriverRequest) == 84, "pass-through request");
static_assert(offsetof(DriverRequest, lun) == 0 && offsetof(DriverRequest, cdbLength) == 8 &&
                  offsetof(DriverRequest, type) == 9 && offsetof(DriverRequest, timeout) == 10 &&
                  offsetof(DriverRequest, cdb) == 12 && offsetof(DriverRequest, scsiStatus) == 28 &&
                  offsetof(DriverRequest, senseLength) == 29 &&
                  offsetof(DriverRequest, commandStatus) == 30 && offsetof(DriverRequest, residual) == 32 &&
                  offsetof(DriverRequest, reserved) == 36 && offsetof(DriverRequest, offendingSize) == 38 &&
                  offsetof(DriverRequest, offendingNumber) == 39 &&
                  offsetof(DriverRequest, offendingValue) == 40 && offsetof(DriverRequest, sense) == 44 &&
                  offsetof(DriverRequest, bufferSize) == 76 && offsetof(DriverRequest, padding) == 78 &&
                  offsetof(DriverRequest, bufferAddress) == 80,
              "pass-through request offsets");

// Transfer directions in bits 6-7 of the type byte.
enum class Direction : std::uint8_t { None = 0, Write = 1, Read = 2 };

// A 64-bit process cannot put a pointer into the 32-bit address field: the
// command library hands a simulated node the 84 request bytes and the
// buffer pointer side by side, and never sends this form to a real node.
struct WideRequest {
    DriverRequest request;
    void* buffer;
};

struct PciInfoBlock {
    std::uint8_t bus;
    std::uint8_t deviceFunction;
    std::uint16_t domain;
    std::uint32_t boardId;
};
static_assert(sizeof(PciInfoBlock) == 8 && offsetof(PciInfoBlock, deviceFunction) == 1 &&
                  offsetof(PciInfoBlock, domain) == 2 && offsetof(PciInfoBlock, boardId) == 4,
              "PCI-information block");

struct LogicalUnitBlock {
    std::uint32_t unitId;
    std::uint32_t reserved[2];
};
static_assert(sizeof(LogicalUnitBlock) == 12, "logical-unit block");

struct BlinkBuffer {
    std::uint32_t duration;
    std::uint8_t reserved[4];
    std::uint8_t drives[256];  // 1 for each drive number that blinks
    std::uint8_t unused[760];
};
static_assert(sizeof(BlinkBuffer) == 1024 && offsetof(BlinkBuffer, drives) == 8, "blink buffer");

#if defined(__linux__)
static_assert(kPassThroughRequest == _IOWR('B', 11, DriverRequest), "pass-through request number");
static_assert(kPciInfoRequest == _IOR('B', 1, PciInfoBlock), "PCI-information request number");
static_assert(kLogicalUnitRequest == _IOR('B', 0x11, LogicalUnitBlock), "logical-unit request number");
#endif

}  // namespace arraysim
