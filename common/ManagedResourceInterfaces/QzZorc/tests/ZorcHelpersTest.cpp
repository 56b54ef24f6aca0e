// The buffer helpers: bitmaps, the fields they read, and offsets and counts
// from the controller that point outside the buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QzZorc.h"

namespace {

void put16(std::uint8_t* b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::vector<int> drivesOf(const zorc_drive_bitmap_t& b) {
    std::vector<int> out;
    for (int d = zorc_next_disk(&b, -1); d >= 0; d = zorc_next_disk(&b, d)) out.push_back(d);
    return out;
}

// A logical-drive status buffer of `size` bytes on the heap, so that
// AddressSanitizer sees any read beyond it.
struct StatusBuffer {
    explicit StatusBuffer(std::size_t size)
        : size(size), data(static_cast<std::uint8_t*>(std::calloc(1, size))) {}
    ~StatusBuffer() { std::free(data); }
    const zorc_identify_logical_drive_status_t* status() const {
        return reinterpret_cast<const zorc_identify_logical_drive_status_t*>(data);
    }
    std::size_t size;
    std::uint8_t* data;
};

TEST(ZorcHelpers, BitmapsAndTheirText) {
    zorc_drive_bitmap_t b{};
    zorc_bitmap_set_bit(&b, 3);
    zorc_bitmap_set_bit(&b, 700);
    zorc_bitmap_set_bit(&b, 1024);  // outside: ignored
    EXPECT_EQ(zorc_next_disk(&b, -1), 3);
    EXPECT_EQ(zorc_next_disk(&b, 3), 700);
    EXPECT_EQ(zorc_next_disk(&b, 700), -1);
    EXPECT_TRUE(zorc_disk_in_bitmap(&b, 700));
    EXPECT_FALSE(zorc_disk_in_bitmap(&b, -1));
    EXPECT_FALSE(zorc_disk_in_bitmap(&b, 1024));
    char* text = zorc_drive_bitmap_to_str(&b);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "    3  700");
    std::free(text);
    zorc_drive_bitmap_t empty{};
    text = zorc_drive_bitmap_to_str(&empty);
    EXPECT_STREQ(text, "");
    std::free(text);
    zorc_drive_bitmap_t all{};
    for (int d = 0; d < 1024; ++d) zorc_bitmap_set_bit(&all, d);
    text = zorc_drive_bitmap_to_str(&all);
    EXPECT_EQ(std::strlen(text), 1024u * 5);
    std::free(text);
    zorc_drive_bitmap_t other{};
    zorc_bitmap_set_bit(&other, 9);
    zorc_or_disk_bitmaps(&b, &other);
    EXPECT_EQ(drivesOf(b), (std::vector<int>{3, 9, 700}));
    // Neighbours in one byte, both sides of byte boundaries, the last drive.
    const std::vector<int> spread = {0, 1, 7, 8, 15, 16, 511, 512, 1016, 1022, 1023};
    zorc_drive_bitmap_t edges{};
    for (int d : spread) zorc_bitmap_set_bit(&edges, d);
    EXPECT_EQ(drivesOf(edges), spread);
    EXPECT_EQ(zorc_next_disk(&edges, 1023), -1);
    EXPECT_EQ(zorc_next_disk(&edges, -5), 0);
}

TEST(ZorcHelpers, ConfigurationIdentifyAndPostedWriteFields) {
    zorc_sense_configuration_t c{};
    c.bytes[98] = 0x03;
    c.bytes[113] = 0x80;  // drive 127: not part of the data bitmap
    c.bytes[114] = 0x10;
    put16(c.bytes, 50, 512);
    zorc_drive_bitmap_t data, spares;
    std::memset(&data, 0xFF, sizeof data);
    zorc_get_data_disk_bitmap(&c, &data);
    zorc_get_spare_disk_bitmap(&c, &spares);
    EXPECT_EQ(drivesOf(data), (std::vector<int>{0, 1, 127}));
    EXPECT_EQ(drivesOf(spares), (std::vector<int>{4}));
    EXPECT_EQ(zorc_compute_stripe_size_in_blocks(&c), 512u);
    const struct {
        std::uint16_t tolerance;
        std::uint8_t level;
        int mirror;
    } mirrorCases[] = {{2, 0, 1}, {4, 0, 1}, {3, 7, 1}, {3, 5, 1},
                       {3, 4, 1}, {3, 2, 0}, {0, 0, 0}, {5, 16, 0}};
    for (const auto& m : mirrorCases) {
        put16(c.bytes, 12, m.tolerance);
        c.bytes[6] = m.level;
        EXPECT_EQ(zorc_logical_drive_has_mirror_info(&c), m.mirror) << m.tolerance << "/" << int(m.level);
    }

    zorc_identify_controller_t id{};
    EXPECT_FALSE(zorc_is_sas_controller(&id));
    EXPECT_EQ(zorc_drive_number_offset(&id), -128);
    id.bytes[145] = 0x40;
    EXPECT_TRUE(zorc_is_sas_controller(&id));
    EXPECT_EQ(zorc_drive_number_offset(&id), 0);
    EXPECT_TRUE(zorc_supports_phy_disk_hotplug(&id));
    put32(id.bytes, 26, ZORC_HOTPLUG_CHECKED_BOARD_ID);
    id.bytes[120] = 0x01;
    EXPECT_FALSE(zorc_supports_phy_disk_hotplug(&id));
    id.bytes[120] = 0x03;
    EXPECT_TRUE(zorc_supports_phy_disk_hotplug(&id));

    zorc_posted_write_status_t p{};
    put32(p.bytes, 0, 1u << 5);
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, 5), 0);
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, 4), 1);
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, -1), -1);
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, 40), -1);  // no extended bitmap
    put16(p.bytes, 9, 400);
    p.bytes[400 + 5] = 0x01;  // ld 40: bit 0 of the byte at offset + 5
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, 40), 0);
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, 41), 1);
}

TEST(ZorcHelpers, TransferSpeedOfSerialAndParallelDrives) {
    const struct {
        std::uint8_t interface, linkRate, speedClass, parallelBits;
        std::uint64_t speed;
    } cases[] = {
        {2, 8, 0, 0, 1500000000ULL},
        {1, 9, 0, 0, 3000000000ULL},
        {2, 10, 0, 0, 6000000000ULL},
        {2, 11, 0, 0, 12000000000ULL},
        {2, 12, 0, 0, 0},
        {5, 11, 0, 0, 0},
        {0, 0, 0x08, 0, 0xA0000000ULL},
        {0, 0, 0x02, 0, 0x50000000ULL},
        {0, 0, 0, 0x84, 671088640ULL},
        {0, 0, 0, 0x40, 167772160ULL},
        {0, 0, 0, 0x08, 83886080ULL},
        {0, 0, 0, 0, 41943040ULL},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> d(2048);
        d[120] = c.interface;
        d[1224] = c.linkRate;
        d[106] = c.speedClass;
        d[103] = c.parallelBits;
        EXPECT_EQ(zorc_xfer_speed_bits_per_sec(d.data()), c.speed)
            << int(c.interface) << "/" << int(c.linkRate);
    }
}

TEST(ZorcHelpers, StatusBitmapsReplacementAndRebuild) {
    StatusBuffer s(1536);
    s.data[827] = 0x08;  // drive 3 an active spare
    s.data[499 + 3] = 1;
    s.data[499 + 4] = 2;  // a table entry without an active spare
    s.data[539] = 0x02;
    zorc_drive_bitmap_t out;
    ASSERT_EQ(zorc_get_active_spare_disk_bitmap(s.status(), 1536, &out), 0);
    EXPECT_EQ(drivesOf(out), (std::vector<int>{3}));
    zorc_bitmap_set_bit(&out, 900);  // the failed bitmap keeps what the caller put beyond its bytes
    ASSERT_EQ(zorc_get_failed_disk_bitmap(s.status(), 1536, &out), 0);
    EXPECT_EQ(drivesOf(out), (std::vector<int>{1, 900}));
    EXPECT_EQ(zorc_replaced_phy_drive(s.status(), 1536, 3), 1);
    EXPECT_EQ(zorc_replaced_phy_drive(s.status(), 1536, 4), -1);
    EXPECT_EQ(zorc_replaced_phy_drive(s.status(), 1536, 128), -1);
    EXPECT_EQ(zorc_replaced_phy_drive(s.status(), 1536, -1), -1);
    EXPECT_EQ(zorc_replaced_phy_drive(nullptr, 1536, 3), -1);

    // Not rebuilding: empty, whatever else the buffer holds.
    s.data[987] = 2;
    ASSERT_EQ(zorc_get_rebuilding_disk_bitmap(s.status(), 1536, &out), 0);
    EXPECT_TRUE(drivesOf(out).empty());
    s.data[0] = 5;
    ASSERT_EQ(zorc_get_rebuilding_disk_bitmap(s.status(), 1536, &out), 0);
    EXPECT_EQ(drivesOf(out), (std::vector<int>{2}));
    s.data[987] = 0xFF;
    put16(s.data, 1002, 300);
    ASSERT_EQ(zorc_get_rebuilding_disk_bitmap(s.status(), 1536, &out), 0);
    EXPECT_EQ(drivesOf(out), (std::vector<int>{300}));

    // The extended forms, past 1536 bytes of status data.
    StatusBuffer x(2816);
    x.data[0] = 5;
    x.data[987] = 0xFF;
    put16(x.data, 1002, 0xFFFF);
    put16(x.data, 1004, 1536);
    put16(x.data, 1008, 1664);
    put16(x.data, 1016, 1792);
    put16(x.data, 1018, 1024);
    put16(x.data, 1006, 1);
    std::memset(x.data + 1792, 100, 1024);
    x.data[1792 + 7] = 40;
    x.data[1536 + 25] = 0x01;  // drive 200 failed
    x.data[1664 + 5] = 0x01;   // drive 40 an active spare
    x.data[843 + 40] = 7;
    ASSERT_EQ(zorc_get_rebuilding_disk_bitmap(x.status(), 2816, &out), 0);
    EXPECT_EQ(drivesOf(out), (std::vector<int>{7}));
    ASSERT_EQ(zorc_get_failed_disk_bitmap(x.status(), 2816, &out), 0);
    EXPECT_TRUE(zorc_disk_in_bitmap(&out, 200));
    ASSERT_EQ(zorc_get_active_spare_disk_bitmap(x.status(), 2816, &out), 0);
    EXPECT_EQ(drivesOf(out), (std::vector<int>{40}));
    EXPECT_EQ(zorc_replaced_phy_drive(x.status(), 2816, 40), 7);
}

TEST(ZorcHelpers, HostileOffsetsAndCountsGiveMinusOneOrNothing) {
    // Identify controller: the extended bitmap at 162 with its bit count at 156.
    const struct {
        std::uint16_t offset, count;
        int result;
    } identifyCases[] = {{384, 1024, 0}, {500, 1024, -1}, {0xFFFF, 8, -1},
                         {516, 8, -1},   {508, 64, 0},    {509, 128, -1}};
    for (const auto& c : identifyCases) {
        auto id = std::make_unique<zorc_identify_controller_t>();
        std::memset(id->bytes, 0xFF, sizeof id->bytes);
        put16(id->bytes, 162, c.offset);
        put16(id->bytes, 156, c.count);
        zorc_drive_bitmap_t out;
        EXPECT_EQ(zorc_get_phy_disk_bitmap(id.get(), &out), c.result) << c.offset << "/" << c.count;
        if (c.result < 0) {
            EXPECT_TRUE(drivesOf(out).empty());
        }
    }
    // Posted write status: the extended cache bitmap at 9 + ld / 8.
    zorc_posted_write_status_t p{};
    put16(p.bytes, 9, 536);
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, 39), 1);  // byte 536 + 4 = 540, the last one
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, 40), -1);
    EXPECT_EQ(zorc_logical_drive_cache_enabled(&p, 0x7FFFFFFF), -1);

    // Status offsets at 1004, 1008, 1016 and 1018 against a 1536-byte buffer.
    const struct {
        std::size_t field;
        std::uint16_t offset, count;
    } statusCases[] = {
        {1004, 1536, 8}, {1008, 1500, 1024}, {1016, 1536, 8}, {1016, 1000, 1024}, {1008, 0xFFFF, 8}};
    for (const auto& c : statusCases) {
        StatusBuffer s(1536);
        s.data[0] = 5;
        s.data[987] = 0xFF;
        put16(s.data, 1002, 0xFFFF);
        put16(s.data, c.field, c.offset);
        put16(s.data, 1018, c.count);
        zorc_drive_bitmap_t out;
        const int rc = c.field == 1004   ? zorc_get_failed_disk_bitmap(s.status(), 1536, &out)
                       : c.field == 1008 ? zorc_get_active_spare_disk_bitmap(s.status(), 1536, &out)
                                         : zorc_get_rebuilding_disk_bitmap(s.status(), 1536, &out);
        EXPECT_EQ(rc, -1) << c.field << " = " << c.offset << ", count " << c.count;
    }
    {
        StatusBuffer s(1536);
        put16(s.data, 1006, 1);
        put16(s.data, 1018, 0xFFFF);
        put16(s.data, 1008, 1530);
        EXPECT_EQ(zorc_replaced_phy_drive(s.status(), 1536, 1000), -1);  // table entry beyond the buffer
        EXPECT_EQ(zorc_replaced_phy_drive(s.status(), 1536, 200), -1);   // spare bitmap beyond the buffer
        zorc_drive_bitmap_t out;
        EXPECT_EQ(zorc_get_active_spare_disk_bitmap(s.status(), 1000, &out),
                  -1);  // shorter than a status buffer
    }

    // Erase progress: table offsets at 0 and 4.
    std::vector<std::uint8_t> erase(8704);
    put32(erase.data(), 0, 8702);
    put32(erase.data(), 4, 0xFFFFFFFF);
    put16(erase.data(), 8702, 3);
    EXPECT_EQ(zorc_physical_drive_erase_status(erase.data(), 0), 3);
    EXPECT_EQ(zorc_physical_drive_erase_status(erase.data(), 1), -1);
    EXPECT_EQ(zorc_physical_drive_erase_status(erase.data(), -1), -1);
    EXPECT_EQ(zorc_logical_drive_erase_status(erase.data(), 0), -1);
    put32(erase.data(), 4, 16);
    put16(erase.data(), 16 + 6, 2);
    EXPECT_EQ(zorc_logical_drive_erase_status(erase.data(), 3), 2);

    // Mirror groups: 512 (extended offset), 514 (16-bit count), 516 (total), 520 (first section).
    const struct {
        std::uint32_t first;
        std::uint16_t offset, count;
        std::uint32_t total;
        unsigned size;
        int i, result;
        std::uint16_t entry;
    } mirrorCases[] = {
        {512, 0, 0, 0, 4620, 5, 0, 0x0105},       // first section
        {0xFFFFFFFF, 0, 0, 0, 4620, 2309, 0, 0},  // a huge first section is still bounded by the size
        {0xFFFFFFFF, 0, 0, 0, 4620, 2310, -1, 0},
        {512, 0, 0, 4620, 4620, 300, -1, 0},  // no extended section
        {512, 524, 1024, 4620, 4620, 300, 0, 0x0203},
        {512, 524, 299, 4620, 4620, 300, -1, 0},     // beyond the extended count
        {512, 524, 1024, 1000, 4620, 300, -1, 0},    // beyond the total
        {512, 4600, 1024, 23100, 4620, 300, -1, 0},  // beyond the size
        {512, 524, 1024, 4620, 100, 5, -1, 0},       // a buffer too small for the header
    };
    for (const auto& c : mirrorCases) {
        std::unique_ptr<std::uint8_t[]> m(new std::uint8_t[c.size]());
        if (c.size >= 524) {
            put32(m.get(), 520, c.first);
            put16(m.get(), 512, c.offset);
            put16(m.get(), 514, c.count);
            put32(m.get(), 516, c.total);
            put16(m.get(), 10, 0x0105);
            if (c.offset && c.offset + 602u <= c.size) put16(m.get(), c.offset + 600u, 0x0203);
            // Bytes 516-517 belong to the total, not to the count.
        }
        std::uint16_t entry = 0xEEEE;
        EXPECT_EQ(zorc_get_mirror_drive_pair_or_drive_group(m.get(), c.size, c.i, &entry), c.result)
            << c.first << "/" << c.offset << "/" << c.count << "/" << c.total << " i=" << c.i;
        if (c.result == 0) {
            EXPECT_EQ(entry, c.i == 5 ? 0x0105 : c.entry);
        }
    }
}

TEST(ZorcHelpers, CopiesByteOrderAndTrimming) {
    void* target = nullptr;
    unsigned int size = 0;
    const char first[] = "abcdef";
    ASSERT_EQ(zorc_copy_var_struct_pointer(&target, &size, first, 6), 0);
    EXPECT_EQ(size, 6u);
    void* kept = target;
    ASSERT_EQ(zorc_copy_var_struct_pointer(&target, &size, "ghijkl", 6), 0);
    EXPECT_EQ(target, kept);  // the same size reuses the target
    EXPECT_EQ(std::memcmp(target, "ghijkl", 6), 0);
    ASSERT_EQ(zorc_copy_var_struct_pointer(&target, &size, "mnopqrstuvwx", 12), 0);
    EXPECT_EQ(size, 12u);
    ASSERT_EQ(zorc_copy_var_struct_pointer(&target, &size, nullptr, 0), 0);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(size, 0u);

    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(zorc16_to_cpu(bytes + 1), 0x0302);
    EXPECT_EQ(zorc32_to_cpu(bytes + 1), 0x05040302u);
    EXPECT_EQ(zorc64_to_cpu(bytes), 0x0807060504030201ULL);

    char a[] = "  \tDriver Version: 1.2  \n";
    EXPECT_STREQ(lrtrim(a), "Driver Version: 1.2");
    char blank[] = " \t ";
    EXPECT_STREQ(lrtrim(blank), "");
    char none[] = "";
    EXPECT_STREQ(lrtrim(none), "");
}

}  // namespace
