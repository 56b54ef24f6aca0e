// The pure parsers of the PCI inventory: configuration headers with their
// capability lists, addresses, the list files and the name file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PCIConfig.h"
#include "PCIInstallFiles.h"

using namespace VRK::pci;

namespace {

// Multi-byte fields are little-endian, so bytes B3 15 read as 0x15B3. The fill reaches offset
// 0x2F, so a size below 0x30 would write outside the vector; shorter headers are cut from a full
// one instead.
std::vector<std::uint8_t> header(std::size_t size = 256) {
    std::vector<std::uint8_t> c(size, 0);
    c[0] = 0xB3, c[1] = 0x15, c[2] = 0x07, c[3] = 0x10;  // 15b3:1007
    // The capability flag is set while the pointer at 0x34 stays 0, so an empty list in the parsed
    // result comes from the pointer and not from a missing flag.
    c[6] = 0x10;                                         // capability list
    c[8] = 0x02, c[9] = 0x01, c[10] = 0x00, c[11] = 0x02;
    c[0x0C] = 0x10;
    c[0x2C] = 0xF7, c[0x2D] = 0x1E, c[0x2E] = 0xF3, c[0x2F] = 0x22;
    return c;
}

TEST(PCIConfig, StandardHeaderFields) {
    auto c = header();
    PCIConfigHeader h;
    std::string error;
    ASSERT_TRUE(parsePCIConfig(c.data(), c.size(), h, error));
    EXPECT_EQ(0x15B3, h.vendorId);
    EXPECT_EQ(0x1007, h.deviceId);
    EXPECT_EQ(0x02, h.revisionId);
    EXPECT_EQ(0x01, h.progIf);
    EXPECT_EQ(0x00, h.subClass);
    EXPECT_EQ(0x02, h.classCode);
    EXPECT_EQ(0x10, h.cacheLineSize);
    EXPECT_EQ(0x1EF7, h.subsystemVendorId);
    EXPECT_EQ(0x22F3, h.subsystemId);
    EXPECT_TRUE(h.capabilities.empty());  // pointer 0
}

TEST(PCIConfig, CapabilityListsAreBoundedByTheBytesRead) {
    // Each row's pokes go over the standard header, which is then cut to size bytes. A speed of 0
    // means that no link speed could be read.
    struct Case {
        const char* name;
        std::size_t size;
        std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> pokes;  // offset, bytes
        std::vector<std::uint8_t> expected;
        int speed;
    } cases[] = {
        {"chain of three with PCI Express gen 3",
         256,
         {{0x34, {0x40}}, {0x40, {0x01, 0x50}}, {0x50, {0x05, 0x60}}, {0x60, {0x10, 0x00}}, {0x6C, {0x83}}},
         {0x01, 0x05, 0x10},
         3},
        {"a loop ends after 48 entries",
         256,
         {{0x34, {0x40}}, {0x40, {0x01, 0x40}}},
         std::vector<std::uint8_t>(48, 1),
         0},
        {"pointer into the standard header", 256, {{0x34, {0x20}}}, {}, 0},
        {"pointer past a 64-byte read", 64, {{0x34, {0x40}}}, {}, 0},
        {"entry at the last byte", 256, {{0x34, {0xFC}}, {0xFC, {0x05, 0x00}}}, {0x05}, 0},
        {"link register beyond the bytes read",
         0x64,
         {{0x34, {0x40}}, {0x40, {0x10, 0x00}}, {0x4C, {0x02}}},
         {0x10},
         2},
        {"express link register cut off", 0x4E, {{0x34, {0x40}}, {0x40, {0x10, 0x00}}}, {0x10}, 0},
        {"all ones ends the list", 256, {{0x34, {0x40}}, {0x40, {0xFF, 0x50}}}, {}, 0},
    };
    // Traced for the first row: 0x34 points to 0x40, which holds id 1 and next 0x50; there id 5
    // leads to 0x60, where id 0x10 ends the chain with next 0. The link capabilities of an Express
    // entry lie 0x0C further on, at 0x6C, and the low four bits of 0x83 give speed 3. The limit of
    // 48 in the loop row is the number of four-byte entries that fit in the 192 bytes after the
    // standard header.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Always built at full size, so that a poke stays in bounds even in a row that hands the
        // parser only 64 bytes.
        auto bytes = header(256);
        for (const auto& p : c.pokes)
            for (std::size_t i = 0; i < p.second.size(); ++i) bytes[p.first + i] = p.second[i];
        // The parser gets a vector of exactly c.size elements, so a read beyond the size leaves
        // the vector instead of finding plausible bytes. With size 0x4E the four-byte link
        // register at 0x4C is only half there and the speed must stay 0.
        std::vector<std::uint8_t> exact(bytes.begin(), bytes.begin() + static_cast<long>(c.size));
        PCIConfigHeader h;
        std::string error;
        ASSERT_TRUE(parsePCIConfig(exact.data(), exact.size(), h, error));
        EXPECT_EQ(c.expected, h.capabilities);
        EXPECT_EQ(c.speed, h.pcieMaxLinkSpeed);
    }
}

TEST(PCIConfig, ShortOrMissingHeaderIsAnError) {
    // 63 is one byte below the smallest header that parses; 0 is the case of nothing read at all.
    for (std::size_t size : {0, 1, 63}) {
        const auto full = header();
        std::vector<std::uint8_t> c(full.begin(), full.begin() + static_cast<long>(size));
        PCIConfigHeader h;
        std::string error;
        // An empty vector's data() need not be null, so the null pointer is passed explicitly for
        // size 0.
        EXPECT_FALSE(parsePCIConfig(size ? c.data() : nullptr, size, h, error)) << size;
        EXPECT_NE(std::string::npos, error.find("below 64")) << error;
        // At size 63 the vendor bytes are present, yet a failed parse must leave the result
        // untouched.
        EXPECT_EQ(0, h.vendorId);
    }
}

TEST(PCIConfig, BridgesHaveNoSubsystemFields) {
    auto c = header();
    // Bit 7 is the multi-function flag and the remaining 1 is the bridge layout. The helper's
    // bytes at 0x2C are still filled in, so the zero subsystem fields below show that the parser
    // looks at the type without that flag.
    c[0x0E] = 0x81;  // multi-function bridge
    PCIConfigHeader h;
    std::string error;
    ASSERT_TRUE(parsePCIConfig(c.data(), c.size(), h, error));
    EXPECT_EQ(0x81, h.headerType);
    EXPECT_EQ(0, h.subsystemVendorId);
    // Bus and device become two hexadecimal digits each and the function one, so bus 10 is written
    // 0a.
    EXPECT_EQ("/proc/bus/pci/0a/1c.7", configPath(10, 0x1c, 7));
}

TEST(PCIInstallFiles, Addresses) {
    // The four numbers are compared only in rows that parse; in refused rows they are fillers.
    struct Case {
        const char* text;
        bool ok;
        int segment, bus, device, function;
    } cases[] = {
        {"0000:04:00.0", true, 0, 4, 0, 0},
        {"04:1f.7", true, 0, 4, 0x1f, 7},
        {" 0001:ff:1c.3 ", true, 1, 255, 0x1c, 3},
        {"0000:04:20.0", false, 0, 0, 0, 0},
        {"0000:04:00.8", false, 0, 0, 0, 0},
        {"0000:100:00.0", false, 0, 0, 0, 0},
        {"04:00", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"0000:04:00.0x", false, 0, 0, 0, 0},
        {"zz:00.0", false, 0, 0, 0, 0},
        {"00000:04:00.0", false, 0, 0, 0, 0},
    };
    // The rows mark the limits: bus up to ff, device up to 1f, function up to 7, and a segment of
    // at most four digits that counts as 0 when left out. Blanks around an address are accepted, a
    // trailing letter is not.
    for (const Case& c : cases) {
        PCIAddress a;
        EXPECT_EQ(c.ok, parsePCIAddress(c.text, a)) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(c.segment, a.segment) << c.text;
        EXPECT_EQ(c.bus, a.bus) << c.text;
        EXPECT_EQ(c.device, a.device) << c.text;
        EXPECT_EQ(c.function, a.function) << c.text;
    }
}

TEST(PCIInstallFiles, ListsAndNames) {
    std::vector<std::string> skipped;
    // An unindented line opens a block and the indented lines below it, by blanks or a tab, belong
    // to that block. The input has a stray line before the first block, a block without an address
    // and one without a VMkernel name.
    const auto list = parsePCIList(
        "  stray: line before any block\n"
        "0000:04:00.0\n   Address: 0000:04:00.0\n   VMkernel Name: vmnic4\n   Vendor Name: X\n\n"
        "no-address\n   VMkernel Name: vmnic8\n"
        "0000:05:00.1\n\tAddress: 0000:05:00.1\n",
        &skipped);
    // Only the block without an address is dropped and reported by its heading; the stray line
    // leaves no trace in either list.
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("0000:04:00.0", list[0].address);
    EXPECT_EQ("vmnic4", list[0].vmkernelName);
    EXPECT_EQ(5, list[1].where.bus);
    EXPECT_EQ(1, list[1].where.function);
    EXPECT_EQ("", list[1].vmkernelName);
    EXPECT_EQ(std::vector<std::string>{"no-address"}, skipped);

    // The title and ruler rows, a row with one word and a row whose address does not parse are all
    // passed over. The driver column may be missing, as for vmnic5.
    const auto nics = parseNICList(
        "Name    PCI Device    Driver\n------  ------------  ------\n"
        "vmnic4  0000:04:00.0  nmlx4_en\nvmnic5  0000:04:00.0\nbroken\nvmnic6 nowhere\n");
    ASSERT_EQ(2u, nics.size());
    EXPECT_EQ("vmnic5", nics[1].name);
    EXPECT_EQ(4, nics[1].where.bus);

    PCINames names;
    // One tab marks a device of the vendor above, two tabs a subsystem line. The C line must end
    // the vendor part: otherwise its child 00 could be taken for device 0000 of 1ef7, the last
    // vendor before it.
    names.parse(
        "# comment\n15b3  Halden Fabrics\n\t1007  40GbE Adapter\n\t\t1ef7 22f3  Subsystem line\n"
        "\tzzzz  bad\n1ef7  QZX\nC 02  Network controller\n\t00  Ethernet controller\n");
    EXPECT_EQ("Halden Fabrics", names.vendorName(0x15B3));
    EXPECT_EQ("40GbE Adapter", names.deviceName(0x15B3, 0x1007));
    // An id the file does not name still gets a text, the word and four hexadecimal digits.
    EXPECT_EQ("Device 0000", names.deviceName(0x15B3, 0x0000));
    EXPECT_EQ("Vendor 8086", names.vendorName(0x8086));
    EXPECT_EQ("Device 0000", names.deviceName(0x1EF7, 0x0000));  // the class list is not read as devices
}

}  // namespace
