// libFuzzer target: the buffer helpers over controller answers made of the
// input bytes (offsets and counts included), each buffer exactly as large as
// it really is.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "QzZorc.h"

namespace {

// A buffer of `size` bytes filled from the input (repeated), on the heap.
std::vector<std::uint8_t> fill(const std::uint8_t* data, std::size_t n, std::size_t size) {
    std::vector<std::uint8_t> b(size);
    for (std::size_t i = 0; i < size && n; ++i) b[i] = data[i % n];
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
    if (n < 4) return 0;
    const int index = static_cast<int>(zorc16_to_cpu(data)) - 8;
    zorc_drive_bitmap_t out;

    std::vector<std::uint8_t> id = fill(data, n, sizeof(zorc_identify_controller_t));
    const auto* identify = reinterpret_cast<const zorc_identify_controller_t*>(id.data());
    zorc_get_phy_disk_bitmap(identify, &out);
    zorc_supports_phy_disk_hotplug(identify);
    zorc_drive_number_offset(identify);

    std::vector<std::uint8_t> pw = fill(data, n, sizeof(zorc_posted_write_status_t));
    zorc_logical_drive_cache_enabled(reinterpret_cast<const zorc_posted_write_status_t*>(pw.data()), index);

    std::vector<std::uint8_t> cfg = fill(data, n, sizeof(zorc_sense_configuration_t));
    const auto* configuration = reinterpret_cast<const zorc_sense_configuration_t*>(cfg.data());
    zorc_get_data_disk_bitmap(configuration, &out);
    zorc_get_spare_disk_bitmap(configuration, &out);
    zorc_logical_drive_has_mirror_info(configuration);
    char* text = zorc_drive_bitmap_to_str(&out);
    std::free(text);

    // Status data of 1536 bytes or more, as long as the input says.
    const std::size_t statusSize = 1536 + (data[2] | data[3] << 8) % 4096;
    std::vector<std::uint8_t> st = fill(data, n, statusSize);
    const auto* status = reinterpret_cast<const zorc_identify_logical_drive_status_t*>(st.data());
    const auto size = static_cast<unsigned int>(statusSize);
    zorc_get_active_spare_disk_bitmap(status, size, &out);
    zorc_get_failed_disk_bitmap(status, size, &out);
    zorc_get_rebuilding_disk_bitmap(status, size, &out);
    zorc_replaced_phy_drive(status, size, index);

    std::vector<std::uint8_t> pd = fill(data, n, 2048);
    zorc_xfer_speed_bits_per_sec(pd.data());

    std::vector<std::uint8_t> erase = fill(data, n, 8704);
    zorc_physical_drive_erase_status(erase.data(), index);
    zorc_logical_drive_erase_status(erase.data(), index);

    std::vector<std::uint8_t> mirror(data, data + n);
    std::uint16_t entry;
    for (int i : {index, index * 7, 0, 255, 256, 1023})
        zorc_get_mirror_drive_pair_or_drive_group(mirror.data(), static_cast<unsigned int>(n), i, &entry);
    return 0;
}
