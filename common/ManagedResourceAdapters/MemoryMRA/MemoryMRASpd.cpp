// SPD images as the BMC reports them beside a DIMM's FRU record (JEDEC SPD
// layouts: SDRAM, DDR and DDR2 share one, DDR3 has its own).
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "MemoryMRA.h"

namespace {

// SPD byte 2, the fundamental memory type, as a CIM MemoryType.
const unsigned char kMemoryTypes[12] = {0, 2, 5, 0, 17, 10, 18, 20, 21, 21, 21, 24};

// A text field of at most `width` bytes, up to its first zero byte.
std::string spdText(const uint8_t* spd, std::size_t at, std::size_t width) {
    const uint8_t* p = spd + at;
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), width));
}

uint32_t le32(const uint8_t* spd, std::size_t at) {
    return static_cast<uint32_t>(spd[at]) | static_cast<uint32_t>(spd[at + 1]) << 8 |
           static_cast<uint32_t>(spd[at + 2]) << 16 | static_cast<uint32_t>(spd[at + 3]) << 24;
}

std::string serialText(uint32_t serial) {
    char text[16];
    std::snprintf(text, sizeof text, "%010" PRIx32, serial);
    return text;
}

}  // namespace

int memoryMRA_decodeSPD(const BMC_FRU& fru, unsigned char& memoryType, std::string& partNumber,
                        std::string& serialNumber, int& accessTime, int& frequency,
                        unsigned long long& sizeMB, unsigned short& dataWidth) {
    const uint8_t* spd = fru.spd;
    // A type past the table is not a memory type the standard knows.
    memoryType = spd[2] < sizeof kMemoryTypes ? kMemoryTypes[spd[2]] : 0;
    if (spd[73] != 0) partNumber = spdText(spd, 73, 18);
    if (const uint32_t serial = le32(spd, 95)) serialNumber = serialText(serial);
    sizeMB = fru.moduleSize >> 20;
    dataWidth = static_cast<unsigned short>(spd[6] | spd[7] << 8);
    // Byte 9: the cycle time, whole nanoseconds in the high nibble, tenths
    // (or the quarter and third steps) in the low one.
    const int whole = spd[9] >> 4, tenth = spd[9] & 0x0F;
    accessTime = whole + (tenth > 4 ? 1 : 0);
    int fraction;
    switch (tenth) {
        case 10:
            fraction = 250;
            break;
        case 11:
            fraction = 330;
            break;
        case 12:
            fraction = 660;
            break;
        case 13:
            fraction = 750;
            break;
        default:
            fraction = tenth * 100;
            break;
    }
    const int cycle = whole * 1000 + fraction;
    frequency = cycle > 0 ? 1000000 / cycle : 0;  // no cycle time given: no frequency
    return 0;
}

int memoryMRA_decodeDDR3SPD(const BMC_FRU& fru, unsigned char& memoryType, std::string& partNumber,
                            std::string& serialNumber, int& accessTime, int& frequency,
                            unsigned long long& sizeMB, unsigned short& dataWidth) {
    const uint8_t* spd = fru.spd;
    memoryType = 24;
    accessTime = frequency = 0;
    dataWidth = 0;
    sizeMB = fru.moduleSize >> 20;
    if (const uint32_t serial = le32(spd, 122)) serialNumber = serialText(serial);
    if (spd[128] != 0) partNumber = spdText(spd, 128, 18);
    return 0;
}
