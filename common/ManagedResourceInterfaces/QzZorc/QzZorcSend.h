// The one function that sends a pass-through request, and the ZORC 10-byte
// read form (internal to libqzzorc).
#pragma once

#include <cstdint>

#include "QzZorcTypes.h"

namespace qzzorc {

// One command: the CDB of `cdbLength` bytes to `lun`, with `direction` and
// `size` bytes of `buffer`.  The request is zeroed, then filled; a failed
// ioctl is returned as it is and leaves `err` alone; on success the driver's
// error fields are copied into `err` (when given) and 0 is returned.  On a
// 64-bit build only a simulated node is sent to (a real one gives -1).
int send(int fd, const unsigned char* lun, const std::uint8_t* cdb, int cdbLength, int direction,
         void* buffer, std::uint16_t size, kelvoarray_error_info_t* err);

// The ZORC 10-byte read form: 0x26, the index's low byte, opcode in byte 6,
// the size big-endian in bytes 7-8, the index's high byte in 9; direction
// read, or none for a size of 0.
int readZorc10(int fd, const unsigned char* lun, std::uint8_t opcode, int index, void* buffer,
               std::uint16_t size, kelvoarray_error_info_t* err);

}  // namespace qzzorc
