// The SPD decoders, on built images and on the test images that
// decode-dimms (Debian's i2c-tools) reads too.
#include <cctype>

#include "MemoryMRAFixtures.h"
#include "RunProgram.h"

namespace {

BMC_FRU fru(std::vector<uint8_t> spd, uint32_t moduleSize = 0, uint32_t kind = 2) {
    BMC_FRU f{};
    f.spdKind = kind;
    spd.resize(256);
    std::copy(spd.begin(), spd.end(), f.spd);
    f.moduleSize = moduleSize;
    return f;
}

struct Decoded {
    unsigned char memoryType = 0xEE;
    std::string part = "old part", serial = "old serial";
    int access = -1, frequency = -1;
    unsigned long long sizeMB = 1;
    unsigned short width = 0xEEEE;
};

Decoded decode(const BMC_FRU& f) {
    Decoded d;
    if (f.spdKind == 3)
        memoryMRA_decodeDDR3SPD(f, d.memoryType, d.part, d.serial, d.access, d.frequency, d.sizeMB, d.width);
    else
        memoryMRA_decodeSPD(f, d.memoryType, d.part, d.serial, d.access, d.frequency, d.sizeMB, d.width);
    return d;
}

std::string field(const std::string& report, const std::string& name) {
    const std::size_t at = report.find("\n" + name);
    if (at == std::string::npos) return "";
    std::size_t start = report.find_first_not_of(' ', at + 1 + name.size());
    std::string value = report.substr(start, report.find('\n', start) - start);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TEST(Spd, CycleTimeGivesAccessTimeAndFrequency) {
    const struct {
        uint8_t byte9;
        int access, frequency;
    } cases[] = {{0x75, 8, 133}, {0x3D, 4, 266}, {0x25, 3, 400}, {0x50, 5, 200},
                 {0x3A, 4, 307}, {0x3B, 4, 300}, {0x3C, 4, 273}, {0x00, 0, 0}};
    for (const auto& c : cases) {
        std::vector<uint8_t> spd(256, 0);
        spd[2] = 8;
        spd[9] = c.byte9;
        const Decoded d = decode(fru(spd));
        EXPECT_EQ(d.access, c.access) << std::hex << int(c.byte9);
        EXPECT_EQ(d.frequency, c.frequency) << std::hex << int(c.byte9);
    }
}

TEST(Spd, FieldsOfTheSdramLayout) {
    std::vector<uint8_t> spd(256, 0);
    spd[2] = 7;  // DDR
    spd[6] = 0x48;
    spd[7] = 0x00;
    const std::string part = "PART-NUMBER-18CHARS";  // 19: the field holds 18
    std::copy(part.begin(), part.end(), spd.begin() + 73);
    spd[91] = 0xAA;
    spd[95] = 0x78, spd[96] = 0x56, spd[97] = 0x34, spd[98] = 0x12;
    Decoded d = decode(fru(spd, 512u << 20));
    EXPECT_EQ(d.memoryType, 20);
    EXPECT_EQ(d.part, "PART-NUMBER-18CHAR");
    EXPECT_EQ(d.serial, "0012345678");
    EXPECT_EQ(d.sizeMB, 512u);
    EXPECT_EQ(d.width, 72);
    // Empty sources leave the texts as they were.
    std::vector<uint8_t> blank(256, 0);
    blank[2] = 0x20;  // past the table
    d = decode(fru(blank));
    EXPECT_EQ(d.part, "old part");
    EXPECT_EQ(d.serial, "old serial");
    EXPECT_EQ(d.memoryType, 0);
    const struct {
        uint8_t byte2, type;
    } types[] = {{0, 0},  {1, 2},  {2, 5},  {3, 0},   {4, 17},  {5, 10}, {6, 18},
                 {7, 20}, {8, 21}, {9, 21}, {10, 21}, {11, 24}, {12, 0}, {0xFF, 0}};
    for (const auto& t : types) {
        std::vector<uint8_t> s(256, 0);
        s[2] = t.byte2;
        EXPECT_EQ(decode(fru(s)).memoryType, t.type) << int(t.byte2);
    }
}

TEST(Spd, Ddr3Layout) {
    std::vector<uint8_t> spd(256, 0);
    spd[9] = 0x3D;  // not read in this layout
    spd[122] = 0x01, spd[125] = 0x02;
    const std::string part = "DDR3-PART";
    std::copy(part.begin(), part.end(), spd.begin() + 128);
    const Decoded d = decode(fru(spd, 2048u << 20, 3));
    EXPECT_EQ(d.memoryType, 24);
    EXPECT_EQ(d.part, "DDR3-PART");
    EXPECT_EQ(d.serial, "0002000001");
    EXPECT_EQ(d.access + d.frequency + d.width, 0);
    EXPECT_EQ(d.sizeMB, 2048u);
}

// decode-dimms reads the same images: part number, serial number (it prints
// the four bytes as stored), memory type and speed agree.
TEST(Spd, AgreesWithDecodeDimms) {
    const struct {
        const char* file;
        uint32_t kind;
        unsigned char type;
        const char* typeText;
    } cases[] = {{"ddr2-2g-533.hex", 2, 21, "DDR2 SDRAM"}, {"ddr3-4g-1333.hex", 3, 24, "DDR3 SDRAM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(VRK_SPD_DIR) + "/" + c.file;
        if (!vrktest::haveProgram("decode-dimms"))
            GTEST_SKIP() << "decode-dimms is not installed (Debian i2c-tools)";
        const vrktest::ProgramResult r = vrktest::runProgram({"decode-dimms", "-x", path});
        ASSERT_EQ(r.status, 0);
        const std::vector<uint8_t> image = memtest::spdImage(c.file);
        ASSERT_EQ(image.size(), 256u);
        const Decoded d = decode(fru(image, 0, c.kind));
        EXPECT_EQ(field(r.out, "Fundamental Memory type"), c.typeText);
        EXPECT_EQ(d.memoryType, c.type);
        EXPECT_EQ(trimmed(d.part), field(r.out, "Part Number"));
        const std::string serial = field(r.out, "Assembly Serial Number");  // "0xAABBCCDD", bytes as stored
        ASSERT_EQ(serial.size(), 10u);
        std::string littleEndian = "00";
        for (int i = 3; i >= 0; --i) littleEndian += serial.substr(2 + 2 * static_cast<std::size_t>(i), 2);
        for (char& ch : littleEndian) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(d.serial, littleEndian);
        if (c.kind == 2) {
            // "533 MT/s": two transfers per clock of the cycle time decoded
            const int transfers = std::stoi(field(r.out, "Maximum module speed"));
            EXPECT_NEAR(d.frequency * 2, transfers, transfers / 100 + 1);
        }
    }
}
