// libqzzorc: the array controllers' command library.  ZORC commands (the
// controllers' own) and a few SCSI commands sent through the controller
// driver's pass-through request on an open controller node, the helpers that
// read fields out of the answers, controller discovery with its board
// whitelist, the host node of a logical drive and the driver's files.
//
// Command functions return 0 on success, the ioctl's non-zero result when
// the ioctl fails, or -1 for a refused argument or exhausted memory; they
// fill the caller's error information only after a successful ioctl, and a
// command succeeded only when the result and the command status are both 0.
// The caller owns every descriptor.  Nothing here logs.
//
// Every node is listed, examined, opened, commanded and closed through the
// device seam (platform/sys/Devices.h) with the fixed paths of the real
// platform, so a simulated server can stand behind them.
#pragma once

#include "QzZorcTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- commands ----------------------------------------------------------------
int zorc_identify_controller(int fd, const unsigned char* lun, zorc_identify_controller_t* buffer,
                             kelvoarray_error_info_t* err);
int zorc_posted_write_status(int fd, const unsigned char* lun, zorc_posted_write_status_t* buffer,
                             kelvoarray_error_info_t* err);
int zorc_sense_subsystem_info(int fd, const unsigned char* lun, zorc_sense_subsystem_info_t* buffer,
                              kelvoarray_error_info_t* err);
int zorc_sense_controller_parameters(int fd, const unsigned char* lun, zorc_controller_parameters_t* buffer,
                                     kelvoarray_error_info_t* err);
int zorc_sense_configuration(int fd, const unsigned char* lun, int logical_drive,
                             zorc_sense_configuration_t* buffer, kelvoarray_error_info_t* err);
int zorc_sense_original_configuration(int fd, const unsigned char* lun, int logical_drive,
                                      zorc_sense_configuration_t* buffer, kelvoarray_error_info_t* err);
// `buffer`: ZORC_IDENTIFY_LOGICAL_DRIVE_SIZE bytes.
int zorc_identify_logical_drive(int fd, const unsigned char* lun, int logical_drive, void* buffer,
                                kelvoarray_error_info_t* err);
int zorc_identify_logical_drive_status(int fd, const unsigned char* lun, int logical_drive,
                                       zorc_identify_logical_drive_status_t* buffer,
                                       kelvoarray_error_info_t* err);
// Sends the status command with a buffer that grows until the controller's
// data fits.  `*buffer` is null or a heap buffer of `*size` bytes from an
// earlier call (released with free()); on return it holds the answer and
// its size.  At most four commands are sent; a reported total length below
// 1024 or above 65535, or one that has not settled after the fourth, gives
// -1 with the buffer released.  A failed ioctl releases it too and returns
// the ioctl's result.
int zorc_identify_logical_drive_status_alloc(int fd, const unsigned char* lun, int logical_drive,
                                             zorc_identify_logical_drive_status_t** buffer,
                                             unsigned int* size, kelvoarray_error_info_t* err);
// `buffer`: ZORC_IDENTIFY_PHYSICAL_DEVICE_SIZE (2048) and
// ZORC_SMALL_IDENTIFY_PHYSICAL_DEVICE_SIZE (512) bytes.
int zorc_identify_physical_device(int fd, const unsigned char* lun, int drive, void* buffer,
                                  kelvoarray_error_info_t* err);
int zorc_small_identify_physical_device(int fd, const unsigned char* lun, int drive, void* buffer,
                                        kelvoarray_error_info_t* err);
void zorc_sense_bus_parameters_init_sas_box_index(zorc_box_address_t* address, int box_index);
void zorc_sense_bus_parameters_init_scsi_box_and_bus(zorc_box_address_t* address, int first, int second);
// `buffer`: ZORC_BUS_PARAMETERS_SIZE bytes.
int zorc_sense_bus_parameters(int fd, const unsigned char* lun, zorc_box_address_t address, void* buffer,
                              kelvoarray_error_info_t* err);
// `buffer`: ZORC_STATISTICS_SIZE bytes.
int zorc_sense_monitor_and_performance_statistics(int fd, const unsigned char* lun, int drive, int option,
                                                  void* buffer, kelvoarray_error_info_t* err);
unsigned int zorc_sense_erase_progress_size(void);
// A zeroed heap block of zorc_sense_erase_progress_size() bytes (free()), or null.
void* zorc_sense_erase_progress_allocate(void);
int zorc_sense_erase_progress(int fd, const unsigned char* lun, void* buffer, kelvoarray_error_info_t* err);
int zorc_get_mirror_drive_pairs_and_parity_drive_groups(int fd, const unsigned char* lun, int logical_drive,
                                                        void* buffer, unsigned int size,
                                                        kelvoarray_error_info_t* err);
// Starts with 4620 bytes and grows (at most to 23100) while the controller
// answers command status 3 with a larger total.  On return `*buffer` is a heap
// buffer (free()) of `*size` bytes, also when the command failed; -1 with
// nothing handed out when memory runs out.
int zorc_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(int fd, const unsigned char* lun,
                                                                     int logical_drive,
                                                                     unsigned char** buffer,
                                                                     unsigned int* size,
                                                                     kelvoarray_error_info_t* err);
int zorc_pause_background_activity(int fd, const unsigned char* lun, int flag, kelvoarray_error_info_t* err);
int zorc_resume_background_activity(int fd, const unsigned char* lun, kelvoarray_error_info_t* err);
// The blink commands: 0 only when the ioctl and the command succeeded, else -1.
int zorc_blink_physical_drive(int fd, const unsigned char* lun, int drive, unsigned int duration);
int zorc_blink_physical_drive_set(int fd, const unsigned char* lun, const unsigned char* set, int length,
                                  unsigned int duration);
int zorc_stop_blinking_drives(int fd, const unsigned char* lun);
int zorc_fail_physical_drive(int fd, const unsigned char* lun, int drive, kelvoarray_error_info_t* err);
// `buffer`: ZORC_EVENT_SIZE bytes.
int zorc_notify_on_event(int fd, const unsigned char* lun, void* buffer, kelvoarray_error_info_t* err);
// Standard INQUIRY (page 0) or vital product data page `page`, `length` (0-255) bytes.
int zorc_inquiry(int fd, const unsigned char* lun, int page, void* buffer, int length,
                 kelvoarray_error_info_t* err);
// 0, or -1 for every failure (the output then stays cleared).
int zorc_get_pci_info(int fd, zorc_pci_info_t* out);

// ---- buffer helpers ----------------------------------------------------------
// Little-endian fields at unaligned addresses.
uint16_t zorc16_to_cpu(const void* field);
uint32_t zorc32_to_cpu(const void* field);
uint64_t zorc64_to_cpu(const void* field);

void zorc_bitmap_set_bit(zorc_drive_bitmap_t* bitmap, int drive);  // drives outside 0-1023 are ignored
int zorc_disk_in_bitmap(const zorc_drive_bitmap_t* bitmap, int drive);
int zorc_next_disk(const zorc_drive_bitmap_t* bitmap, int after);
void zorc_or_disk_bitmaps(zorc_drive_bitmap_t* target, const zorc_drive_bitmap_t* source);
// " %4d" for every drive set, rising; heap text (free()), null without memory.
char* zorc_drive_bitmap_to_str(const zorc_drive_bitmap_t* bitmap);
void zorc_get_data_disk_bitmap(const zorc_sense_configuration_t* configuration, zorc_drive_bitmap_t* out);
void zorc_get_spare_disk_bitmap(const zorc_sense_configuration_t* configuration, zorc_drive_bitmap_t* out);
// The bitmap helpers below return 0, or -1 when an offset or count of the
// buffer points outside it (the output is then left as cleared).
int zorc_get_phy_disk_bitmap(const zorc_identify_controller_t* identify, zorc_drive_bitmap_t* out);
// Status buffers carry their size: `size` is the buffer's real size (at
// least 1536); offsets and counts of the controller are checked against it.
int zorc_get_active_spare_disk_bitmap(const zorc_identify_logical_drive_status_t* status, unsigned int size,
                                      zorc_drive_bitmap_t* out);
int zorc_get_failed_disk_bitmap(const zorc_identify_logical_drive_status_t* status, unsigned int size,
                                zorc_drive_bitmap_t* out);
int zorc_get_rebuilding_disk_bitmap(const zorc_identify_logical_drive_status_t* status, unsigned int size,
                                    zorc_drive_bitmap_t* out);
int zorc_replaced_phy_drive(const zorc_identify_logical_drive_status_t* status, unsigned int size,
                            int position);

int zorc_is_sas_controller(const zorc_identify_controller_t* identify);
int zorc_drive_number_offset(const zorc_identify_controller_t* identify);
int zorc_supports_phy_disk_hotplug(const zorc_identify_controller_t* identify);
// The one board whose hot-plug support its identify buffer must confirm.
#define ZORC_HOTPLUG_CHECKED_BOARD_ID 0x32201EF7u

int zorc_logical_drive_cache_enabled(const zorc_posted_write_status_t* status, int logical_drive);
uint64_t zorc_compute_stripe_size_in_blocks(const zorc_sense_configuration_t* configuration);
int zorc_logical_drive_has_mirror_info(const zorc_sense_configuration_t* configuration);
// `identify`: an identify-physical-device buffer of 2048 bytes.
uint64_t zorc_xfer_speed_bits_per_sec(const void* identify);
// The 16-bit erase status word, or -1 for a number or table offset that
// puts the entry outside the 8704-byte buffer.
int zorc_physical_drive_erase_status(const void* progress, int drive);
int zorc_logical_drive_erase_status(const void* progress, int logical_drive);
int zorc_get_mirror_drive_pair_or_drive_group(const void* buffer, unsigned int size, int i, uint16_t* out);
// 0, or -1 when memory runs out (the target is then unchanged).
int zorc_copy_var_struct_pointer(void** target, unsigned int* target_size, const void* source,
                                 unsigned int source_size);
char* lrtrim(char* text);

// ---- discovery, device names, driver files ---------------------------------
struct zorc_controller_node {
    char device_path[ZORC_PATH_MAX];
    unsigned char lun_address[8];
    struct zorc_controller_node* next;
};

int zorc_whitelist_add_board(uint32_t board_id, const char* name, int length);
void zorc_free_whitelist(void);
int zorc_discover_controllers(struct zorc_controller_node** list);
void zorc_free_controller_list(struct zorc_controller_node** list);
// True once discovery scanned the flat device directories.
int zorc_flat_device_layout(void);
// `out_path`: ZORC_PATH_MAX bytes.
int zorc_logical_drive_os_name(int fd, const char* controller_path, const unsigned char* lun,
                               int logical_drive, char* out_path);
// `name` and `version`: ZORC_DRIVER_TEXT_SIZE bytes each.
#define ZORC_DRIVER_TEXT_SIZE 64
int zorc_identify_driver_info(uint32_t board_id, char* name, char* version);

#ifdef __cplusplus
}  // extern "C"
#endif
