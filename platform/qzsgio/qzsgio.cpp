// Stand-in of the generic SCSI inquiry library: one SG_IO request through
// the device seam, which a simulated node answers (platform/arraysim).
#include "qzsgio.h"

#include <scsi/sg.h>

#include <cstring>

#include "Devices.h"

extern "C" int qzsgio_do_inquiry(int fd, int page, unsigned char* buffer, int length) {
    if (!buffer || length < 0 || length > 255 || page < 0 || page > 255) return -1;
    unsigned char cdb[6] = {0x12, static_cast<unsigned char>(page ? 1 : 0), static_cast<unsigned char>(page),
                            0,    static_cast<unsigned char>(length),       0};
    unsigned char sense[32];
    sg_io_hdr_t h;
    std::memset(&h, 0, sizeof h);
    h.interface_id = 'S';
    h.dxfer_direction = SG_DXFER_FROM_DEV;
    h.cmd_len = sizeof cdb;
    h.cmdp = cdb;
    h.mx_sb_len = sizeof sense;
    h.sbp = sense;
    h.dxfer_len = static_cast<unsigned int>(length);
    h.dxferp = buffer;
    h.timeout = 5000;
    if (VRK::sys::ioctlDevice(fd, SG_IO, &h) != 0) return -1;
    return h.status == 0 && h.host_status == 0 && h.driver_status == 0 ? 0 : -1;
}
