// Records of the array-controller command library (libqzzorc) that cross
// to the controller driver: the pass-through request, the PCI-information
// and logical-unit blocks, the blink buffer, the error information and the
// ZORC answer buffers.  The driver's layouts are those of the 32-bit target
// (host byte order); every record keeps its size on both ABIs.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(__linux__)
#include <linux/ioctl.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The driver's requests: _IOWR('B', 11, 84), _IOR('B', 1, 8), _IOR('B', 0x11, 12).
#define ZORC_PASSTHRU_IOCTL 0xC054420BUL
#define ZORC_GET_PCI_INFO_IOCTL 0x80084201UL
#define ZORC_GET_LUN_INFO_IOCTL 0x800C4211UL

// Transfer directions (bits 6-7 of the request's type byte).
#define ZORC_XFER_NONE 0
#define ZORC_XFER_WRITE 1
#define ZORC_XFER_READ 2

// One pass-through request.
typedef struct zorc_passthru_request {
    uint8_t lun_address[8];
    uint8_t cdb_length;
    uint8_t type;
    uint16_t timeout;
    uint8_t cdb[16];
    uint8_t scsi_status;
    uint8_t sense_length;
    uint16_t command_status;
    uint32_t residual_count;
    uint16_t reserved;
    uint8_t offending_size;
    uint8_t offending_number;
    uint32_t offending_value;
    uint8_t sense_data[32];
    uint16_t buffer_size;
    uint16_t padding;
    uint32_t buffer_address;  // 32 bits on the target
} zorc_passthru_request_t;

// A 64-bit process (the build machine) cannot put a pointer into the 32-bit
// address field: it hands a simulated node the request with the buffer
// pointer beside it, and never sends this form to a real node.
typedef struct zorc_passthru_wide_request {
    zorc_passthru_request_t request;
    void* buffer;
} zorc_passthru_wide_request_t;

// The PCI-information block the driver fills.
typedef struct zorc_pci_ioctl_block {
    uint8_t bus;
    uint8_t device_function;
    uint16_t domain;
    uint32_t board_id;
} zorc_pci_ioctl_block_t;

// zorc_get_pci_info's output.
typedef struct zorc_pci_info {
    uint32_t board_id;
    uint32_t domain;
    uint8_t bus;
    uint8_t device;
    uint8_t function;
} zorc_pci_info_t;

// The logical-unit block: the node's logical unit id first.
typedef struct zorc_lun_info {
    uint32_t logical_unit_id;
    uint32_t reserved[2];
} zorc_lun_info_t;

// The buffer of the blink commands.
typedef struct zorc_blink_buffer {
    uint32_t duration;
    uint8_t zero[4];
    uint8_t drives[256];  // byte n is 1 for drive number n
    uint8_t unused[760];
} zorc_blink_buffer_t;

// The caller's copy of the driver's error information.
typedef struct kelvoarray_error_info {
    uint32_t command_status;
    uint8_t scsi_status;
    uint8_t sense_length;
    uint32_t residual_count;
    uint8_t offending_size;
    uint8_t offending_number;
    uint32_t offending_value;
    uint8_t sense_data[32];
} kelvoarray_error_info_t;

// ZORC answer buffers, little-endian, read through the helpers.
typedef struct {
    uint8_t bytes[516];
} zorc_identify_controller_t;
typedef struct {
    uint8_t bytes[541];
} zorc_posted_write_status_t;
typedef struct {
    uint8_t bytes[1220];
} zorc_sense_subsystem_info_t;
typedef struct {
    uint8_t bytes[512];
} zorc_controller_parameters_t;
typedef struct {
    uint8_t bytes[541];
} zorc_sense_configuration_t;
// 1536 bytes, or more when the status data is longer (its size travels
// with it).
typedef struct {
    uint8_t bytes[1536];
} zorc_identify_logical_drive_status_t;
// One bit per drive number 0-1023: drive n in bit (n mod 8) of byte (n div 8).
typedef struct {
    uint8_t bits[128];
} zorc_drive_bitmap_t;
// A box address of sense bus parameters.
typedef struct {
    uint8_t bytes[4];
} zorc_box_address_t;

#define ZORC_IDENTIFY_LOGICAL_DRIVE_SIZE 512
#define ZORC_IDENTIFY_PHYSICAL_DEVICE_SIZE 2048
#define ZORC_SMALL_IDENTIFY_PHYSICAL_DEVICE_SIZE 512
#define ZORC_BUS_PARAMETERS_SIZE 512
#define ZORC_STATISTICS_SIZE 256
#define ZORC_ERASE_PROGRESS_SIZE 8704
#define ZORC_EVENT_SIZE 512
#define ZORC_STATUS_MIN_SIZE 1536
#define ZORC_MIRROR_START_SIZE 4620
#define ZORC_MIRROR_MAX_SIZE 23100
#define ZORC_PATH_MAX 1024

#ifdef __cplusplus
}  // extern "C"
#define ZORC_STATIC_ASSERT static_assert
#else
#define ZORC_STATIC_ASSERT _Static_assert
#endif

ZORC_STATIC_ASSERT(sizeof(zorc_passthru_request_t) == 84, "pass-through request");
ZORC_STATIC_ASSERT(offsetof(zorc_passthru_request_t, lun_address) == 0 &&
                       offsetof(zorc_passthru_request_t, cdb_length) == 8 &&
                       offsetof(zorc_passthru_request_t, type) == 9 &&
                       offsetof(zorc_passthru_request_t, timeout) == 10 &&
                       offsetof(zorc_passthru_request_t, cdb) == 12 &&
                       offsetof(zorc_passthru_request_t, scsi_status) == 28 &&
                       offsetof(zorc_passthru_request_t, sense_length) == 29 &&
                       offsetof(zorc_passthru_request_t, command_status) == 30 &&
                       offsetof(zorc_passthru_request_t, residual_count) == 32 &&
                       offsetof(zorc_passthru_request_t, reserved) == 36 &&
                       offsetof(zorc_passthru_request_t, offending_size) == 38 &&
                       offsetof(zorc_passthru_request_t, offending_number) == 39 &&
                       offsetof(zorc_passthru_request_t, offending_value) == 40 &&
                       offsetof(zorc_passthru_request_t, sense_data) == 44 &&
                       offsetof(zorc_passthru_request_t, buffer_size) == 76 &&
                       offsetof(zorc_passthru_request_t, padding) == 78 &&
                       offsetof(zorc_passthru_request_t, buffer_address) == 80,
                   "pass-through request offsets");
ZORC_STATIC_ASSERT(sizeof(zorc_pci_ioctl_block_t) == 8 &&
                       offsetof(zorc_pci_ioctl_block_t, device_function) == 1 &&
                       offsetof(zorc_pci_ioctl_block_t, domain) == 2 &&
                       offsetof(zorc_pci_ioctl_block_t, board_id) == 4,
                   "PCI-information block");
ZORC_STATIC_ASSERT(sizeof(zorc_pci_info_t) == 12 && offsetof(zorc_pci_info_t, domain) == 4 &&
                       offsetof(zorc_pci_info_t, bus) == 8 && offsetof(zorc_pci_info_t, function) == 10,
                   "PCI information");
ZORC_STATIC_ASSERT(sizeof(zorc_lun_info_t) == 12, "logical-unit block");
ZORC_STATIC_ASSERT(sizeof(zorc_blink_buffer_t) == 1024 && offsetof(zorc_blink_buffer_t, drives) == 8,
                   "blink buffer");
ZORC_STATIC_ASSERT(sizeof(zorc_identify_controller_t) == 516 && sizeof(zorc_posted_write_status_t) == 541 &&
                       sizeof(zorc_sense_subsystem_info_t) == 1220 &&
                       sizeof(zorc_controller_parameters_t) == 512 &&
                       sizeof(zorc_sense_configuration_t) == 541 &&
                       sizeof(zorc_identify_logical_drive_status_t) == 1536 &&
                       sizeof(zorc_drive_bitmap_t) == 128,
                   "ZORC buffers");
#if defined(__linux__)
ZORC_STATIC_ASSERT(ZORC_PASSTHRU_IOCTL == _IOWR('B', 11, zorc_passthru_request_t),
                   "pass-through request number");
ZORC_STATIC_ASSERT(ZORC_GET_PCI_INFO_IOCTL == _IOR('B', 1, zorc_pci_ioctl_block_t),
                   "PCI-information request number");
ZORC_STATIC_ASSERT(ZORC_GET_LUN_INFO_IOCTL == _IOR('B', 0x11, zorc_lun_info_t),
                   "logical-unit request number");
#endif
