#include "QzZorcSend.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "Devices.h"

namespace qzzorc {

int send(int fd, const unsigned char* lun, const std::uint8_t* cdb, int cdbLength, int direction,
         void* buffer, std::uint16_t size, kelvoarray_error_info_t* err) {
    zorc_passthru_request_t request;
    std::memset(&request, 0, sizeof request);
    if (lun) std::memcpy(request.lun_address, lun, sizeof request.lun_address);
    request.cdb_length = static_cast<std::uint8_t>(cdbLength);
    // A command (bits 0-2 zero), simple queueing (4 in bits 3-5), the direction.
    request.type = static_cast<std::uint8_t>(0x20 | (direction & 3) << 6);
    request.timeout = 0;
    std::memcpy(request.cdb, cdb, static_cast<std::size_t>(cdbLength));
    request.buffer_size = size;
    int rc;
#if UINTPTR_MAX == 0xFFFFFFFFu
    request.buffer_address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(buffer));
    rc = VRK::sys::ioctlDevice(fd, ZORC_PASSTHRU_IOCTL, &request);
#else
    if (!VRK::sys::isSimulatedDescriptor(fd)) {
        errno = ENOTTY;  // the 32-bit address field cannot carry this process's pointer
        return -1;
    }
    zorc_passthru_wide_request_t wide;
    wide.request = request;
    wide.buffer = buffer;
    rc = VRK::sys::ioctlDevice(fd, ZORC_PASSTHRU_IOCTL, &wide);
    request = wide.request;
#endif
    if (rc != 0) return rc;
    if (err) {
        err->command_status = request.command_status;
        err->scsi_status = request.scsi_status;
        err->sense_length = request.sense_length;
        err->residual_count = request.residual_count;
        err->offending_size = request.offending_size;
        err->offending_number = request.offending_number;
        err->offending_value = request.offending_value;
        std::memcpy(err->sense_data, request.sense_data, sizeof err->sense_data);
    }
    return 0;
}

int readZorc10(int fd, const unsigned char* lun, std::uint8_t opcode, int index, void* buffer,
               std::uint16_t size, kelvoarray_error_info_t* err) {
    const std::uint8_t cdb[10] = {0x26,
                                  static_cast<std::uint8_t>(index & 0xFF),
                                  0,
                                  0,
                                  0,
                                  0,
                                  opcode,
                                  static_cast<std::uint8_t>(size >> 8),
                                  static_cast<std::uint8_t>(size & 0xFF),
                                  static_cast<std::uint8_t>((index >> 8) & 0xFF)};
    return send(fd, lun, cdb, sizeof cdb, size ? ZORC_XFER_READ : ZORC_XFER_NONE, buffer, size, err);
}

}  // namespace qzzorc
