// Helpers that read fields out of the controller's answers.  Every offset
// and count that the controller reports is checked against the buffer's
// real size before it is used.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "QzZorc.h"

namespace {

// Byte offsets of the fields the library reads.
namespace identify {
constexpr std::size_t kBoardId = 26, kDriveBitmap = 54, kHotPlug = 120, kInterface = 145,
                      kExtendedDriveCount = 156, kExtendedDriveBitmap = 162;
}
namespace posted {
constexpr std::size_t kDisabled = 0, kExtendedBitmap = 9;
}
namespace configuration {
constexpr std::size_t kRaidLevel = 6, kFaultTolerance = 12, kStripe = 50, kDataDrives = 98,
                      kSpareDrives = 114;
}
namespace status {
constexpr std::size_t kCode = 0, kReplacement = 499, kFailed = 539, kActiveSpares = 827,
                      kExtendedReplacement = 843, kRebuildDrive = 987, kRebuildDriveWide = 1002,
                      kExtendedFailed = 1004, kExtendedReplacementInUse = 1006, kExtendedActiveSpares = 1008,
                      kProgress = 1016, kExtendedDriveCount = 1018;
constexpr std::uint8_t kRebuilding = 5;
}  // namespace status
namespace physical {
constexpr std::size_t kParallelBits = 103, kSpeedClass = 106, kInterface = 120, kLinkRate = 1224;
}
namespace mirror {
constexpr std::size_t kExtendedOffset = 512, kExtendedCount = 514, kTotal = 516, kFirstLength = 520,
                      kHeaderEnd = 524;
}
constexpr std::size_t kBitmapBytes = 128, kShortBitmapBytes = 16;

bool littleEndianHost() {
    const std::uint32_t probe = 0x01020304;
    unsigned char bytes[4];
    std::memcpy(bytes, &probe, 4);
    return bytes[0] == 4 && bytes[1] == 3 && bytes[2] == 2 && bytes[3] == 1;
}

template <typename T>
T fromLittleEndian(const void* field) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, field, sizeof bytes);
    if (!littleEndianHost())
        for (std::size_t i = 0; i < sizeof bytes / 2; ++i) std::swap(bytes[i], bytes[sizeof bytes - 1 - i]);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::uint16_t u16(const std::uint8_t* buffer, std::size_t at) { return zorc16_to_cpu(buffer + at); }

// Copies `count` bytes at `offset` into the cleared bitmap, when they lie
// inside a buffer of `size` bytes.
int copyExtended(const std::uint8_t* buffer, std::size_t size, std::size_t offset, std::size_t count,
                 zorc_drive_bitmap_t* out) {
    if (count > kBitmapBytes) count = kBitmapBytes;
    if (offset > size || count > size - offset) return -1;
    std::memcpy(out->bits, buffer + offset, count);
    return 0;
}

// Drive n's bit in a bitmap of `bytes` bytes as 16-bit little-endian words.
bool bitInWords(const std::uint8_t* bitmap, int n) {
    const std::uint16_t word = zorc16_to_cpu(bitmap + 2 * (n / 16));
    return (word >> (n % 16)) & 1;
}

// A status buffer may be longer than its type says: its bytes are read
// through a plain pointer, within the size that travels with it.
const std::uint8_t* statusBytes(const zorc_identify_logical_drive_status_t* s) {
    return reinterpret_cast<const std::uint8_t*>(s);
}

// A drive bitmap of a status buffer: the extended one when its offset (the
// field at `extendedAt`) is not 0, else the 16 bytes at `shortAt`.
int statusBitmap(const std::uint8_t* b, std::size_t size, std::size_t extendedAt, std::size_t shortAt,
                 zorc_drive_bitmap_t* out) {
    if (size < ZORC_STATUS_MIN_SIZE) return -1;
    const std::uint16_t offset = u16(b, extendedAt);
    if (offset) return copyExtended(b, size, offset, u16(b, status::kExtendedDriveCount) / 8u, out);
    std::memcpy(out->bits, b + shortAt, kShortBitmapBytes);
    return 0;
}

}  // namespace

extern "C" {

uint16_t zorc16_to_cpu(const void* field) { return fromLittleEndian<std::uint16_t>(field); }
uint32_t zorc32_to_cpu(const void* field) { return fromLittleEndian<std::uint32_t>(field); }
uint64_t zorc64_to_cpu(const void* field) { return fromLittleEndian<std::uint64_t>(field); }

void zorc_bitmap_set_bit(zorc_drive_bitmap_t* bitmap, int drive) {
    if (drive < 0 || drive > 1023) return;
    bitmap->bits[drive / 8] = static_cast<std::uint8_t>(bitmap->bits[drive / 8] | 1u << (drive % 8));
}

int zorc_disk_in_bitmap(const zorc_drive_bitmap_t* bitmap, int drive) {
    if (drive < 0 || drive > 1023) return 0;
    return (bitmap->bits[drive / 8] >> (drive % 8)) & 1;
}

int zorc_next_disk(const zorc_drive_bitmap_t* bitmap, int after) {
    // Bytes without a drive are passed whole: a logical drive's walk over
    // its members asks this once per member.
    for (int d = after < -1 ? 0 : after + 1; d <= 1023;) {
        const unsigned bits = bitmap->bits[d / 8] >> (d % 8);
        if (bits == 0) {
            d = (d / 8 + 1) * 8;
            continue;
        }
        return d + __builtin_ctz(bits);
    }
    return -1;
}

void zorc_or_disk_bitmaps(zorc_drive_bitmap_t* target, const zorc_drive_bitmap_t* source) {
    for (std::size_t i = 0; i < kBitmapBytes; ++i)
        target->bits[i] = static_cast<std::uint8_t>(target->bits[i] | source->bits[i]);
}

char* zorc_drive_bitmap_to_str(const zorc_drive_bitmap_t* bitmap) {
    // " %4d" takes at most 5 characters for numbers up to 1023.
    char* text = static_cast<char*>(std::malloc(1024 * 5 + 1));
    if (!text) return nullptr;
    std::size_t used = 0;
    text[0] = '\0';
    for (int d = zorc_next_disk(bitmap, -1); d >= 0; d = zorc_next_disk(bitmap, d))
        used += static_cast<std::size_t>(std::snprintf(text + used, 1024 * 5 + 1 - used, " %4d", d));
    return text;
}

void zorc_get_data_disk_bitmap(const zorc_sense_configuration_t* c, zorc_drive_bitmap_t* out) {
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->bits, c->bytes + configuration::kDataDrives, kShortBitmapBytes);
}

void zorc_get_spare_disk_bitmap(const zorc_sense_configuration_t* c, zorc_drive_bitmap_t* out) {
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->bits, c->bytes + configuration::kSpareDrives, kShortBitmapBytes);
}

int zorc_get_phy_disk_bitmap(const zorc_identify_controller_t* id, zorc_drive_bitmap_t* out) {
    std::memset(out, 0, sizeof *out);
    const std::uint16_t offset = u16(id->bytes, identify::kExtendedDriveBitmap);
    if (offset)
        return copyExtended(id->bytes, sizeof id->bytes, offset,
                            u16(id->bytes, identify::kExtendedDriveCount) / 8u, out);
    std::memcpy(out->bits, id->bytes + identify::kDriveBitmap, kShortBitmapBytes);
    return 0;
}

int zorc_get_active_spare_disk_bitmap(const zorc_identify_logical_drive_status_t* s, unsigned int size,
                                      zorc_drive_bitmap_t* out) {
    std::memset(out, 0, sizeof *out);
    return statusBitmap(statusBytes(s), size, status::kExtendedActiveSpares, status::kActiveSpares, out);
}

int zorc_get_failed_disk_bitmap(const zorc_identify_logical_drive_status_t* s, unsigned int size,
                                zorc_drive_bitmap_t* out) {
    // Leaves the output as it is: the caller may have put drives there.
    return statusBitmap(statusBytes(s), size, status::kExtendedFailed, status::kFailed, out);
}

int zorc_get_rebuilding_disk_bitmap(const zorc_identify_logical_drive_status_t* s, unsigned int size,
                                    zorc_drive_bitmap_t* out) {
    const std::uint8_t* b = statusBytes(s);
    std::memset(out, 0, sizeof *out);
    if (size < ZORC_STATUS_MIN_SIZE) return -1;
    if (b[status::kCode] != status::kRebuilding) return 0;
    const std::uint8_t drive = b[status::kRebuildDrive];
    const std::uint16_t wide = u16(b, status::kRebuildDriveWide);
    const std::uint16_t progress = u16(b, status::kProgress);
    if (drive != 0xFF) {
        zorc_bitmap_set_bit(out, drive);
    } else if (wide != 0xFFFF) {
        zorc_bitmap_set_bit(out, wide);
    } else if (progress) {
        std::size_t count = u16(b, status::kExtendedDriveCount);
        if (count > 1024) count = 1024;
        if (progress > size || count > size - progress) return -1;
        for (std::size_t i = 0; i < count; ++i)
            if (b[progress + i] != 100) zorc_bitmap_set_bit(out, static_cast<int>(i));
    }
    return 0;
}

int zorc_replaced_phy_drive(const zorc_identify_logical_drive_status_t* s, unsigned int size, int position) {
    const std::uint8_t* b = statusBytes(s);
    if (!s || position < 0 || size < ZORC_STATUS_MIN_SIZE) return -1;
    const bool extended = u16(b, status::kExtendedReplacementInUse) != 0;
    const std::size_t table = extended ? status::kExtendedReplacement : status::kReplacement;
    const int highest = extended ? static_cast<int>(u16(b, status::kExtendedDriveCount)) - 1 : 127;
    if (position > highest || table + static_cast<std::size_t>(position) >= size) return -1;
    // The position must be an active spare (16-bit words of the bitmap).
    const std::uint16_t spares = u16(b, status::kExtendedActiveSpares);
    if (spares) {
        if (spares > size || 2u * (static_cast<unsigned>(position) / 16 + 1) > size - spares) return -1;
        if (!bitInWords(b + spares, position)) return -1;
    } else {
        if (position >= 128 || !bitInWords(b + status::kActiveSpares, position)) return -1;
    }
    return b[table + static_cast<std::size_t>(position)];
}

int zorc_is_sas_controller(const zorc_identify_controller_t* id) {
    return (id->bytes[identify::kInterface] & 0x60) != 0;
}

int zorc_drive_number_offset(const zorc_identify_controller_t* id) {
    return zorc_is_sas_controller(id) ? 0 : -128;
}

int zorc_supports_phy_disk_hotplug(const zorc_identify_controller_t* id) {
    if (zorc32_to_cpu(id->bytes + identify::kBoardId) != ZORC_HOTPLUG_CHECKED_BOARD_ID) return 1;
    return (id->bytes[identify::kHotPlug] & 0x03) == 0x03;
}

int zorc_logical_drive_cache_enabled(const zorc_posted_write_status_t* s, int ld) {
    if (ld < 0) return -1;
    if (ld < 32) return (zorc32_to_cpu(s->bytes + posted::kDisabled) >> ld) & 1 ? 0 : 1;
    const std::uint16_t offset = u16(s->bytes, posted::kExtendedBitmap);
    if (offset == 0) return -1;
    const std::size_t at = static_cast<std::size_t>(offset) + static_cast<std::size_t>(ld) / 8;
    if (at >= sizeof s->bytes) return -1;
    return (s->bytes[at] >> (ld % 8)) & 1 ? 0 : 1;
}

uint64_t zorc_compute_stripe_size_in_blocks(const zorc_sense_configuration_t* c) {
    return u16(c->bytes, configuration::kStripe);
}

int zorc_logical_drive_has_mirror_info(const zorc_sense_configuration_t* c) {
    const std::uint16_t tolerance = u16(c->bytes, configuration::kFaultTolerance);
    const std::uint8_t level = c->bytes[configuration::kRaidLevel];
    return tolerance == 2 || tolerance == 4 || level == 7 || level == 5 || level == 4;
}

uint64_t zorc_xfer_speed_bits_per_sec(const void* identifyBuffer) {
    const auto* b = static_cast<const std::uint8_t*>(identifyBuffer);
    if (b[physical::kInterface] != 0) {  // a serial drive
        if (b[physical::kInterface] > 4) return 0;
        switch (b[physical::kLinkRate]) {
            case 8:
                return 1500000000ULL;
            case 9:
                return 3000000000ULL;
            case 10:
                return 6000000000ULL;
            case 11:
                return 12000000000ULL;
            default:
                return 0;
        }
    }
    const std::uint8_t speedClass = b[physical::kSpeedClass], bits = b[physical::kParallelBits];
    if (speedClass & 0x08) return 0xA0000000ULL;
    if (speedClass & 0x03) return 0x50000000ULL;
    const std::uint64_t width = bits & 0x04 ? 2 : 1;
    const std::uint64_t clock = bits & 0x80 ? 8 : bits & 0x40 ? 4 : bits & 0x08 ? 2 : 1;
    return width * clock * 41943040ULL;
}

namespace {

int eraseEntry(const void* progress, std::size_t tableAt, int number) {
    if (!progress || number < 0) return -1;
    const auto* b = static_cast<const std::uint8_t*>(progress);
    const std::uint64_t at =
        static_cast<std::uint64_t>(zorc32_to_cpu(b + tableAt)) + 2ULL * static_cast<unsigned>(number);
    if (at + 2 > ZORC_ERASE_PROGRESS_SIZE) return -1;
    return zorc16_to_cpu(b + at);
}

}  // namespace

int zorc_physical_drive_erase_status(const void* progress, int drive) {
    return eraseEntry(progress, 0, drive);
}

int zorc_logical_drive_erase_status(const void* progress, int logical_drive) {
    return eraseEntry(progress, 4, logical_drive);
}

int zorc_get_mirror_drive_pair_or_drive_group(const void* buffer, unsigned int size, int i, uint16_t* out) {
    if (!buffer || !out || i < 0 || size < mirror::kHeaderEnd) return -1;
    const auto* b = static_cast<const std::uint8_t*>(buffer);
    const std::uint64_t index = static_cast<unsigned>(i);
    if (index < zorc32_to_cpu(b + mirror::kFirstLength) / 2) {
        if (2 * index + 2 > size) return -1;
        *out = zorc16_to_cpu(b + 2 * index);
        return 0;
    }
    const std::uint64_t offset = u16(b, mirror::kExtendedOffset);
    if (offset == 0) return -1;
    const std::uint64_t end = offset + 2 * index + 2;
    // The extended entry count is the 16-bit field at 514, before the total.
    if (end > size || end > zorc32_to_cpu(b + mirror::kTotal) || index >= u16(b, mirror::kExtendedCount))
        return -1;
    *out = zorc16_to_cpu(b + offset + 2 * index);
    return 0;
}

int zorc_copy_var_struct_pointer(void** target, unsigned int* target_size, const void* source,
                                 unsigned int source_size) {
    if (!source) {
        std::free(*target);
        *target = nullptr;
        *target_size = 0;
        return 0;
    }
    if (!*target || *target_size != source_size) {
        void* grown = std::realloc(*target, source_size ? source_size : 1);
        if (!grown) return -1;
        *target = grown;
    }
    std::memcpy(*target, source, source_size);
    *target_size = source_size;
    return 0;
}

char* lrtrim(char* text) {
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    char* end = text + std::strlen(text);
    while (end > text && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    *end = '\0';
    return text;
}

}  // extern "C"
