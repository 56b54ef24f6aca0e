// The command functions: one command block each, and the two commands whose
// buffers grow until the controller's data fits.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Devices.h"
#include "QzZorc.h"
#include "QzZorcSend.h"

using qzzorc::readZorc10;
using qzzorc::send;

namespace {

// ZORC opcodes (CDB byte 6).
constexpr std::uint8_t kIdentifyController = 0x11;
constexpr std::uint8_t kPostedWriteStatus = 0xC1;
constexpr std::uint8_t kSenseSubsystemInfo = 0x66;
constexpr std::uint8_t kSenseControllerParameters = 0x64;
constexpr std::uint8_t kSenseConfiguration = 0x50;
constexpr std::uint8_t kSenseOriginalConfiguration = 0x55;
constexpr std::uint8_t kIdentifyLogicalDrive = 0x10;
constexpr std::uint8_t kIdentifyLogicalDriveStatus = 0x12;
constexpr std::uint8_t kIdentifyPhysicalDevice = 0x15;
constexpr std::uint8_t kSenseBusParameters = 0x65;
constexpr std::uint8_t kStatistics = 0xA0;
constexpr std::uint8_t kSenseEraseProgress = 0xE5;
constexpr std::uint8_t kMirrorGroups = 0x5D;
constexpr std::uint8_t kPauseBackgroundActivity = 0x98;
constexpr std::uint8_t kResumeBackgroundActivity = 0x99;
constexpr std::uint8_t kBlink = 0x16;
constexpr std::uint8_t kFailPhysicalDrive = 0xF1;

constexpr std::uint8_t kRead = 0x26;
constexpr std::uint8_t kWrite = 0x27;

constexpr std::size_t kStatusTotalAt = 1020;
constexpr std::size_t kMirrorTotalAt = 516;
constexpr int kStatusRounds = 4;

bool allZero(const unsigned char* lun) {
    if (!lun) return true;
    for (int i = 0; i < 8; ++i)
        if (lun[i]) return false;
    return true;
}

int identifyPhysical(int fd, const unsigned char* lun, int drive, void* buffer, std::uint16_t size,
                     kelvoarray_error_info_t* err) {
    if (err) std::memset(err, 0, 4);  // the command status, before the request goes out
    std::uint8_t cdb[10] = {kRead,
                            0,
                            0,
                            0,
                            0,
                            0,
                            kIdentifyPhysicalDevice,
                            static_cast<std::uint8_t>(size >> 8),
                            static_cast<std::uint8_t>(size & 0xFF),
                            static_cast<std::uint8_t>((drive >> 8) & 0xFF)};
    cdb[allZero(lun) ? 2 : 5] = static_cast<std::uint8_t>(drive & 0xFF);
    return send(fd, lun, cdb, sizeof cdb, ZORC_XFER_READ, buffer, size, err);
}

// A 16-byte read form with the opcode in byte 6; `size` big-endian in bytes
// 7-8 when `sizeInCdb`.
int read16(int fd, const unsigned char* lun, std::uint8_t opcode, std::uint8_t byte1,
           const std::uint8_t* bytes2to5, bool sizeInCdb, void* buffer, std::uint16_t size,
           kelvoarray_error_info_t* err) {
    std::uint8_t cdb[16] = {kRead, byte1};
    if (bytes2to5) std::memcpy(cdb + 2, bytes2to5, 4);
    cdb[6] = opcode;
    if (sizeInCdb) {
        cdb[7] = static_cast<std::uint8_t>(size >> 8);
        cdb[8] = static_cast<std::uint8_t>(size & 0xFF);
    }
    return send(fd, lun, cdb, sizeof cdb, ZORC_XFER_READ, buffer, size, err);
}

int blinkBuffer(int fd, const unsigned char* lun, const zorc_blink_buffer_t& blink) {
    const std::uint8_t cdb[16] = {kRead, 0, 0, 0, 0, 0, kBlink};
    kelvoarray_error_info_t err;
    zorc_blink_buffer_t copy = blink;
    const int rc = send(fd, lun, cdb, sizeof cdb, ZORC_XFER_WRITE, &copy, sizeof copy, &err);
    return rc == 0 && err.command_status == 0 ? 0 : -1;
}

}  // namespace

extern "C" {

int zorc_identify_controller(int fd, const unsigned char* lun, zorc_identify_controller_t* buffer,
                             kelvoarray_error_info_t* err) {
    return readZorc10(fd, lun, kIdentifyController, 0, buffer, sizeof *buffer, err);
}

int zorc_posted_write_status(int fd, const unsigned char* lun, zorc_posted_write_status_t* buffer,
                             kelvoarray_error_info_t* err) {
    return readZorc10(fd, lun, kPostedWriteStatus, 0, buffer, sizeof *buffer, err);
}

int zorc_sense_subsystem_info(int fd, const unsigned char* lun, zorc_sense_subsystem_info_t* buffer,
                              kelvoarray_error_info_t* err) {
    return readZorc10(fd, lun, kSenseSubsystemInfo, 0, buffer, sizeof *buffer, err);
}

int zorc_sense_controller_parameters(int fd, const unsigned char* lun, zorc_controller_parameters_t* buffer,
                                     kelvoarray_error_info_t* err) {
    return readZorc10(fd, lun, kSenseControllerParameters, 0, buffer, sizeof *buffer, err);
}

int zorc_sense_configuration(int fd, const unsigned char* lun, int logical_drive,
                             zorc_sense_configuration_t* buffer, kelvoarray_error_info_t* err) {
    return readZorc10(fd, lun, kSenseConfiguration, logical_drive, buffer, sizeof *buffer, err);
}

int zorc_sense_original_configuration(int fd, const unsigned char* lun, int logical_drive,
                                      zorc_sense_configuration_t* buffer, kelvoarray_error_info_t* err) {
    return readZorc10(fd, lun, kSenseOriginalConfiguration, logical_drive, buffer, sizeof *buffer, err);
}

int zorc_identify_logical_drive(int fd, const unsigned char* lun, int logical_drive, void* buffer,
                                kelvoarray_error_info_t* err) {
    return readZorc10(fd, lun, kIdentifyLogicalDrive, logical_drive, buffer, ZORC_IDENTIFY_LOGICAL_DRIVE_SIZE,
                      err);
}

int zorc_identify_logical_drive_status(int fd, const unsigned char* lun, int logical_drive,
                                       zorc_identify_logical_drive_status_t* buffer,
                                       kelvoarray_error_info_t* err) {
    return readZorc10(fd, lun, kIdentifyLogicalDriveStatus, logical_drive, buffer, sizeof *buffer, err);
}

int zorc_identify_logical_drive_status_alloc(int fd, const unsigned char* lun, int logical_drive,
                                             zorc_identify_logical_drive_status_t** buffer,
                                             unsigned int* size, kelvoarray_error_info_t* err) {
    if (!buffer || !size) return -1;
    kelvoarray_error_info_t local;
    if (!err) err = &local;
    unsigned int want = *size > ZORC_STATUS_MIN_SIZE ? *size : ZORC_STATUS_MIN_SIZE;
    auto release = [&] {
        std::free(*buffer);
        *buffer = nullptr;
        *size = 0;
    };
    if (want > 0xFFFF) {
        release();
        return -1;
    }
    // A buffer from an earlier call is used only when it is large enough.
    if (*buffer && *size < want) {
        std::free(*buffer);
        *buffer = nullptr;
    }
    for (int round = 0; round < kStatusRounds; ++round) {
        if (!*buffer) {
            *buffer = static_cast<zorc_identify_logical_drive_status_t*>(std::calloc(1, want));
            if (!*buffer) {
                *size = 0;
                return -1;
            }
        }
        *size = want;
        const int rc = readZorc10(fd, lun, kIdentifyLogicalDriveStatus, logical_drive, *buffer,
                                  static_cast<std::uint16_t>(want), err);
        if (rc != 0) {
            release();
            return rc;
        }
        const std::uint32_t total = zorc32_to_cpu((*buffer)->bytes + kStatusTotalAt);
        const std::uint32_t status = err->command_status;
        if (status == 0 && total <= want) return 0;
        if (status != 0 && status != 2 && status != 3) return 0;  // the caller reads the status
        // The controller has more (or says it has): the total ends at byte 1024, so
        // anything shorter cannot be its data, and a size beyond 16 bits cannot be asked.
        if (total < 1024 || total > 0xFFFF) break;
        want = total > ZORC_STATUS_MIN_SIZE ? total : ZORC_STATUS_MIN_SIZE;
        std::free(*buffer);
        *buffer = nullptr;
    }
    release();
    return -1;
}

int zorc_identify_physical_device(int fd, const unsigned char* lun, int drive, void* buffer,
                                  kelvoarray_error_info_t* err) {
    return identifyPhysical(fd, lun, drive, buffer, ZORC_IDENTIFY_PHYSICAL_DEVICE_SIZE, err);
}

int zorc_small_identify_physical_device(int fd, const unsigned char* lun, int drive, void* buffer,
                                        kelvoarray_error_info_t* err) {
    return identifyPhysical(fd, lun, drive, buffer, ZORC_SMALL_IDENTIFY_PHYSICAL_DEVICE_SIZE, err);
}

void zorc_sense_bus_parameters_init_sas_box_index(zorc_box_address_t* address, int box_index) {
    address->bytes[0] = address->bytes[1] = address->bytes[2] = 0;
    address->bytes[3] = static_cast<std::uint8_t>(box_index);
}

void zorc_sense_bus_parameters_init_scsi_box_and_bus(zorc_box_address_t* address, int first, int second) {
    address->bytes[0] = address->bytes[1] = 0;
    address->bytes[2] = static_cast<std::uint8_t>(first);
    address->bytes[3] = static_cast<std::uint8_t>(second);
}

int zorc_sense_bus_parameters(int fd, const unsigned char* lun, zorc_box_address_t address, void* buffer,
                              kelvoarray_error_info_t* err) {
    return read16(fd, lun, kSenseBusParameters, 0, address.bytes, false, buffer, ZORC_BUS_PARAMETERS_SIZE,
                  err);
}

int zorc_sense_monitor_and_performance_statistics(int fd, const unsigned char* lun, int drive, int option,
                                                  void* buffer, kelvoarray_error_info_t* err) {
    const std::uint8_t cdb[16] = {kRead,
                                  0,
                                  static_cast<std::uint8_t>(drive & 0xFF),
                                  static_cast<std::uint8_t>(option & 1),
                                  0x02,
                                  0,
                                  kStatistics,
                                  0,
                                  0,
                                  static_cast<std::uint8_t>((drive >> 8) & 0xFF)};
    return send(fd, lun, cdb, sizeof cdb, ZORC_XFER_READ, buffer, ZORC_STATISTICS_SIZE, err);
}

unsigned int zorc_sense_erase_progress_size(void) { return ZORC_ERASE_PROGRESS_SIZE; }

void* zorc_sense_erase_progress_allocate(void) { return std::calloc(1, ZORC_ERASE_PROGRESS_SIZE); }

int zorc_sense_erase_progress(int fd, const unsigned char* lun, void* buffer, kelvoarray_error_info_t* err) {
    return read16(fd, lun, kSenseEraseProgress, 0, nullptr, true, buffer, ZORC_ERASE_PROGRESS_SIZE, err);
}

int zorc_get_mirror_drive_pairs_and_parity_drive_groups(int fd, const unsigned char* lun, int logical_drive,
                                                        void* buffer, unsigned int size,
                                                        kelvoarray_error_info_t* err) {
    if (size > 0xFFFF || logical_drive < 0 || logical_drive > 255) return -1;
    return read16(fd, lun, kMirrorGroups, static_cast<std::uint8_t>(logical_drive), nullptr, true, buffer,
                  static_cast<std::uint16_t>(size), err);
}

int zorc_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(int fd, const unsigned char* lun,
                                                                     int logical_drive,
                                                                     unsigned char** buffer,
                                                                     unsigned int* size,
                                                                     kelvoarray_error_info_t* err) {
    if (!buffer || !size) return -1;
    kelvoarray_error_info_t local;
    if (!err) err = &local;
    unsigned int have = ZORC_MIRROR_START_SIZE;
    unsigned char* data = static_cast<unsigned char*>(std::calloc(1, have));
    if (!data) return -1;
    for (;;) {
        const int rc =
            zorc_get_mirror_drive_pairs_and_parity_drive_groups(fd, lun, logical_drive, data, have, err);
        std::uint32_t total = zorc32_to_cpu(data + kMirrorTotalAt);
        if (total > ZORC_MIRROR_MAX_SIZE) total = ZORC_MIRROR_MAX_SIZE;
        if (rc == 0 && err->command_status == 3 && have < total) {
            std::free(data);
            have = total;
            data = static_cast<unsigned char*>(std::calloc(1, have));
            if (!data) return -1;
            continue;
        }
        *buffer = data;
        *size = have;
        return rc;
    }
}

int zorc_pause_background_activity(int fd, const unsigned char* lun, int flag, kelvoarray_error_info_t* err) {
    const std::uint8_t on[4] = {0, 0, 0, 1}, off[4] = {0, 0, 0, 0};
    std::uint8_t zeroed[512] = {};
    return read16(fd, lun, kPauseBackgroundActivity, 0, flag ? on : off, false, zeroed, sizeof zeroed, err);
}

int zorc_resume_background_activity(int fd, const unsigned char* lun, kelvoarray_error_info_t* err) {
    std::uint8_t zeroed[512] = {};
    return read16(fd, lun, kResumeBackgroundActivity, 0, nullptr, false, zeroed, sizeof zeroed, err);
}

int zorc_blink_physical_drive(int fd, const unsigned char* lun, int drive, unsigned int duration) {
    if (drive < 0 || drive > 255) return -1;
    zorc_blink_buffer_t blink;
    std::memset(&blink, 0, sizeof blink);
    blink.duration = duration;
    blink.drives[drive] = 1;
    return blinkBuffer(fd, lun, blink);
}

int zorc_blink_physical_drive_set(int fd, const unsigned char* lun, const unsigned char* set, int length,
                                  unsigned int duration) {
    if (length < 0 || length > 256 || (length > 0 && !set)) return -1;
    zorc_blink_buffer_t blink;
    std::memset(&blink, 0, sizeof blink);
    blink.duration = duration;
    if (length) std::memcpy(blink.drives, set, static_cast<std::size_t>(length));
    return blinkBuffer(fd, lun, blink);
}

int zorc_stop_blinking_drives(int fd, const unsigned char* lun) {
    zorc_blink_buffer_t blink;
    std::memset(&blink, 0, sizeof blink);
    return blinkBuffer(fd, lun, blink);
}

int zorc_fail_physical_drive(int fd, const unsigned char* lun, int drive, kelvoarray_error_info_t* err) {
    const std::uint8_t cdb[16] = {kWrite, 0, 0, 0, 0, 0, kFailPhysicalDrive, 0x00, 0x04};
    std::uint32_t number = static_cast<std::uint32_t>(drive);
    return send(fd, lun, cdb, sizeof cdb, ZORC_XFER_WRITE, &number, sizeof number, err);
}

int zorc_notify_on_event(int fd, const unsigned char* lun, void* buffer, kelvoarray_error_info_t* err) {
    // 0xC0 0xD0, 0x01 in byte 7 and the size (512) big-endian in bytes 8-11.
    const std::uint8_t cdb[16] = {0xC0, 0xD0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x02, 0x00};
    return send(fd, lun, cdb, sizeof cdb, ZORC_XFER_READ, buffer, ZORC_EVENT_SIZE, err);
}

int zorc_inquiry(int fd, const unsigned char* lun, int page, void* buffer, int length,
                 kelvoarray_error_info_t* err) {
    if (length < 0 || length > 255 || page < 0 || page > 255) return -1;
    const std::uint8_t cdb[6] = {0x12,
                                 static_cast<std::uint8_t>(page ? 0x01 : 0x00),
                                 static_cast<std::uint8_t>(page),
                                 0x00,
                                 static_cast<std::uint8_t>(length),
                                 0x00};
    return send(fd, lun, cdb, sizeof cdb, ZORC_XFER_READ, buffer, static_cast<std::uint16_t>(length), err);
}

int zorc_get_pci_info(int fd, zorc_pci_info_t* out) {
    if (!out) return -1;
    std::memset(out, 0, sizeof *out);
    zorc_pci_ioctl_block_t block;
    std::memset(&block, 0, sizeof block);
    if (VRK::sys::ioctlDevice(fd, ZORC_GET_PCI_INFO_IOCTL, &block) != 0) return -1;
    out->board_id = block.board_id;
    out->domain = block.domain;
    out->bus = block.bus;
    out->device = static_cast<std::uint8_t>(block.device_function >> 3);
    out->function = static_cast<std::uint8_t>(block.device_function & 0x07);
    return 0;
}

}  // extern "C"
